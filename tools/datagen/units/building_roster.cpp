// The building types. Armour, hit points and scan, and the weapon values of the armed
// ones, are keys of the upgrade price tables, as for the vehicles. The fixed bridgehead
// lands the small generator (33), the metal silo (8) and the mine (22) side by side, so
// the generator keeps its own oil.

#include "units/unit_design.h"

namespace {

/// Values shared by every building: it stands still, is built by the constructor of its size.
UnitDesign Building(int num, const char* dir, int shape, int size, int armor, int hitpoints, int sight, int cost) {
	// Armour and hit points must be in kPointKeys and sight in kReachKeys of the roster check.
	// Otherwise GenerateUnits writes empty list files and no folders. An armour of 8 passes, for
	// example, while 7 is rejected.
	UnitDesign u;
	// CheckRoster tests this table against kind 1, vehicles being 0. WriteSound also mixes kind *
	// 100 + num into its seed, so renumbering a type changes its generated sounds.
	u.kind = 1;
	u.num = num;
	u.dir = dir;
	u.shape = shape;
	u.size = size;
	u.armor = armor;
	u.hitpoints = hitpoints;
	u.sight = sight;
	u.cost = cost;
	// A cost of 48 gives a cost_max of 96; no type below overrides it.
	u.cost_max = cost * 2;
	u.target_building = true;
	u.target_mine = false;
	u.costs_ground = 1;
	// Each entry is a kind and a number, so this names vehicle 19 for size 2 and vehicle 24
	// otherwise. The roster check requires both vehicles to exist.
	u.produced_by = {size == 2 ? "0 19" : "0 24"};
	u.move_sound = "building";
	return u;
}

/// A building that stands in water.
void OnWater(UnitDesign& u) {
	// Has to run after Building, whose ground cost it clears. The picture code takes a positive
	// sea cost with no ground cost as standing in water: it then paints a sea backdrop and leaves
	// out the concrete foundation.
	u.target_land = false;
	u.target_sea = true;
	u.costs_ground = 0;
	u.costs_sea = 1;
}

/// A factory: energy and metal while it works, a light show while it runs.
void Factory(UnitDesign& u, int metal) {
	// Positive energy is consumption and negative is output, as with the power plants at -6 and
	// -1.
	u.energy = 1;
	u.metal = metal;
	// Makes WriteBody save the glowing lamps of the first frame as effect.pcx.
	u.power_on = true;
	// Replaces the "building" style set by Building, so the order of the two calls matters. The
	// start, running and stop sounds are all made from this one style.
	u.move_sound = "factory";
}

/// A store for vehicles that also repairs, rearms and upgrades them.
void Garage(UnitDesign& u) {
	// Sets no capacity. Each caller adds the one for what it shelters: cap_sea, cap_ground,
	// cap_air or cap_infantry.
	u.garage = true;
	u.can_repair = u.can_rearm = u.can_upgrade = true;
}

/// Ground works that need no base: roads, bridges and the like.
void Infrastructure(UnitDesign& u) {
	u.infrastructure = true;
	u.capturable = false;
	u.disableable = false;
}

/// The big power plant and the research centre.
void AddPowerAndLabs(std::vector<UnitDesign>& r) {
	// The numbers after the shape are size, armour, hit points, scan and cost, here 2, 8, 32, 4
	// and 48.
	UnitDesign p = Building(1, "fusion_plant", BS_POWER_BIG, 2, 8, 32, 4, 48);
	// HasGenerators looks for exactly -6 here and -1 on the small generator. Any other output,
	// even a larger one, fails the whole roster.
	p.energy = -6;
	p.oil = 3;
	p.power_on = true;
	p.move_sound = "generator";
	// English comes first, then German. CheckValues limits names to 27 characters, counted after
	// conversion to Latin-1, so an umlaut counts as one although it takes two bytes in this
	// source.
	SetNames(p, "Fusion Plant", "Fusionswerk",
		"Burns 3 oil a turn and powers six buildings.",
		"Verbraucht 3 Öl je Runde und versorgt sechs Gebäude mit Energie.");
	// The vector stores a copy, so a value set on p after this line would not reach the roster.
	r.push_back(p);

	UnitDesign l = Building(2, "research", BS_RESEARCH, 2, 8, 24, 4, 40);
	l.energy = 1;
	l.humans = 2;
	l.can_research = true;
	l.power_on = true;
	// The doubled backslash puts a backslash and the letter n into the text, not a real line
	// break.
	SetNames(l, "Research Centre", "Labor",
		"Researches better weapons, armour and engines\\nfor every unit of its owner.",
		"Erforscht bessere Waffen, Panzerung und Antriebe\\nfür alle Einheiten seines Besitzers.");
	r.push_back(l);
}

/// Bridge and connector.
void AddGroundWorks(std::vector<UnitDesign>& r) {
	UnitDesign b = Building(3, "bridge", BS_BRIDGE, 1, 8, 16, 3, 6);
	OnWater(b);
	Infrastructure(b);
	SetNames(b, "Bridge", "Brücke",
		"Lets ground units cross the water.\\nShips pass underneath.",
		"Führt Bodeneinheiten über das Wasser.\\nSchiffe fahren darunter hindurch.");
	r.push_back(b);

	// This shape takes its own path in WriteBuildingFolder: a sheet of 16 junction cells instead
	// of a body. Setting frames or power_on here would therefore not change its pictures.
	UnitDesign c = Building(4, "connector", BS_CONNECTOR, 1, 4, 8, 3, 2);
	Infrastructure(c);
	SetNames(c, "Connector", "Verbindung",
		"Links buildings into one base, so they share\\nenergy and raw materials. Units can drive over it.",
		"Verbindet Gebäude zu einer Basis, die Energie und\\nRohstoffe teilt. Einheiten können darüber fahren.");
	r.push_back(c);
}

/// Stores of raw materials and the dock.
void AddStores(std::vector<UnitDesign>& r) {
	UnitDesign g = Building(5, "gold_vault", BS_GOLD_STORE, 1, 8, 16, 3, 8);
	// The amount is repeated by hand in both descriptions, so they must change together with it.
	// The same holds for the other stores and the garages.
	g.cap_gold = 50;
	SetNames(g, "Gold Vault", "Goldtresor", "Stores 50 gold.", "Lagert 50 Gold.");
	r.push_back(g);

	UnitDesign d = Building(6, "dock", BS_DOCK, 2, 10, 28, 4, 32);
	OnWater(d);
	Garage(d);
	d.cap_sea = 6;
	SetNames(d, "Dock", "Dock",
		"Shelters six ships and repairs,\\nrearms and upgrades them.",
		"Bietet sechs Schiffen Platz und repariert,\\nbewaffnet und verbessert sie.");
	r.push_back(d);

	UnitDesign o = Building(7, "oil_tank", BS_OIL_STORE, 1, 8, 16, 3, 8);
	o.cap_oil = 50;
	SetNames(o, "Oil Tank", "Öltank", "Stores 50 oil.", "Lagert 50 Öl.");
	r.push_back(o);

	UnitDesign m = Building(8, "metal_silo", BS_METAL_STORE, 1, 8, 16, 3, 8);
	m.cap_metal = 50;
	SetNames(m, "Metal Silo", "Metallsilo", "Stores 50 metal.", "Lagert 50 Metall.");
	r.push_back(m);
}

/// One factory for every kind of vehicle.
void AddFactories(std::vector<UnitDesign>& r) {
	UnitDesign a = Building(9, "air_factory", BS_AIR_FACTORY, 2, 10, 32, 4, 40);
	Factory(a, 3);
	SetNames(a, "Airfield Works", "Flugzeugbau", "Builds aircraft.", "Baut Flugzeuge.");
	r.push_back(a);

	UnitDesign x = Building(10, "alien_factory", BS_ALIEN_FACTORY, 2, 12, 32, 4, 48);
	Factory(x, 3);
	SetNames(x, "Alien Hatchery", "Alien-Brutstätte",
		"Grows the alien machines\\nthat heal themselves.",
		"Züchtet die fremden Maschinen,\\ndie sich selbst heilen.");
	r.push_back(x);

	UnitDesign h = Building(11, "heavy_factory", BS_HEAVY_FACTORY, 2, 12, 32, 4, 48);
	Factory(h, 4);
	SetNames(h, "Heavy Works", "Schwerwerk",
		"Builds heavy tanks, launchers, siege guns\\nand the large constructor.",
		"Baut schwere Panzer, Werfer, Geschütze\\nund das große Baufahrzeug.");
	r.push_back(h);

	UnitDesign s = Building(12, "shipyard", BS_SHIPYARD, 2, 10, 32, 4, 40);
	OnWater(s);
	Factory(s, 3);
	SetNames(s, "Shipyard", "Werft", "Builds ships and submarines.", "Baut Schiffe und U-Boote.");
	r.push_back(s);

	UnitDesign v = Building(13, "factory", BS_FACTORY, 2, 10, 32, 4, 40);
	Factory(v, 3);
	SetNames(v, "Vehicle Works", "Fahrzeugbau",
		"Builds tanks, trucks, scouts\\nand the small constructor.",
		"Baut Panzer, Lastwagen, Späher\\nund das kleine Baufahrzeug.");
	r.push_back(v);
}

/// The garages and the gold mint.
void AddGarages(std::vector<UnitDesign>& r) {
	UnitDesign d = Building(14, "depot", BS_DEPOT, 2, 10, 28, 4, 24);
	Garage(d);
	d.cap_ground = 8;
	SetNames(d, "Depot", "Depot",
		"Shelters eight ground vehicles and repairs,\\nrearms and upgrades them.",
		"Bietet acht Bodenfahrzeugen Platz und repariert,\\nbewaffnet und verbessert sie.");
	r.push_back(d);

	UnitDesign h = Building(15, "hangar", BS_HANGAR, 2, 10, 28, 4, 28);
	Garage(h);
	h.cap_air = 4;
	SetNames(h, "Hangar", "Hangar",
		"Shelters four aircraft and repairs,\\nrearms and upgrades them.",
		"Bietet vier Flugzeugen Platz und repariert,\\nbewaffnet und verbessert sie.");
	r.push_back(h);

	// Energy, lamps and sound match what Factory sets, but Factory would also set a metal use, and
	// this building works on gold.
	UnitDesign m = Building(16, "mint", BS_MINT, 2, 8, 24, 4, 32);
	m.energy = 1;
	m.converts_gold = 2;
	m.power_on = true;
	m.move_sound = "factory";
	SetNames(m, "Gold Mint", "Goldprägerei",
		"Turns 2 gold a turn into credits\\nfor upgrades.",
		"Prägt je Runde 2 Gold zu Guthaben\\nfür Verbesserungen.");
	r.push_back(m);
}

/// Radar and turrets.
void AddDefence(std::vector<UnitDesign>& r) {
	UnitDesign radar = Building(17, "radar", BS_RADAR, 1, 4, 14, 14, 12);
	radar.energy = 1;
	// Equal to the sight of 14 given above. CheckValues tests only sight against the price keys,
	// so a mismatch in scan_air or scan_sea would go unreported.
	radar.scan_air = 14;
	radar.scan_sea = 14;
	SetNames(radar, "Radar Mast", "Radarmast", "Watches a wide area of land, sea and sky.",
		"Überwacht ein weites Gebiet zu Land, zu Wasser und in der Luft.");
	r.push_back(radar);

	UnitDesign g = Building(18, "gun_turret", BS_GUN_TURRET, 1, 12, 24, 6, 16);
	// The values are damage 18, range 5, 2 shots and 16 ammo. Each needs a key in the price
	// tables; shots may only be 1 or 2.
	SetWeapon(g, 18, 5, 2, 16, "cannon");
	// At least one target flag is needed for HasTargets to count the weapon; without one its
	// values would skip the price check.
	g.weapon.land = g.weapon.sea = g.weapon.infantry = true;
	// One picture for each turret direction, making a strip 8 * 64 = 512 pixels wide. The roster
	// check refuses 1 or 2 frames. The shadow is drawn from frame 0 alone.
	g.frames = 8;
	SetNames(g, "Gun Turret", "Kanonenturm", "A fortified cannon against ground and sea targets.",
		"Eine befestigte Kanone gegen Boden- und Seeziele.");
	r.push_back(g);

	UnitDesign f = Building(19, "flak_turret", BS_FLAK_TURRET, 1, 8, 20, 8, 14);
	SetWeapon(f, 14, 7, 2, 20, "flak");
	f.weapon.air = true;
	f.scan_air = 8;
	f.frames = 8;
	SetNames(f, "Flak Turret", "Flakturm", "Twin guns that shoot down aircraft.",
		"Zwillingskanonen, die Flugzeuge abschießen.");
	r.push_back(f);

	UnitDesign m = Building(20, "missile_turret", BS_MISSILE_TURRET, 1, 10, 22, 8, 20);
	SetWeapon(m, 24, 9, 1, 12, "missile");
	m.weapon.land = m.weapon.sea = true;
	m.weapon.trajectory = "controlled";
	m.frames = 8;
	SetNames(m, "Missile Turret", "Raketenturm", "Guided rockets of long range.",
		"Lenkraketen großer Reichweite.");
	r.push_back(m);
}

/// The two kinds of explosive mine. Their weapon reaches only their own field, so their
/// range is 0: the one value here that the upgrade tables do not price.
UnitDesign ExplosiveMine(int num, const char* dir, int shape, int damage) {
	UnitDesign u = Building(num, dir, shape, 1, 2, 4, 3, 2);
	// Range 0 has no key in kReachKeys. It passes because CheckValues skips the range test for a
	// building whose range is exactly 0.
	SetWeapon(u, damage, 0, 1, 2, "cannon");
	u.weapon.land = u.weapon.sea = true;
	// Swaps the two flags set by Building, so the type is targeted as a mine and not as a
	// building.
	u.target_building = false;
	u.target_mine = true;
	u.capturable = false;
	// Replaces vehicle 24, which Building chose for size 1, with vehicle 18.
	u.produced_by = {"0 18"};
	return u;
}

/// Explosive mines and the resource mines.
void AddMines(std::vector<UnitDesign>& r) {
	// The shape also matters to the pictures: a land mine gets an empty shadow and no foundation,
	// while a sea mine does cast a shadow.
	UnitDesign l = ExplosiveMine(21, "land_mine", BS_LAND_MINE, 20);
	SetNames(l, "Land Mine", "Landmine", "Hidden in the ground; it explodes under enemy vehicles.",
		"Im Boden versteckt; sie explodiert unter feindlichen Fahrzeugen.");
	r.push_back(l);

	UnitDesign m = Building(22, "mine", BS_MINE, 2, 10, 28, 4, 24);
	m.energy = 1;
	m.mines_resources = 16;
	m.power_on = true;
	m.move_sound = "mine";
	SetNames(m, "Mine", "Bergwerk",
		"Mines the metal, oil and gold\\nunder its four fields.",
		"Fördert Metall, Öl und Gold\\nunter seinen vier Feldern.");
	r.push_back(m);

	UnitDesign a = Building(23, "alien_mine", BS_ALIEN_MINE, 2, 12, 32, 4, 32);
	a.energy = 1;
	// 24 against the 16 of the ordinary mine is a factor of 1.5, which the description states in
	// words. Changing either number makes that text untrue.
	a.mines_resources = 24;
	a.power_on = true;
	a.move_sound = "mine";
	SetNames(a, "Alien Mine", "Alien-Bergwerk",
		"Alien drilling works that yield\\nhalf again as much as a mine.",
		"Fremde Bohranlage, die anderthalbmal\\nso viel fördert wie ein Bergwerk.");
	r.push_back(a);
}

/// Pads, platform, habitat, barracks, road and sea mine.
void AddPads(std::vector<UnitDesign>& r) {
	UnitDesign l = Building(24, "landing_pad", BS_LANDING_PAD, 1, 6, 16, 3, 8);
	Infrastructure(l);
	SetNames(l, "Landing Pad", "Landeplatz", "Aircraft of its owner land here and rest.",
		"Flugzeuge seines Besitzers landen hier.");
	r.push_back(l);

	UnitDesign p = Building(25, "platform", BS_PLATFORM, 1, 8, 20, 3, 8);
	OnWater(p);
	Infrastructure(p);
	SetNames(p, "Platform", "Plattform", "A floating foundation for buildings at sea.",
		"Ein schwimmendes Fundament für Gebäude auf See.");
	r.push_back(p);

	UnitDesign h = Building(26, "habitat", BS_HABITAT, 1, 6, 16, 3, 16);
	h.energy = 1;
	h.humans = -4;
	// Here the 8 frames are animation steps, not directions as on the turrets.
	h.frames = 8;
	SetNames(h, "Habitat Dome", "Wohnkuppel", "Houses the workers for four labs.",
		"Beherbergt die Arbeiter für vier Labore.");
	r.push_back(h);

	UnitDesign b = Building(27, "barracks", BS_BARRACKS, 1, 10, 24, 4, 16);
	Garage(b);
	b.cap_infantry = 6;
	SetNames(b, "Barracks", "Kaserne", "Shelters six squads of infantry.",
		"Bietet sechs Infanterietrupps Unterkunft.");
	r.push_back(b);

	UnitDesign road = Building(28, "road", BS_ROAD, 1, 2, 4, 3, 2);
	Infrastructure(road);
	SetNames(road, "Road", "Straße", "Vehicles on a road move at double speed.",
		"Fahrzeuge fahren auf der Straße doppelt so schnell.");
	r.push_back(road);

	UnitDesign s = ExplosiveMine(29, "sea_mine", BS_SEA_MINE, 24);
	// Changes what the mine costs to enter and how it is targeted, but not its weapon, which keeps
	// both the land and sea flags from ExplosiveMine.
	OnWater(s);
	SetNames(s, "Sea Mine", "Seemine", "Floats below the surface and sinks enemy ships.",
		"Treibt unter der Oberfläche und versenkt feindliche Schiffe.");
	r.push_back(s);
}

/// The remaining types up to the jammer.
void AddLateBuildings(std::vector<UnitDesign>& r) {
	UnitDesign a = Building(30, "alien_spire", BS_ALIEN_SPIRE, 1, 12, 24, 6, 32);
	a.energy = 1;
	a.shield = 10;
	a.shield_size = 2;
	SetWeapon(a, 16, 6, 2, 16, "laser");
	a.weapon.land = a.weapon.sea = a.weapon.air = true;
	a.weapon.ammo_type = "Energy";
	SetNames(a, "Alien Shield Spire", "Alien-Schildturm",
		"Shields its neighbours and burns enemies\\non the ground and in the air.",
		"Schirmt seine Nachbarn ab und verbrennt Feinde\\nam Boden und in der Luft.");
	r.push_back(a);

	UnitDesign w = Building(31, "barrier", BS_BARRIER, 1, 20, 32, 3, 6);
	// Only capture is ruled out. Infrastructure is not called, so the infrastructure and
	// disableable flags keep their defaults.
	w.capturable = false;
	SetNames(w, "Barrier", "Sperrmauer", "A block of concrete that bars the way.",
		"Ein Betonblock, der den Weg versperrt.");
	r.push_back(w);

	UnitDesign h = Building(32, "storage_hall", BS_HALL, 2, 10, 28, 4, 24);
	// Equals four metal silos of 50 on the same four fields, at a cost of 24 instead of 4 * 8 =
	// 32.
	h.cap_metal = 200;
	SetNames(h, "Storage Hall", "Lagerhalle", "Stores 200 metal.", "Lagert 200 Metall.");
	r.push_back(h);

	UnitDesign g = Building(33, "generator", BS_GENERATOR, 1, 6, 16, 3, 16);
	// Must stay exactly -1 for HasGenerators. One oil yields one energy here, while the fusion
	// plant gets 6 from 3 oil, twice as much per unit.
	g.energy = -1;
	g.oil = 1;
	// At 1 oil a turn, a full tank lasts 20 turns.
	g.cap_oil = 20;
	g.power_on = true;
	g.move_sound = "generator";
	SetNames(g, "Generator", "Generator",
		"Burns 1 oil a turn to power one building.\\nIts tank holds 20 oil.",
		"Verbraucht 1 Öl je Runde und versorgt ein Gebäude.\\nSein Tank fasst 20 Öl.");
	r.push_back(g);

	UnitDesign t = Building(34, "training", BS_TRAINING, 2, 10, 28, 4, 32);
	Factory(t, 2);
	SetNames(t, "Training Grounds", "Drillplatz", "Trains infantry and agents.",
		"Bildet Infanterie und Agenten aus.");
	r.push_back(t);

	UnitDesign j = Building(35, "jammer", BS_JAMMER, 1, 6, 14, 8, 20);
	j.energy = 1;
	j.jammer = 6;
	SetNames(j, "Jammer Tower", "Störsender", "Hides nearby units from enemy radar.",
		"Verbirgt nahe Einheiten vor feindlichem Radar.");
	r.push_back(j);
}

}  // namespace

// The helpers append types 1 to 35 in ascending order. The roster check does not need that order,
// but it does need unique numbers and folders and every number in kFixedBuildings. A type added to
// any helper gets its folder without further registration, because GenerateUnits queues one job
// per entry.
std::vector<UnitDesign> BuildingRoster() {
	std::vector<UnitDesign> r;
	AddPowerAndLabs(r);
	AddGroundWorks(r);
	AddStores(r);
	AddFactories(r);
	AddGarages(r);
	AddDefence(r);
	AddMines(r);
	AddPads(r);
	AddLateBuildings(r);
	return r;
}
