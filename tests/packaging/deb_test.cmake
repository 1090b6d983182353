# Unpacks the .deb that deb_package_builds made into a scratch root with dpkg -x, then
# checks the files the desktop entry names and the package's dependencies.
# Needs DEB_DIR, SCRATCH and APP_ID.
include(${CMAKE_CURRENT_LIST_DIR}/installed_files.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/built_deb.cmake)

built_deb(debs)
if(NOT debs)
  message("SKIPPED: no package was built; deb_package_builds says why")
  return()
endif()
unpack_deb(${debs} ${SCRATCH}/root)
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
