# Builds the .deb with CPack into DEB_DIR, for the tests that look inside it.
# Needs BUILD_DIR and DEB_DIR.
foreach(tool dpkg-deb dpkg-shlibdeps file)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    message("SKIPPED: ${tool} is missing; it comes with dpkg-dev or file, which make deps installs")
    return()
  endif()
endforeach()

file(REMOVE_RECURSE ${DEB_DIR})
execute_process(COMMAND cpack --config ${BUILD_DIR}/CPackConfig.cmake -B ${DEB_DIR}
                RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(failed)
  message(FATAL_ERROR "cpack failed:\n${log}")
endif()
file(GLOB debs ${DEB_DIR}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one .deb, found: ${debs}")
endif()
message(STATUS "built ${debs}")
