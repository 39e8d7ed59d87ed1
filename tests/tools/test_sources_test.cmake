# The sorting of the test sources, run on a small tests folder that lies below folders named
# net, game and core: each planted file must land in its own layer's program and no other.
# Run as: cmake -DTESTS_DIR=<the tests folder> -P test_sources_test.cmake
include(${TESTS_DIR}/test_sources.cmake)

set(root ${CMAKE_CURRENT_BINARY_DIR}/sorting_check/net/game/core/tests)
file(REMOVE_RECURSE ${CMAKE_CURRENT_BINARY_DIR}/sorting_check)
set(planted core/a_test.cpp core/startup_x_test.cpp net/b_test.cpp world/c_test.cpp game/d_test.cpp
	game/mouse_e_test.cpp menus/f_test.cpp vehicles/g_gui_test.cpp fuzz/h_test.cpp bench/i_test.cpp
	netgame/j_test.cpp)
foreach(file ${planted})
	file(WRITE ${root}/${file} "")
endforeach()

orv_sort_test_sources(${root})

set(failed FALSE)
# Compares a layer's list with the expected files (relative to the planted folder).
function(expect layer)
	set(expected ${ARGN})
	list(TRANSFORM expected PREPEND ${root}/)
	set(got ${ORV_${layer}_TESTS})
	list(SORT got)
	list(SORT expected)
	if(NOT "${got}" STREQUAL "${expected}")
		message(SEND_ERROR "${layer}: expected\n  ${expected}\ngot\n  ${got}")
	endif()
endfunction()
expect(CORE core/a_test.cpp)
expect(NET net/b_test.cpp)
expect(MODEL world/c_test.cpp game/d_test.cpp)
expect(SCREEN core/startup_x_test.cpp game/mouse_e_test.cpp menus/f_test.cpp vehicles/g_gui_test.cpp)
file(REMOVE_RECURSE ${CMAKE_CURRENT_BINARY_DIR}/sorting_check)
