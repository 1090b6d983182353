# What the Windows cross-build takes from Debian's host packages: CLI11's headers,
# copied so that no other host header joins the include path, and GoogleTest built from
# Debian's source package with the cross compiler.
set(cli11_headers ${CMAKE_BINARY_DIR}/third_party/cli11)
file(COPY /usr/include/CLI DESTINATION ${cli11_headers})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${cli11_headers})

if(APPARENT_DIP_BUILD_TESTS OR APPARENT_DIP_BUILD_BENCH)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/third_party/googletest EXCLUDE_FROM_ALL)
  set(GTest_FOUND TRUE)
endif()
