# Sorts the *_test.cpp files below a tests folder into the test programs of the layers.
# Each file is judged by its path relative to that folder alone, so that a checkout lying
# below a folder named like one of ours (net, game, core...) sorts its tests the same way.
# Tests whose subject is a screen (the start-up that runs the main menu, the cursor, the
# syncing screen, the units' and the world's screen files) are named *_gui_test.cpp or
# listed here by name. Sets ORV_CORE_TESTS, ORV_NET_TESTS, ORV_MODEL_TESTS and
# ORV_SCREEN_TESTS in the caller, as absolute paths.
function(orv_sort_test_sources root)
	# A script (the check of this very sorting) cannot ask to be run again on new files.
	set(depends CONFIGURE_DEPENDS)
	if(CMAKE_SCRIPT_MODE_FILE)
		set(depends "")
	endif()
	file(GLOB_RECURSE all RELATIVE ${root} ${depends} ${root}/*_test.cpp)
	list(FILTER all EXCLUDE REGEX "^(fuzz|bench)/")
	set(screen ${all})
	list(FILTER screen INCLUDE REGEX "(^menus/|^game/mouse_|^game/round_wait_|_gui_test|^core/startup)")
	set(model ${all})
	list(FILTER model INCLUDE REGEX "^(world|buildings|vehicles|game)/")
	set(net ${all})
	list(FILTER net INCLUDE REGEX "^net/")
	set(core ${all})
	list(FILTER core INCLUDE REGEX "^core/")
	foreach(layer model core)
		if(${layer} AND screen)
			list(REMOVE_ITEM ${layer} ${screen})
		endif()
	endforeach()
	foreach(layer core net model screen)
		list(TRANSFORM ${layer} PREPEND ${root}/)
		string(TOUPPER ${layer} name)
		set(ORV_${name}_TESTS ${${layer}} PARENT_SCOPE)
	endforeach()
endfunction()
