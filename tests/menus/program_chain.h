#pragma once
// What the runs of the whole program share: Main in a child process driven by a script, the
// main menu's showing, the closing verdict on the child's state and the log it leaves.

#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "core/frontend.h"
#include "core/input_script.h"
#include "core/log.h"
#include "game/game.h"
#include "game/mouse.h"
#include "world/game_map.h"
#include "menus/landing_selection.h"
#include "menus/program_main.h"
#include "tests/menus/screenshot.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

/// The child's faults that every run checks; each test's own take the bits between (the
/// child's exit code holds eight bits).
const int kFaultMainReturned = 1;  ///< the program came back from Main instead of ending
const int kFaultGameLeft = 64;     ///< gGame not null after the run
const int kFaultLeaks = 128;       ///< the leak check found memory nobody holds

/// The main menu is up once the cursor exists and the loading screens are gone.
inline bool MainMenuShown() {
	return gMouse != nullptr && gMouse->visible;
}

/// Runs Main with the script in a child; the child's faults. The program ends its process
/// through its shutdown, so the script's last steps judge the run (AddVerdict).
inline int RunProgram(InputScript& script) {
	return RunInChild([&] {
		InstallInputScript(&script);
		Main();
		return kFaultMainReturned;
	});
}

/// A step for the main menu at the end of a run: gGame is null, the checks found nothing
/// and no memory is lost; otherwise the child ends at once with what was found.
inline void AddVerdict(InputScript& script, const std::function<int()>& checks) {
	script.WaitUntil([checks] {
		int faults = checks();
		if (gGame) faults |= kFaultGameLeft;
#if defined(__SANITIZE_ADDRESS__)
		if (__lsan_do_recoverable_leak_check() != 0) faults |= kFaultLeaks;
#endif
		if (faults != 0) _exit(faults);
		return true;
	});
}

/// The log ends with EOF and holds no error.
inline void ExpectCleanLog() {
	const std::vector<std::string> log = ReadLogLines("orvs.log");
	ASSERT_FALSE(log.empty());
	EXPECT_EQ("(II): EOF", log.back());
	for (const std::string& line : log) EXPECT_NE(0u, line.rfind("(EE)", 0)) << line;
}

/// Steps that wait for the program, look, check and take pictures, in the order given.
class ScriptChain {
public:
	/// Screenshots go into the folder of that name.
	ScriptChain(InputScript& s, const std::string& folder_) : script(s), folder(folder_) {}

	/// A click with the button held a few passes, as a person clicks.
	ScriptChain& Click(int x, int y) {
		script.Move(x, y).Hold(2).Press().Hold(2).Release().Hold(3);
		return *this;
	}
	ScriptChain& Shot(const std::string& name) {
		const std::string path = folder + "/" + name;
		script.WaitUntil([path] {
			SaveScreenshot(gBuffer, path);
			return true;
		});
		return *this;
	}
	ScriptChain& Wait(std::function<bool()> ready) {
		script.WaitUntil(std::move(ready));
		return *this;
	}
	/// A check run once in its pass; a failed one adds its fault and names its number.
	ScriptChain& Check(int fault, std::function<bool()> holds) {
		const int number = ++checks;
		script.WaitUntil([this, fault, holds, number] {
			if (!holds()) {
				faults |= fault;
				ADD_FAILURE() << "check " << number << " of the chain failed";
			}
			return true;
		});
		return *this;
	}
	/// On the landing screen: the pointer onto the allowed field nearest (cx, cy) of the map
	/// (fractions of its edge), searched in rings, and the press there; the field comes
	/// back in *field_x, *field_y when asked.
	ScriptChain& Land(double cx, double cy, int* field_x = nullptr, int* field_y = nullptr) {
		script.WaitUntil([this, cx, cy, field_x, field_y] {
			if (!gGame || !gGame->map) return false;
			const int size = gGame->map->size;
			const int sx = int(size * cx), sy = int(size * cy);
			for (int d = 0; d < size; ++d)
				for (int y = sy - d; y <= sy + d; ++y)
					for (int x = sx - d; x <= sx + d; ++x) {
						const int px = 180 + x * 448 / size + 448 / size / 2, py = 18 + y * 448 / size + 448 / size / 2;
						if (x < 0 || y < 0 || x >= size || y >= size || !LandingAllowedAt(px, py, gGame->map)) continue;
						if (field_x) *field_x = x;
						if (field_y) *field_y = y;
						script.Warp(px, py);
						return true;
					}
			return true;
		});
		script.Hold(3).Press().Hold(3).Release().Hold(20);
		return *this;
	}

	InputScript& script;
	int faults = 0;

private:
	std::string folder;
	int checks = 0;
};
