# Settings every target of the project shares: language level, warnings, Qt's safety macros.
add_library(exam_config INTERFACE)
target_compile_features(exam_config INTERFACE cxx_std_20)
target_compile_options(exam_config INTERFACE
  -Wall -Wextra -Wnon-virtual-dtor -Woverloaded-virtual)
target_compile_definitions(exam_config INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CONTEXTLESS_CONNECT
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_NO_FOREACH)
# Includes are written from the repository root: #include "common/tolong.h".
target_include_directories(exam_config INTERFACE ${PROJECT_SOURCE_DIR})

if(EXAM_SANITIZE)
  target_compile_options(exam_config INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(exam_config INTERFACE -fsanitize=address,undefined)
endif()

# exam_library(NAME SOURCES ... LINK ...): one library target for one folder.
function(exam_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC exam_config ${ARG_LINK})
endfunction()
