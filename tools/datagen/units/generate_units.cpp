// vehicles/ and buildings/: the two list files and one folder per type, drawn on a few
// threads. Each folder depends only on its own type, so the order of work does not
// change a single byte.

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "data_tree.h"
#include "generators.h"
#include "units/roster_check.h"
#include "units/unit_files.h"
#include "units/unit_design.h"
#include "units/unit_xml.h"

void GenerateUnits(DataTree& tree) {
	const std::vector<UnitDesign> vehicles = VehicleRoster();
	const std::vector<UnitDesign> buildings = BuildingRoster();
	if (!CheckRoster(vehicles, buildings)) {
		// Empty list files make the tree's own check fail the run, as a broken roster should.
		tree.WriteBytes("vehicles/vehicles.xml", {});
		tree.WriteBytes("buildings/buildings.xml", {});
		return;
	}
	tree.WriteText("vehicles/vehicles.xml", UnitListXml(vehicles, 0));
	tree.WriteText("buildings/buildings.xml", UnitListXml(buildings, 1));

	std::vector<std::function<void()>> jobs;
	jobs.push_back([&tree] { WriteRubble(tree); });
	for (const UnitDesign& u : vehicles) jobs.push_back([&tree, &u] { WriteVehicleFolder(tree, u); });
	for (const UnitDesign& u : buildings) jobs.push_back([&tree, &u] { WriteBuildingFolder(tree, u); });

	// The other parts of the tree run beside this one, so a few workers are enough.
	std::atomic<size_t> next{0};
	const unsigned count = std::max(2u, std::min(6u, std::thread::hardware_concurrency()));
	std::vector<std::thread> workers;
	for (unsigned i = 0; i < count; ++i)
		workers.emplace_back([&jobs, &next] {
			for (size_t k = next++; k < jobs.size(); k = next++) jobs[k]();
		});
	for (std::thread& t : workers) t.join();
	WriteVehicleSheet(tree, vehicles);
}
