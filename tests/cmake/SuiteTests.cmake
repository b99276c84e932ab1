# Registers a test program's tests with CTest one suite at a time: each suite runs in a process of
# its own (`--gtest_filter=Suite.*`), its tests one after another in the order they are declared.
# A process per test paid the program's start-up (a sanitized binary, the tables it loads) thousands
# of times over; a suite shares its fixture's world anyway, and suites still run side by side.
#
# The suites are listed after each build of the program (as GoogleTest's discovery does), so a new
# suite needs no CMake edit. A suite whose every test was skipped exits 77 (AllSkippedExit.cpp) and
# shows as skipped; a skipped test beside passing ones does not hide a failure beside it.

set(_vh_suite_script "${CMAKE_CURRENT_LIST_DIR}/AddSuites.cmake")

function(vh_discover_suites target working_directory timeout)
  set(listing "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D "EXE=$<TARGET_FILE:${target}>" -D "OUT=${listing}"
            -D "WORKDIR=${working_directory}" -D "TIMEOUT=${timeout}" -D "TARGET=${target}"
            -P "${_vh_suite_script}"
    WORKING_DIRECTORY "${working_directory}"
    BYPRODUCTS "${listing}"
    VERBATIM)
  file(WRITE "${include_file}"
    "if(EXISTS \"${listing}\")\n"
    "  include(\"${listing}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# The roads start before the suites, the soak (the longest by far) first of all: a checkout
# without CTest's timings from an earlier run would otherwise start them in the order they are
# listed, and a long road started last sets the length of the whole run. `list_variable` names
# the variable gtest_discover_tests fills with the program's tests (its TEST_LIST).
function(vh_roads_first list_variable)
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/roads_first_include.cmake")
  file(WRITE "${include_file}"
    "foreach(road IN LISTS ${list_variable})\n"
    "  if(road MATCHES \"^Soak\")\n"
    "    set_tests_properties(\"\${road}\" PROPERTIES COST 1000)\n"
    "  else()\n"
    "    set_tests_properties(\"\${road}\" PROPERTIES COST 100)\n"
    "  endif()\n"
    "endforeach()\n")
  # After the discovery's own include file, which defines the tests.
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
