// A whole network game between two programs over 127.0.0.1: the test program
// orv_netgame_player runs once as host and once as client, each in its own run folder on
// the generated tree with SDL's dummy drivers, and plays its side under its input script
// (see netgame_player.cpp): the lobby, the hangar, the landing, three rounds with moves,
// an attack and a building finished on each side. Both must end without a fault, the
// dumps must show what was played, and the two worlds must be the same field by field.
// The game is played twice: in simultaneous rounds, and turn by turn, where the turn
// passes between the two programs by messages.

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"
#include "world/world_dump.h"

extern char** environ;

namespace {

/// How long the whole game may take before both sides are ended and the test fails
/// (turn by turn the orders take twice as many rounds).
const int kGameLimitSeconds = 150;
const int kTurnGameLimitSeconds = 300;
/// How long the host may take to listen, and how many ports it is given.
const int kListenLimitSeconds = 60;
const int kPortAttempts = 3;

/// A port nobody listens on now: the one the system gives a socket bound to port 0.
int FreePort() {
	const int fd = socket(AF_INET, SOCK_STREAM, 0);
	if (fd < 0) return 0;
	sockaddr_in address{};
	address.sin_family = AF_INET;
	address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	address.sin_port = 0;
	socklen_t length = sizeof(address);
	int port = 0;
	if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
	    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
		port = ntohs(address.sin_port);
	}
	close(fd);
	return port;
}

/// One side of the game: its folder, its process and how it ended.
struct SideRun {
	std::string role;
	std::string folder;
	pid_t pid = -1;
	int status = -1;  ///< the exit code, 128 + a signal, or -1 while it runs or when it was killed
	std::string Dump() const { return folder + "/world.txt"; }
};

/// Starts the player for the side, its output going into "player.log" in its folder; with
/// turns, in turn-by-turn play.
bool Start(SideRun& side, int port, bool turns) {
	std::filesystem::create_directories(side.folder);
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	const std::string log = side.folder + "/player.log";
	posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	posix_spawn_file_actions_adddup2(&actions, 1, 2);
	const std::string port_text = std::to_string(port);
	const std::string dump = side.Dump();
	std::vector<char*> argv = {const_cast<char*>(ORV_NETGAME_PLAYER), const_cast<char*>(side.role.c_str()),
		const_cast<char*>(port_text.c_str()), const_cast<char*>(side.folder.c_str()), const_cast<char*>(dump.c_str()),
		turns ? const_cast<char*>("turns") : nullptr, nullptr};
	const int failed = posix_spawn(&side.pid, ORV_NETGAME_PLAYER, &actions, nullptr, argv.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	return failed == 0;
}

/// True once the side has ended; its status is then set.
bool Ended(SideRun& side) {
	if (side.pid < 0) return true;
	int status = 0;
	if (waitpid(side.pid, &status, WNOHANG) != side.pid) return false;
	side.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
	side.pid = -1;
	return true;
}

/// Ends a side that still runs.
void Kill(SideRun& side) {
	if (side.pid < 0) return;
	kill(side.pid, SIGKILL);
	waitpid(side.pid, nullptr, 0);
	side.pid = -1;
}

/// Waits until the condition holds, looking every 50 ms, at most the seconds.
template <typename Condition>
bool WaitFor(Condition condition, int seconds) {
	const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
	const struct timespec pause = {0, 50 * 1000 * 1000};
	while (!condition()) {
		if (std::chrono::steady_clock::now() > until) return false;
		nanosleep(&pause, nullptr);
	}
	return true;
}

/// The plan's fields a side wrote ("host_tank 20 31" ...), by name.
std::map<std::string, std::pair<int, int>> ReadPlan(const std::string& path) {
	std::map<std::string, std::pair<int, int>> plan;
	std::ifstream in(path);
	std::string name;
	int x = 0, y = 0;
	while (in >> name >> x >> y) plan[name] = {x, y};
	return plan;
}

/// A unit's value in a dump: the line "KIND POWNER TTYPE X,Y NAME=VALUE" (a unit on the map,
/// not one stored in another) for the owner's unit on the field; empty when there is none.
std::string UnitValue(const std::vector<std::string>& lines, const std::string& kind, int owner, std::pair<int, int> field,
	const std::string& name) {
	const std::string head = kind + " P" + std::to_string(owner) + " T";
	const std::string tail = " " + std::to_string(field.first) + "," + std::to_string(field.second) + " " + name + "=";
	for (const std::string& line : lines) {
		if (line.compare(0, head.size(), head) != 0) continue;
		const size_t type_end = line.find(' ', head.size());
		if (type_end != std::string::npos && line.compare(type_end, tail.size(), tail) == 0) return line.substr(type_end + tail.size());
	}
	return std::string();
}

/// The data messages a side sent, by its network log.
int SentMessages(const std::string& folder) {
	std::ifstream in(folder + "/net.log");
	int count = 0;
	for (std::string line; std::getline(in, line);) count += line.find("Send Data-Message") != std::string::npos;
	return count;
}

/// Plays the whole game between the two programs, simultaneously or turn by turn, and
/// checks both worlds.
void PlayGame(bool turns) {
	TempFolder folder;
	SideRun host{"host", folder.Path() + "/host"};
	SideRun client{"client", folder.Path() + "/client"};
	const auto started = std::chrono::steady_clock::now();
	// The client connects once, so it starts when the host listens. A host whose free port
	// was taken before it opened it ends at once: then another port.
	bool listening = false;
	for (int attempt = 0; attempt < kPortAttempts && !listening; attempt++) {
		const int port = FreePort();
		ASSERT_NE(0, port);
		ASSERT_TRUE(Start(host, port, turns));
		listening = WaitFor([&] { return std::filesystem::exists(host.folder + "/listening") || Ended(host); }, kListenLimitSeconds) &&
		            host.pid >= 0;
		if (listening) {
			EXPECT_TRUE(Start(client, port, turns));
		} else {
			// A host that never said it listens is ended before the next one takes its place.
			Kill(host);
		}
	}
	const int limit = turns ? kTurnGameLimitSeconds : kGameLimitSeconds;
	const bool ended = WaitFor([&] { return Ended(host) & Ended(client); }, limit);
	Kill(host);
	Kill(client);
	const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
	const auto show_logs = [&] {
		for (const SideRun* side : {&host, &client}) std::printf("---- %s\n%s\n", side->role.c_str(), ReadFile(side->folder + "/player.log").c_str());
	};
	EXPECT_TRUE(listening) << "the host never listened";
	EXPECT_TRUE(ended) << "the game did not end within " << limit << " seconds";
	EXPECT_EQ(0, host.status) << "host faults (see NetGameFault)";
	EXPECT_EQ(0, client.status) << "client faults (see NetGameFault)";
	if (::testing::Test::HasFailure()) show_logs();
	ASSERT_FALSE(::testing::Test::HasFailure());
	std::printf("the game took %.1f s\n", seconds);

	std::vector<std::string> host_dump, client_dump;
	ASSERT_TRUE(ReadWorldDump(host.Dump(), host_dump));
	ASSERT_TRUE(ReadWorldDump(client.Dump(), client_dump));
	std::printf("the dumps hold %zu and %zu lines\n", host_dump.size(), client_dump.size());
	const auto plan = ReadPlan(host.folder + "/plan.txt");
	EXPECT_EQ(plan, ReadPlan(client.folder + "/plan.txt")) << "both sides play the same plan";
	ASSERT_EQ(6u, plan.size());

	std::printf("the sides sent %d and %d messages\n", SentMessages(host.folder), SentMessages(client.folder));

	// What was played is in both worlds: each tank where it drove last, each builder beside
	// its site with the site left, a building on each site, and the host's tank hit by the
	// client's (the host is player 0, the client player 1).
	for (const auto* dump : {&host_dump, &client_dump}) {
		for (const int owner : {0, 1}) {
			SCOPED_TRACE(std::string(dump == &host_dump ? "host's" : "client's") + " world, player " + std::to_string(owner));
			const std::string side = owner == 0 ? "host" : "client";
			EXPECT_EQ("8", UnitValue(*dump, "vehicle", owner, plan.at(side + "_tank"), "ID.second")) << "the tank";
			EXPECT_EQ("24", UnitValue(*dump, "vehicle", owner, plan.at(side + "_builder"), "ID.second")) << "the builder";
			EXPECT_EQ("0", UnitValue(*dump, "vehicle", owner, plan.at(side + "_builder"), "is_building"));
			EXPECT_NE("", UnitValue(*dump, "building", owner, plan.at(side + "_site"), "type")) << "the building";
		}
		const std::string hit = UnitValue(*dump, "vehicle", 0, plan.at("host_tank"), "hit_points");
		const std::string full = UnitValue(*dump, "vehicle", 0, plan.at("host_tank"), "max_hit_points");
		ASSERT_FALSE(hit.empty());
		EXPECT_LT(std::atoi(hit.c_str()), std::atoi(full.c_str())) << "the host's tank was hit";
	}

	// Values no computer tells the others, so each side keeps its own: the host's credits
	// (a client's state goes to the host at every round's end, never the other way) and, in
	// simultaneous play only, whose turn it is (the host writes its own number, a client
	// none); turn by turn the host passes the turn by message, so both must agree on it.
	// Everything else must be the same.
	for (auto* dump : {&host_dump, &client_dump}) {
		const auto own = [turns](const std::string& line) {
			return line.rfind("player 0 credits=", 0) == 0 || (!turns && line.rfind("game turn_player=", 0) == 0);
		};
		dump->erase(std::remove_if(dump->begin(), dump->end(), own), dump->end());
	}
	const std::vector<std::string> differences = CompareWorldDumps(host_dump, client_dump);
	for (const std::string& difference : differences) std::printf("host / client: %s\n", difference.c_str());
	EXPECT_TRUE(differences.empty()) << differences.size() << " differences between the two worlds";
	if (::testing::Test::HasFailure()) show_logs();
}

TEST(NetworkGame, TwoProgramsPlayThreeRoundsToTheSameWorld) {
	if (!std::filesystem::exists(std::string(ORV_TREE_DIR) + "/orv.xml")) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	PlayGame(false);
}

TEST(NetworkGame, TwoProgramsPlayThreeTurnByTurnRounds) {
	if (!std::filesystem::exists(std::string(ORV_TREE_DIR) + "/orv.xml")) GTEST_SKIP() << "no generated tree at " << ORV_TREE_DIR;
	PlayGame(true);
}

}  // namespace
