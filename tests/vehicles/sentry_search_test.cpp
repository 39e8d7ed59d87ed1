// The sentry index against the sentry list it indexes: on a crowded map, with sentries
// coming and going, moving and changing range, the indexed search lets the same sentry
// fire as a walk along the list, and the threat map stays what rebuilding it from the list
// at every removal makes of it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/world/engine_fixture.h"
#include "world/attack_job.h"
#include "world/sentry_index.h"

namespace {

class SentrySearchTest : public EngineWorld {
protected:
	/// The reference: the first entry of the list that can fire at the field, as its field
	/// offset; -1 when none can.
	int ListWalk(const PointerList<UnitRef>& sentries, int offset) const {
		for (int i = 0; i < sentries.count; i++) {
			const UnitRef* const ref = sentries.Get(i);
			if (ref->building && ref->building->CanAttackObject(offset, true)) return ref->building->FieldOffset(map);
			if (ref->vehicle && !ref->vehicle->loaded && ref->vehicle->CanAttackObject(offset, true)) {
				return Offset(ref->vehicle->posX, ref->vehicle->posY);
			}
		}
		return -1;
	}
	/// The source of the shot reaction fire starts at the vehicle (-1: none), taken back
	/// at once so that every sentry stays ready.
	int FiredFrom(Vehicle* target) {
		DeleteAttackJobs(*engine);
		if (!target->TriggerReactionFire()) return -1;
		const int source = engine->attack_jobs->count == 1 ? engine->attack_jobs->Get(0)->src_offset : -2;
		DeleteAttackJobs(*engine);
		for (Vehicle* v = players[1]->vehicles; v; v = v->next) v->attacking = 0;
		return source;
	}
	/// The reference threat map: every removal rebuilds it from the list, every entry marks its
	/// circle where the unit is then.
	void RebuildExpected() {
		expected.assign(size_t(map->size * map->size), 0);
		const PointerList<UnitRef>& list = *players[1]->sentries_ground;
		for (int i = 0; i < list.count; i++) {
			const Vehicle* const v = list.Get(i)->vehicle;
			MarkCircle(v->posX, v->posY, v->data.range, expected.data(), map->size);
		}
	}
	/// Next number of a fixed sequence below the bound.
	int Next(int bound) {
		seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
		return int((seed >> 33) % uint64_t(bound));
	}
	/// A free field of the map, or false after many tries.
	bool FreeField(int& x, int& y) {
		for (int tries = 0; tries < 1000; tries++) {
			x = Next(map->size);
			y = Next(map->size);
			if (!Field(x, y).vehicle) return true;
		}
		return false;
	}

	std::vector<unsigned char> expected;
	uint64_t seed = 26;
};

TEST_F(SentrySearchTest, TheIndexedSearchFiresTheSentryTheListWalkChoosesAsSentriesComeAndGo) {
	StartGame(40);
	SeeAll(players[1]);
	std::vector<Vehicle*> sentries;
	std::vector<Vehicle*> targets;
	int x = 0, y = 0;
	// A crowded map: a sentry on about every fourth field, a target on about every tenth.
	for (int i = 0; i < 400 && FreeField(x, y); i++) {
		Vehicle* const v = Drive(V_TANK, x, y, 1);
		v->data.range = 1 + Next(5);
		v->wachpost = 1;
		v->UpdateSentryLists();
		sentries.push_back(v);
	}
	for (int i = 0; i < 160 && FreeField(x, y); i++) targets.push_back(Drive(V_TANK, x, y, 0));
	ASSERT_EQ(400u, sentries.size());
	RebuildExpected();
	// Whose field the list walk names and whose the search fired from, for every target.
	const auto compare = [&](const std::string& step) {
		int fired = 0;
		for (Vehicle* target : targets) {
			const int offset = Offset(target->posX, target->posY);
			const bool threatened = players[1]->threat_map_ground[offset] != 0;
			const int chosen = threatened ? ListWalk(*players[1]->sentries_ground, offset) : -1;
			const int source = FiredFrom(target);
			ASSERT_EQ(chosen, source) << step << " at " << target->posX << "," << target->posY;
			fired += source >= 0;
		}
		ASSERT_EQ(0, std::memcmp(expected.data(), players[1]->threat_map_ground, expected.size())) << step;
		ASSERT_GT(fired, 0) << step;
	};
	compare("set up");
	const char* const steps[] = {"off", "on", "moved", "range", "destroyed", "loaded", "no shots"};
	for (int round = 0; round < 240; round++) {
		const int kind = Next(7);
		const std::string step = std::string(steps[kind]) + " #" + std::to_string(round);
		const size_t pick = size_t(Next(int(sentries.size())));
		Vehicle* const v = sentries[pick];
		if (kind == 0 && v->wachpost) {
			v->wachpost = 0;
			v->UpdateSentryLists();
			RebuildExpected();
		} else if (kind == 1 && !v->wachpost && !v->loaded) {
			v->wachpost = 1;
			v->UpdateSentryLists();  // takes it out first: a rebuild, then its own circle
			RebuildExpected();
			MarkCircle(v->posX, v->posY, v->data.range, expected.data(), map->size);
		} else if (kind == 2 && FreeField(x, y)) {
			// Moved as another computer's state record moves it: still on duty, its old
			// mark stays until the next rebuild.
			Field(v->posX, v->posY).vehicle = nullptr;
			v->posX = x;
			v->posY = y;
			Field(x, y).vehicle = v;
		} else if (kind == 3) {
			v->data.range = Next(7);  // an upgrade on duty, 0 included
		} else if (kind == 4) {
			engine->DestroyObject(Offset(v->posX, v->posY), false);
			sentries.erase(sentries.begin() + long(pick));
			RebuildExpected();
		} else if (kind == 5) {
			v->loaded = v->loaded ? 0 : 1;  // the walk passes over a stored unit
		} else if (kind == 6) {
			v->data.shots = v->data.shots ? 0 : 2;
		}
		compare(step);
		if (HasFatalFailure()) return;
	}
	EXPECT_EQ(players[1]->sentry_index_ground.Count(), players[1]->sentries_ground->count);
}

TEST_F(SentrySearchTest, EachSentryIsListedOnTheSquareItsRangeSpansAndInTheListsOrder) {
	StartGame(16);
	const auto everyone = [](const UnitRef&) { return true; };
	// The square of fields a unit of that range may reach, clipped to the map.
	const struct {
		int x, y, range;
	} cases[] = {{7, 7, 0}, {0, 0, 2}, {15, 9, 3}, {4, 15, 1}, {8, 8, 1000}, {5, 5, -1}};
	for (const auto& c : cases) {
		Vehicle* const tank = Drive(V_TANK, c.x, c.y, 1);
		tank->data.range = c.range;
		UnitRef ref;
		ref.vehicle = tank;
		SentryIndex index;
		index.Init(map->size, nullptr);
		index.Append(&ref);
		for (int y = 0; y < map->size; y++) {
			for (int x = 0; x < map->size; x++) {
				const bool inside = c.range >= 0 && std::abs(x - c.x) <= c.range && std::abs(y - c.y) <= c.range;
				ASSERT_EQ(inside ? &ref : nullptr, index.FirstReaching(Offset(x, y), everyone))
					<< c.x << "," << c.y << " range " << c.range << " at " << x << "," << y;
			}
		}
		index.Clear();
		engine->DestroyObject(Offset(c.x, c.y), false);
	}
	// Three that reach one field; the middle one leaves and comes back: it goes back to its
	// place in the list's order, between the other two.
	Vehicle* tanks[3];
	UnitRef refs[3];
	SentryIndex index;
	index.Init(map->size, nullptr);
	const struct {
		int x, y, range;
	} places[] = {{5, 5, 2}, {6, 5, 3}, {4, 6, 3}};
	for (int i = 0; i < 3; i++) {
		tanks[i] = Drive(V_TANK, places[i].x, places[i].y, 1);
		tanks[i]->data.range = places[i].range;
		refs[i].vehicle = tanks[i];
		index.Append(&refs[i]);
	}
	// The first field of the first one's square: its link there is the pool's first.
	const int field = Offset(3, 3);
	tanks[1]->posX = 12;
	index.FollowReach();
	EXPECT_EQ(&refs[0], index.FirstReaching(field, everyone));
	EXPECT_EQ(&refs[2], index.FirstReaching(field, [&](const UnitRef& r) { return &r != &refs[0]; }));
	tanks[1]->posX = 6;
	index.FollowReach();
	for (int skipped = 0; skipped < 3; skipped++) {
		EXPECT_EQ(&refs[skipped], index.FirstReaching(field, [&](const UnitRef& r) {
			for (int i = 0; i < skipped; i++) {
				if (&r == &refs[i]) return false;
			}
			return true;
		})) << skipped;
	}
	index.RemoveAt(0);
	EXPECT_EQ(&refs[1], index.FirstReaching(field, everyone));
	EXPECT_EQ(2, index.Count());
}

}  // namespace
