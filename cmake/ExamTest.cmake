# exam_add_test(NAME SOURCES ... LINK ... [LABELS ...])
# One QtTest executable registered with CTest. Tests run on Qt's offscreen platform; a test that
# starts the office process carries the label "office" so that the sanitizer run can leave it out.
function(exam_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE exam_config Qt6::Test ${ARG_LINK})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
    TIMEOUT 900)
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  # Tests that start an office are followed by the check that none of them was left running.
  if("office" IN_LIST ARG_LABELS)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED exam_office_suite)
  endif()
endfunction()
