# The LibreOffice SDK: C++ UNO headers (the API headers are generated from the office's type
# libraries at build time) and the UNO runtime libraries. Provides the target LibreOffice::Uno.
set(LO_PROGRAM_DIR /usr/lib/libreoffice/program CACHE PATH "LibreOffice program folder")
set(LO_SDK_DIR /usr/lib/libreoffice/sdk CACHE PATH "LibreOffice SDK folder")

find_program(LO_CPPUMAKER cppumaker HINTS ${LO_SDK_DIR}/bin REQUIRED)
set(LO_GENERATED_INCLUDE ${CMAKE_BINARY_DIR}/uno_inc)
set(LO_STAMP ${LO_GENERATED_INCLUDE}/.stamp)
add_custom_command(
  OUTPUT ${LO_STAMP}
  COMMAND ${LO_CPPUMAKER} -Gc -O${LO_GENERATED_INCLUDE}
          ${LO_PROGRAM_DIR}/types.rdb ${LO_PROGRAM_DIR}/types/offapi.rdb
  COMMAND ${CMAKE_COMMAND} -E touch ${LO_STAMP}
  DEPENDS ${LO_PROGRAM_DIR}/types.rdb ${LO_PROGRAM_DIR}/types/offapi.rdb
  COMMENT "Generating the UNO API headers"
  VERBATIM)
add_custom_target(lo_uno_headers DEPENDS ${LO_STAMP})

add_library(lo_uno INTERFACE)
add_dependencies(lo_uno lo_uno_headers)
target_include_directories(lo_uno SYSTEM INTERFACE ${LO_SDK_DIR}/include ${LO_GENERATED_INCLUDE})
target_compile_definitions(lo_uno INTERFACE LINUX UNX GCC CPPU_ENV=gcc3)
target_link_directories(lo_uno INTERFACE ${LO_SDK_DIR}/lib)
target_link_libraries(lo_uno INTERFACE
  uno_cppuhelpergcc3 uno_cppu uno_salhelpergcc3 uno_sal)
target_link_options(lo_uno INTERFACE -Wl,-rpath,${LO_PROGRAM_DIR})
add_library(LibreOffice::Uno ALIAS lo_uno)
