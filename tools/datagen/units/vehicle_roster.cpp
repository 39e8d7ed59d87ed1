// The vehicle types. Every value the upgrade screens price (damage, shots, range, ammo,
// armour, hit points, scan, speed) is one of the keys their price tables know, so every
// upgrade costs something: damage, ammo, armour and hit points from 4, 6, 8, 9, 10, 12,
// 14, 15, 16, 18, 20, 22, 24, 28, 32, 56; range and scan from 3..12, 14, 18; shots 1 or 2;
// Movement_Sum from 5, 6, 7, 9, 10, 12, 14, 15, 16, 18, 20, 28.

#include "units/unit_design.h"

namespace {

/// Values shared by every vehicle; the movement kind is set by the callers below.
UnitDesign Vehicle(int num, const char* dir, int shape, const char* factory) {
	// Fields not set here keep the defaults of UnitDesign. The wrappers Ground, Sea, Air, Foot and
	// Alien, and after them the Add functions, overwrite what differs. A wrapper has to come
	// first: it returns a fresh design, so nothing assigned before it would survive.
	UnitDesign u;
	u.kind = 0;
	u.num = num;
	u.dir = dir;
	u.shape = shape;
	u.produced_by = {factory};
	u.experience = true;
	return u;
}

/// A vehicle on tracks or wheels; it leaves tracks and parks in depots.
UnitDesign Ground(int num, const char* dir, int shape, const char* factory, const char* sound) {
	// target_land is not touched here, while Sea and Air clear it: a design counts as a land
	// target unless told otherwise. Land units that should leave no marks (soldiers, alien
	// machines, the laser tank) set tracks back to 0 after this call.
	UnitDesign u = Vehicle(num, dir, shape, factory);
	u.costs_ground = 1;
	u.tracks = 12;
	u.garages = {"1 14"};
	u.move_sound = sound;
	return u;
}

/// A ship: a target at sea, repaired in docks.
UnitDesign Sea(int num, const char* dir, int shape, const char* factory, const char* sound) {
	UnitDesign u = Vehicle(num, dir, shape, factory);
	u.costs_sea = 1;
	// Both flags have to change. With target_sea alone the ship would stay marked as a land target
	// too, which is what the alien machines and the amphibian want but a ship does not.
	u.target_land = false;
	u.target_sea = true;
	u.f_coast = 1;
	u.garages = {"1 6"};
	u.move_sound = sound;
	return u;
}

/// An aircraft: only air defence reaches it; it lands in hangars and on landing pads.
UnitDesign Air(int num, const char* dir, int shape, const char* factory) {
	UnitDesign u = Vehicle(num, dir, shape, factory);
	u.costs_air = 1;
	// With the land flag cleared and the air flag set, a weapon needs weapon.air to match an
	// aircraft. SurfaceTargets does not grant that flag, so every type that shoots at aircraft
	// sets it by itself.
	u.target_land = false;
	u.target_air = true;
	u.target_mine = false;
	u.landing = "GarageAndPlatform";
	// All three f_ values get the same 1 for an aircraft, whereas Sea sets just f_coast and Ground
	// none of them.
	u.f_coast = 1;
	u.f_wood = 1;
	u.f_road = 1;
	u.garages = {"1 15"};
	u.move_sound = "jet";
	return u;
}

/// A soldier on foot: drawn in 13 frames per direction, trained in the training grounds.
UnitDesign Foot(int num, const char* dir, int shape) {
	// Ground supplies the ground cost and the sound; the lines below take back what fits only
	// vehicles. Assigning garages replaces the depot entry "1 14" instead of adding to it, so a
	// soldier ends with "1 27" alone.
	UnitDesign u = Ground(num, dir, shape, "1 34", "infantry");
	u.walker = true;
	u.tracks = 0;
	u.garages = {"1 27"};
	return u;
}

/// Land, sea and infantry targets: what a gun on the ground hits.
void SurfaceTargets(UnitDesign& u) {
	// Only switches flags on and clears none, so weapon.air or weapon.submarine may be set before
	// or after it. Weapons that should not have the infantry flag skip this helper and set land
	// and sea themselves.
	u.weapon.land = u.weapon.sea = u.weapon.infantry = true;
}

/// The hardiness and reach of a type.
void Stats(UnitDesign& u, int speed, int armor, int hitpoints, int sight, int cost) {
	// Five plain ints in a row: two swapped arguments still compile, so check the order speed,
	// armour, hit points, sight, cost at each call. The weapon and the scan ranges are not touched
	// here.
	u.speed = speed;
	u.armor = armor;
	u.hitpoints = hitpoints;
	u.sight = sight;
	u.cost = cost;
	// The upper cost follows from the cost and is never passed in: a cost of 30 gives a cost_max
	// of 60. Whoever changes u.cost later must set this again.
	u.cost_max = cost * 2;
}

/// The alien machines hover over land and water and heal themselves.
UnitDesign Alien(int num, const char* dir, int shape) {
	// Starting from Ground keeps the ground cost, the land target flag and the depot. The sea cost
	// and sea target flag are added on top, so the machine can cross both surfaces and be hit as a
	// land or a sea unit.
	UnitDesign u = Ground(num, dir, shape, "1 10", "hover");
	u.costs_sea = 1;
	u.target_sea = true;
	u.tracks = 0;
	u.self_repair = "Automatic";
	u.water_sound = "hover";
	return u;
}

/// The scout.
void AddScouts(std::vector<UnitDesign>& r) {
	UnitDesign u = Ground(1, "scout", VS_BUGGY, "1 13", "wheels");
	Stats(u, 18, 4, 14, 9, 9);
	SetWeapon(u, 8, 4, 2, 14, "mg");
	SurfaceTargets(u);
	// The scout is the only type that sets this. The 18 equals the speed given to Stats, but
	// nothing in the code ties the two together, so a new speed does not carry over.
	u.weapon.movement_allowed = 18;
	// Separate from the sight of 9: the scout sees far, but has a ground scan of only 3, which is
	// why its text speaks of infiltrators nearby.
	u.scan_ground = 3;
	// The order is English name, German name, English text, German text. "\\n" puts a backslash
	// and the letter n into the string, not a line break, so each description stays on one line in
	// memory.
	SetNames(u, "Pathfinder Scout", "Pfadfinder-Späher",
		"A fast, lightly armed buggy.\\nIt sees far and spots infiltrators nearby.",
		"Ein schneller, leicht bewaffneter Buggy.\\nEr sieht weit und entdeckt Agenten in der Nähe.");
	// The vector receives a copy. Every field must be set before this call; a later change to u
	// would not reach the roster.
	r.push_back(u);
}

/// The four alien types.
void AddAliens(std::vector<UnitDesign>& r) {
	UnitDesign t = Alien(2, "alien_tank", VS_ALIEN_TANK);
	Stats(t, 12, 12, 28, 6, 30);
	SetWeapon(t, 20, 5, 2, 12, "laser");
	SurfaceTargets(t);
	// Each type here with a "laser" weapon also sets this ammunition type; all others leave it at
	// its default. A new laser type needs both.
	t.weapon.ammo_type = "Energy";
	SetNames(t, "Crystal Glider", "Kristall-Gleiter",
		"A hovering battle craft of unknown origin.\\nIt crosses land and water and mends its own hull.",
		"Ein schwebendes Kampfgerät unbekannter Herkunft.\\nEs überquert Land und Wasser und repariert sich selbst.");
	r.push_back(t);

	UnitDesign m = Alien(3, "alien_mortar", VS_ALIEN_MORTAR);
	Stats(m, 10, 8, 20, 8, 32);
	SetWeapon(m, 24, 10, 1, 10, "artillery");
	// SurfaceTargets is skipped on purpose of effect: the infantry flag stays unset, as it does
	// for the artillery, the heavy launcher, the siege gun and the bomber.
	m.weapon.land = m.weapon.sea = true;
	m.weapon.trajectory = "ballistic";
	SetNames(m, "Spore Mortar", "Sporen-Mörser",
		"Alien artillery that lobs glowing spores\\nfar behind the enemy lines.",
		"Fremde Artillerie, die leuchtende Sporen\\nweit hinter die feindlichen Linien schleudert.");
	r.push_back(m);

	UnitDesign l = Alien(4, "alien_lancer", VS_ALIEN_LANCER);
	Stats(l, 14, 10, 24, 7, 34);
	SetWeapon(l, 18, 4, 2, 16, "laser");
	SurfaceTargets(l);
	l.weapon.air = true;
	l.weapon.ammo_type = "Energy";
	SetNames(l, "Prism Lancer", "Prismenlanze",
		"A swift alien hunter whose prism beam\\nstrikes ground and air targets alike.",
		"Ein flinker fremder Jäger, dessen Prismenstrahl\\nBoden- und Luftziele gleichermaßen trifft.");
	r.push_back(l);

	// The flier is built by Air, not by Alien, so it gets none of the alien extras. Self repair
	// and the hover sound are therefore repeated below, the sound replacing the "jet" that Air has
	// set.
	UnitDesign f = Air(5, "alien_flier", VS_ALIEN_FLIER, "1 10");
	Stats(f, 20, 6, 18, 9, 36);
	SetWeapon(f, 16, 5, 2, 12, "laser");
	SurfaceTargets(f);
	f.weapon.air = true;
	f.weapon.ammo_type = "Energy";
	f.self_repair = "Automatic";
	f.move_sound = "hover";
	SetNames(f, "Veil Moth", "Schleier-Motte",
		"An alien flier on shimmering wings.\\nIt heals in flight and fights anything in reach.",
		"Ein fremder Flieger mit schimmernden Schwingen.\\nEr heilt im Flug und bekämpft alles in Reichweite.");
	r.push_back(f);
}

/// One of the two submarines (6 or 30).
void AddSubmarine(std::vector<UnitDesign>& r, int num, const char* dir, int shape) {
	// Sea marks the boat as a surface target. The lines below trade that flag for
	// target_underwater, so only weapons with weapon.submarine match it: those of the two
	// submarines themselves and of the gunboat.
	UnitDesign u = Sea(num, dir, shape, "1 12", "submarine");
	u.can_dive = true;
	u.target_sea = false;
	u.target_underwater = true;
	u.costs_submarine = 1;
	// These flags are set before SetWeapon runs in either branch, so SetWeapon must leave target
	// flags alone. The other types set theirs after that call.
	u.weapon.sea = u.weapon.submarine = true;
	// Every number other than 6 takes the second branch, so a third submarine would silently get
	// the values and names of number 30.
	if (num == 6) {
		Stats(u, 10, 8, 24, 6, 28);
		SetWeapon(u, 24, 5, 1, 12, "missile");
		u.scan_submarine = 6;
		SetNames(u, "Moray Submarine", "Muränen-U-Boot",
			"A hunter below the waves, unseen until it strikes.\\nIts torpedoes sink ships and submarines.",
			"Ein Jäger unter den Wellen, unsichtbar bis zum Angriff.\\nSeine Torpedos versenken Schiffe und U-Boote.");
	} else {
		Stats(u, 7, 12, 32, 7, 44);
		SetWeapon(u, 28, 9, 1, 8, "missile");
		// Added for the large boat only: number 6 hits ships and submarines, number 30 also
		// targets on land.
		u.weapon.land = true;
		u.weapon.trajectory = "controlled";
		u.scan_submarine = 7;
		SetNames(u, "Leviathan Submarine", "Leviathan-U-Boot",
			"A large missile submarine. It fires guided rockets\\nat coasts and ships from the deep.",
			"Ein großes Raketen-U-Boot. Es feuert Lenkraketen\\naus der Tiefe auf Küsten und Schiffe.");
	}
	r.push_back(u);
}

/// Heavy tank, tank, artillery and flak.
void AddArmour(std::vector<UnitDesign>& r) {
	UnitDesign h = Ground(7, "heavy_tank", VS_HEAVY_TANK, "1 11", "tracks");
	Stats(h, 7, 16, 32, 5, 36);
	SetWeapon(h, 24, 4, 2, 12, "cannon");
	SurfaceTargets(h);
	SetNames(h, "Bulwark Heavy Tank", "Bollwerk-Panzer",
		"Thick armour and a twin cannon.\\nSlow, but hard to stop.",
		"Dicke Panzerung und eine Zwillingskanone.\\nLangsam, aber kaum aufzuhalten.");
	r.push_back(h);

	UnitDesign t = Ground(8, "tank", VS_TANK, "1 13", "tracks");
	Stats(t, 9, 10, 24, 5, 24);
	SetWeapon(t, 16, 4, 2, 14, "cannon");
	SurfaceTargets(t);
	SetNames(t, "Warden Tank", "Wächter-Panzer",
		"The main battle tank: well armoured,\\nwith a fast-loading cannon.",
		"Der Kampfpanzer der Armee: gut gepanzert,\\nmit einer schnell ladenden Kanone.");
	r.push_back(t);

	UnitDesign a = Ground(9, "artillery", VS_ARTILLERY, "1 13", "tracks");
	Stats(a, 7, 6, 18, 5, 24);
	// The reach of 10 is twice the sight of 5 set above, so the longest shots land beyond what the
	// gun sees itself.
	SetWeapon(a, 18, 10, 1, 10, "artillery");
	a.weapon.land = a.weapon.sea = true;
	a.weapon.trajectory = "ballistic";
	SetNames(a, "Howler Artillery", "Heuler-Artillerie",
		"A tracked howitzer that shells targets\\nfar beyond its own sight.",
		"Eine Panzerhaubitze, die Ziele weit\\njenseits der eigenen Sicht beschießt.");
	r.push_back(a);

	UnitDesign f = Ground(10, "flak", VS_FLAK, "1 13", "tracks");
	Stats(f, 9, 8, 20, 7, 22);
	SetWeapon(f, 14, 7, 2, 16, "flak");
	// The only target flag set for this gun, so it cannot engage anything on the ground. The air
	// scan of 7 matches both its sight and its reach.
	f.weapon.air = true;
	f.scan_air = 7;
	SetNames(f, "Skyguard Flak", "Himmels-Flak",
		"Twin rapid guns on tracks.\\nIt shoots only at aircraft.",
		"Zwei Schnellfeuerkanonen auf Ketten.\\nSie schießt nur auf Flugzeuge.");
	r.push_back(f);
}

/// Surveyor and heavy launcher.
void AddSupport(std::vector<UnitDesign>& r) {
	UnitDesign s = Ground(11, "surveyor", VS_SURVEYOR, "1 13", "wheels");
	Stats(s, 12, 6, 14, 6, 12);
	// No SetWeapon call here: the surveyor is unarmed and its weapon keeps the defaults. The same
	// goes for the other types below that never call it.
	s.scan_resources = 1;
	s.scan_mine = 2;
	SetNames(s, "Prospector", "Schürfer",
		"Finds metal, oil and gold in the ground\\nand spots hidden mines on its way.",
		"Findet Metall, Öl und Gold im Boden\\nund entdeckt versteckte Minen auf seinem Weg.");
	r.push_back(s);

	UnitDesign l = Ground(12, "heavy_launcher", VS_HEAVY_LAUNCHER, "1 11", "wheels");
	Stats(l, 7, 8, 22, 5, 36);
	SetWeapon(l, 28, 12, 1, 8, "missile");
	l.weapon.land = l.weapon.sea = true;
	l.weapon.trajectory = "controlled";
	SetNames(l, "Tempest Launcher", "Sturmwerfer",
		"A heavy launcher with guided rockets\\nof very long range.",
		"Ein schwerer Werfer mit Lenkraketen\\nvon sehr großer Reichweite.");
	r.push_back(l);
}

/// Infiltrator and trooper squad.
void AddInfantry(std::vector<UnitDesign>& r) {
	UnitDesign i = Foot(13, "infiltrator", VS_INFILTRATOR);
	Stats(i, 6, 2, 8, 6, 10);
	// Disabling and capturing take the place of a weapon, since SetWeapon is not called. The
	// cleared target_mine is shared with the aircraft, while the trooper squad keeps its default.
	i.can_disable = i.can_capture = true;
	i.scan_ground = 4;
	i.target_mine = false;
	SetNames(i, "Shade Infiltrator", "Schatten-Agent",
		"A hidden agent who disables or steals enemy units.\\nOnly sharp eyes nearby can spot him.",
		"Ein getarnter Agent, der feindliche Einheiten lähmt oder stiehlt.\\nNur wachsame Augen in der Nähe entdecken ihn.");
	r.push_back(i);

	UnitDesign s = Foot(14, "infantry", VS_INFANTRY);
	Stats(s, 6, 4, 10, 5, 8);
	SetWeapon(s, 8, 3, 2, 12, "mg");
	SurfaceTargets(s);
	s.scan_ground = 3;
	SetNames(s, "Trooper Squad", "Schützen",
		"Riflemen on foot. Cheap, and able to\\nspot infiltrators close by.",
		"Schützen zu Fuß. Billig, und sie\\nentdecken Agenten in der Nähe.");
	r.push_back(s);
}

/// Carrier, supply hauler, repair rig and minelayer.
void AddTransport(std::vector<UnitDesign>& r) {
	UnitDesign c = Ground(15, "carrier", VS_APC, "1 13", "tracks");
	Stats(c, 10, 10, 22, 5, 20);
	c.garage = true;
	// The room for 6 is also spelled out as a word in both descriptions, so a new number means
	// changing the texts too. The ferry and the airlifter follow the same pattern.
	c.cap_ground = 6;
	SetNames(c, "Mule Carrier", "Maultier-Transporter",
		"An armoured carrier for up to six vehicles.",
		"Ein gepanzerter Transporter für bis zu sechs Fahrzeuge.");
	r.push_back(c);

	UnitDesign h = Ground(16, "supply", VS_TRUCK, "1 13", "wheels");
	Stats(h, 10, 6, 16, 4, 14);
	// The load feeds the job switched on below. The repair rig has the same Stats as this hauler
	// but carries 24 instead of 32 and sets can_repair in place of can_rearm.
	h.cap_metal = 32;
	h.can_rearm = true;
	SetNames(h, "Supply Hauler", "Versorger",
		"Carries metal and refills the ammunition\\nof units next to it.",
		"Transportiert Metall und füllt die Munition\\nbenachbarter Einheiten auf.");
	r.push_back(h);

	UnitDesign m = Ground(17, "repair", VS_REPAIR, "1 13", "wheels");
	Stats(m, 10, 6, 16, 4, 14);
	m.cap_metal = 24;
	m.can_repair = true;
	SetNames(m, "Mender Rig", "Pannenwagen",
		"Repairs damaged units next to it\\nwith the metal it carries.",
		"Repariert beschädigte Einheiten neben sich\\nmit dem mitgeführten Metall.");
	r.push_back(m);

	UnitDesign l = Ground(18, "minelayer", VS_MINELAYER, "1 13", "tracks");
	Stats(l, 9, 8, 18, 5, 16);
	l.cap_metal = 20;
	l.place_mines = true;
	// One more than the 2 of the surveyor, the other type that finds mines.
	l.scan_mine = 3;
	SetNames(l, "Mine Sower", "Minenleger",
		"Lays and clears mines on land and at sea\\nand finds the mines of the enemy.",
		"Legt und räumt Minen an Land und auf See\\nund findet die Minen des Gegners.");
	r.push_back(l);
}

/// Heavy constructor, dozer and siege gun.
void AddBuilders(std::vector<UnitDesign>& r) {
	UnitDesign b = Ground(19, "heavy_constructor", VS_BIG_CONSTRUCTOR, "1 11", "tracks");
	Stats(b, 6, 10, 24, 4, 32);
	// A full load from the hangar builds a mine (24 metal) in 8 rounds and the vehicle works
	// (40) in 13 at x1, and still leaves metal to trade rounds for at x2.
	b.cap_metal = 60;
	// The round counts above rest on this 3: a mine of 24 metal takes 24 / 3 = 8 rounds at x1. If
	// it changes, the figures and the size of the load need working out again.
	b.metal = 3;
	b.build_up = true;
	SetNames(b, "Foundry Rig", "Bauraupe",
		"Builds the large structures of a base:\\nfactories, power plants and mines.",
		"Errichtet die großen Gebäude einer Basis:\\nFabriken, Kraftwerke und Bergwerke.");
	r.push_back(b);

	UnitDesign d = Ground(20, "dozer", VS_DOZER, "1 13", "tracks");
	Stats(d, 7, 10, 20, 4, 14);
	d.can_clear = true;
	SetNames(d, "Rubble Dozer", "Schuttraupe",
		"Clears rubble and wrecks and\\nrecovers the metal inside.",
		"Räumt Schutt und Wracks und\\ngewinnt das Metall darin zurück.");
	r.push_back(d);

	UnitDesign s = Ground(21, "siege_gun", VS_SIEGE_GUN, "1 11", "tracks");
	Stats(s, 5, 8, 20, 4, 40);
	// The 14 is the longest reach in the roster, ahead of the heavy launcher with 12, and both
	// descriptions promise this. Keep other ground weapons below it or change the texts.
	SetWeapon(s, 32, 14, 1, 8, "artillery");
	s.weapon.land = s.weapon.sea = true;
	s.weapon.trajectory = "ballistic";
	SetNames(s, "Longbow Siege Gun", "Langbogen-Geschütz",
		"A huge gun that reaches the farthest\\nof all ground weapons.",
		"Ein riesiges Geschütz mit der größten\\nReichweite aller Bodenwaffen.");
	r.push_back(s);
}

/// Ferry and gunboat.
void AddShips(std::vector<UnitDesign>& r) {
	UnitDesign f = Sea(22, "ferry", VS_FERRY, "1 12", "ship");
	Stats(f, 12, 8, 22, 6, 24);
	f.garage = true;
	f.cap_ground = 6;
	SetNames(f, "Ferry Barge", "Fährkahn",
		"Carries up to six ground vehicles\\nacross the water.",
		"Bringt bis zu sechs Bodenfahrzeuge\\nüber das Wasser.");
	r.push_back(f);

	UnitDesign g = Sea(23, "gunboat", VS_GUNBOAT, "1 12", "ship");
	Stats(g, 14, 8, 20, 7, 22);
	SetWeapon(g, 14, 5, 2, 16, "cannon");
	SurfaceTargets(g);
	// Comes on top of the surface targets and makes the gunboat the only ship above water that can
	// hit a submarine. The submarine scan of 5 equals its reach.
	g.weapon.submarine = true;
	g.scan_submarine = 5;
	SetNames(g, "Pike Gunboat", "Hecht-Kanonenboot",
		"A quick patrol boat. Its depth charges\\nalso find submarines.",
		"Ein schnelles Patrouillenboot. Seine Wasserbomben\\ntreffen auch U-Boote.");
	r.push_back(g);
}

/// The constructor of small buildings.
void AddConstructor(std::vector<UnitDesign>& r) {
	UnitDesign c = Ground(24, "constructor", VS_CONSTRUCTOR, "1 13", "tracks");
	Stats(c, 9, 6, 16, 4, 16);
	// The smaller builder carries 24 against the 60 of the heavy constructor and leaves metal at
	// its default instead of setting 3.
	c.cap_metal = 24;
	c.build_up = true;
	SetNames(c, "Builder Rig", "Baufahrzeug",
		"Builds roads, connectors, stores, turrets\\nand the other small buildings.",
		"Baut Straßen, Verbindungen, Lager, Türme\\nund die anderen kleinen Gebäude.");
	r.push_back(c);
}

/// Cruiser and amphibian.
void AddWarships(std::vector<UnitDesign>& r) {
	UnitDesign c = Sea(25, "cruiser", VS_CRUISER, "1 12", "ship");
	Stats(c, 10, 14, 32, 9, 40);
	SetWeapon(c, 24, 10, 2, 14, "missile");
	SurfaceTargets(c);
	// Together with SurfaceTargets this covers land, sea, infantry and air; submarines remain out
	// of its reach.
	c.weapon.air = true;
	c.weapon.trajectory = "controlled";
	c.scan_air = 8;
	SetNames(c, "Trident Cruiser", "Dreizack-Kreuzer",
		"A heavy warship with guided missiles\\nagainst ground, sea and air.",
		"Ein schweres Kriegsschiff mit Lenkwaffen\\ngegen Boden-, See- und Luftziele.");
	r.push_back(c);

	UnitDesign a = Ground(26, "amphibian", VS_AMPHIBIAN, "1 11", "tracks");
	// The same additions as in Alien, but without self repair and with the tracks of Ground kept.
	// Stats and SetWeapon do not depend on them, so their place before those calls is free.
	a.costs_sea = 1;
	a.target_sea = true;
	a.water_sound = "ship";
	Stats(a, 9, 12, 24, 5, 30);
	SetWeapon(a, 16, 4, 2, 14, "cannon");
	SurfaceTargets(a);
	SetNames(a, "Caiman Amphibian", "Kaiman-Amphibie",
		"An amphibious tank that swims across\\nrivers and bays.",
		"Ein Schwimmpanzer, der Flüsse\\nund Buchten durchquert.");
	r.push_back(a);
}

/// Fighter, bomber and airlifter.
void AddAircraft(std::vector<UnitDesign>& r) {
	UnitDesign f = Air(27, "fighter", VS_FIGHTER, "1 9");
	Stats(f, 20, 4, 16, 9, 28);
	SetWeapon(f, 14, 5, 2, 10, "missile");
	f.weapon.air = true;
	f.scan_air = 9;
	SetNames(f, "Kestrel Fighter", "Turmfalke-Jäger",
		"A fast interceptor that hunts\\nenemy aircraft.",
		"Ein schneller Abfangjäger, der\\nfeindliche Flugzeuge jagt.");
	r.push_back(f);

	UnitDesign b = Air(28, "bomber", VS_BOMBER, "1 9");
	Stats(b, 16, 6, 22, 8, 36);
	SetWeapon(b, 28, 3, 1, 6, "artillery");
	// Unlike the tracked guns with "artillery" weapons, the bomber leaves the trajectory at its
	// default. Its reach of 3 means it must fly close to its target.
	b.weapon.land = b.weapon.sea = true;
	SetNames(b, "Condor Bomber", "Kondor-Bomber",
		"Drops heavy bombs on ground\\nand sea targets.",
		"Wirft schwere Bomben auf Boden-\\nund Seeziele.");
	r.push_back(b);

	UnitDesign t = Air(29, "airlifter", VS_AIRLIFTER, "1 9");
	Stats(t, 16, 8, 22, 8, 30);
	t.garage = true;
	t.cap_ground = 2;
	SetNames(t, "Pelican Airlifter", "Pelikan-Transporter",
		"Flies two ground vehicles over\\nany terrain.",
		"Fliegt zwei Bodenfahrzeuge über\\njedes Gelände.");
	r.push_back(t);
}

/// Frigate, laser tank and rocket trooper.
void AddEscorts(std::vector<UnitDesign>& r) {
	UnitDesign f = Sea(31, "frigate", VS_FRIGATE, "1 12", "ship");
	Stats(f, 12, 10, 24, 8, 30);
	SetWeapon(f, 12, 8, 2, 20, "flak");
	// The frigate hits aircraft only; its air scan of 9 goes one beyond its sight of 8.
	f.weapon.air = true;
	f.scan_air = 9;
	SetNames(f, "Gannet Frigate", "Tölpel-Fregatte",
		"An escort ship that guards\\nthe fleet against aircraft.",
		"Ein Geleitschiff, das die Flotte\\nvor Flugzeugen schützt.");
	r.push_back(f);

	UnitDesign l = Ground(32, "laser_tank", VS_LASER_TANK, "1 11", "hover");
	// Undoes the 12 from Ground, since the tank hovers. It gets no sea cost, unlike the alien
	// machines, so hovering does not take it across water.
	l.tracks = 0;
	Stats(l, 10, 10, 22, 6, 34);
	SetWeapon(l, 20, 5, 2, 12, "laser");
	l.weapon.land = l.weapon.sea = true;
	l.weapon.ammo_type = "Energy";
	SetNames(l, "Lumen Lancer", "Lichtlanze",
		"A hover tank with a focused light beam.\\nIts energy cells recharge in the depot.",
		"Ein Schwebepanzer mit gebündeltem Lichtstrahl.\\nSeine Energiezellen laden im Depot auf.");
	r.push_back(l);

	UnitDesign t = Foot(33, "rocket_trooper", VS_ROCKET_TROOPER);
	Stats(t, 5, 4, 12, 5, 12);
	SetWeapon(t, 14, 4, 1, 8, "missile");
	t.weapon.land = t.weapon.sea = t.weapon.air = true;
	SetNames(t, "Rocket Trooper", "Raketen-Schütze",
		"A soldier with a shoulder launcher\\nagainst tanks and aircraft.",
		"Ein Soldat mit Schulterwerfer\\ngegen Panzer und Flugzeuge.");
	r.push_back(t);
}

}  // namespace

std::vector<UnitDesign> VehicleRoster() {
	// The calls run in order of unit number, so r[i] holds the type with number i + 1, from 1 to
	// 33. A new type belongs at the place its number gives it.
	std::vector<UnitDesign> r;
	AddScouts(r);
	AddAliens(r);
	AddSubmarine(r, 6, "submarine", VS_SUBMARINE);
	AddArmour(r);
	AddSupport(r);
	AddInfantry(r);
	AddTransport(r);
	AddBuilders(r);
	AddShips(r);
	AddConstructor(r);
	AddWarships(r);
	AddAircraft(r);
	// Number 30 comes between the aircraft (27 to 29) and the escorts (31 to 33), which is why the
	// two submarines are added by separate calls.
	AddSubmarine(r, 30, "big_submarine", VS_BIG_SUBMARINE);
	AddEscorts(r);
	return r;
}
