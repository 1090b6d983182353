# The project's one version shows everywhere the .deb that deb_package_builds made
# states one: its control file, its changelog's top entry, its AppStream release and what
# its program says to --version.
# Needs DEB_DIR, SCRATCH, APP_ID and VERSION.
include(${CMAKE_CURRENT_LIST_DIR}/built_deb.cmake)

built_deb(deb)
if(NOT deb)
  message("SKIPPED: no package was built; deb_package_builds says why")
  return()
endif()
unpack_deb(${deb} ${SCRATCH}/root)
set(doc ${SCRATCH}/root/usr/share/doc/apparent-dip)

execute_process(COMMAND dpkg-deb --field ${deb} Version OUTPUT_VARIABLE control
                OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND gzip -dc ${doc}/changelog.gz OUTPUT_VARIABLE changelog
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read ${doc}/changelog.gz")
endif()
string(REGEX MATCH "^apparent-dip \\(([^)]*)\\)" found "${changelog}")
set(changelog "${CMAKE_MATCH_1}")
file(READ ${SCRATCH}/root/usr/share/metainfo/${APP_ID}.metainfo.xml metainfo)
# The newest release comes first.
string(REGEX MATCH "<release version=\"([^\"]*)\"" found "${metainfo}")
set(metainfo "${CMAKE_MATCH_1}")

# --version answers before any window is tried, so it needs no display.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
          --unset=QT_QPA_PLATFORM ${SCRATCH}/root/usr/bin/apparent-dip --version
  OUTPUT_VARIABLE program ERROR_VARIABLE program_errors RESULT_VARIABLE failed TIMEOUT 30)
if(failed)
  message(FATAL_ERROR "the package's apparent-dip --version failed (${failed}): ${program_errors}")
endif()
string(REGEX REPLACE "^apparent-dip ([^\n]*)\n$" "\\1" program "${program}")

foreach(place control changelog metainfo program)
  message(STATUS "${place}: '${${place}}'")
  if(NOT "${${place}}" STREQUAL VERSION)
    message(FATAL_ERROR "the package's ${place} says '${${place}}', the project ${VERSION}")
  endif()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
