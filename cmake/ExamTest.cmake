# exam_add_test(NAME SOURCES ... LINK ... [LABELS ...] [DESKTOP] [OWN_NETWORK])
# One QtTest executable registered with CTest. Tests run on Qt's offscreen platform; a test that
# starts the office process carries the label "office" so that the sanitizer run can leave it out.
# DESKTOP: the test runs on a desktop of its own instead (Xvfb, openbox, Qt's X11 platform; see
# tests/desktop), links the desktop test helpers and carries the label "desktop".
# OWN_NETWORK: the test runs in a network namespace of its own (tests/network), for a test that
# needs the fixed port 8888; without a namespace it is skipped.
function(exam_add_test name)
  cmake_parse_arguments(ARG "DESKTOP;OWN_NETWORK" "" "SOURCES;LINK;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE exam_config Qt6::Test ${ARG_LINK})
  if(ARG_DESKTOP)
    target_link_libraries(${name} PRIVATE exam_desktoptest)
    list(APPEND ARG_LABELS desktop)
    add_test(NAME ${name}
      COMMAND ${PROJECT_SOURCE_DIR}/tests/desktop/rundesktop.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8" TIMEOUT 900)
  elseif(ARG_OWN_NETWORK)
    add_test(NAME ${name}
      COMMAND ${PROJECT_SOURCE_DIR}/tests/network/runownnetwork.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
      TIMEOUT 900 SKIP_RETURN_CODE 77)
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
      TIMEOUT 900)
  endif()
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  # Tests that start an office are followed by the check that none of them was left running.
  if("office" IN_LIST ARG_LABELS)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED exam_office_suite)
  endif()
endfunction()
