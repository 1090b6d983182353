# Builds the .deb with CPack, unpacks it into a scratch root with dpkg -x, then checks the
# files the desktop entry names and the package's dependencies.
# Needs BUILD_DIR, SCRATCH and APP_ID.
include(${CMAKE_CURRENT_LIST_DIR}/installed_files.cmake)

foreach(tool dpkg-deb dpkg-shlibdeps file)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    message("SKIPPED: ${tool} is missing; it comes with dpkg-dev or file, which make deps installs")
    return()
  endif()
endforeach()

file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND cpack --config ${BUILD_DIR}/CPackConfig.cmake -B ${SCRATCH}
                RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(failed)
  message(FATAL_ERROR "cpack failed:\n${log}")
endif()
file(GLOB debs ${SCRATCH}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one .deb, found: ${debs}")
endif()

execute_process(COMMAND dpkg-deb -x ${debs} ${SCRATCH}/root RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "dpkg -x failed")
endif()
check_installed_files(${SCRATCH}/root/usr)

execute_process(COMMAND dpkg-deb --field ${debs} Package Depends OUTPUT_VARIABLE fields)
message(STATUS "${fields}")
foreach(expected "Package: apparent-dip"
                 "fonts-arphic-gbsn00lp | fonts-noto-cjk"
                 # Found by shlibdeps from the program's own libraries.
                 "libqt6widgets6" "libc6")
  string(FIND "${fields}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package's fields lack '${expected}'")
  endif()
endforeach()

# Everything the package holds lies under /usr.
execute_process(COMMAND dpkg-deb --contents ${debs} OUTPUT_VARIABLE contents)
string(REGEX MATCHALL "\\./[^\n]*" paths "${contents}")
foreach(path IN LISTS paths)
  if(NOT path MATCHES "^\\./(usr/.*)?$")
    message(FATAL_ERROR "the package installs ${path} outside /usr")
  endif()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
