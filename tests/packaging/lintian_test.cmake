# Runs lintian on the .deb that deb_package_builds made and fails on any error or warning
# tag; info and pedantic tags pass. Needs DEB_DIR.
include(${CMAKE_CURRENT_LIST_DIR}/built_deb.cmake)

find_program(lintian lintian)
if(NOT lintian)
  message("SKIPPED: lintian is missing; install lintian (make deps does)")
  return()
endif()
built_deb(deb)
if(NOT deb)
  message("SKIPPED: no package was built; deb_package_builds says why")
  return()
endif()

# Containers and CI often run as root, which lintian only frowns upon.
execute_process(COMMAND ${lintian} --allow-root --fail-on error,warning ${deb}
                RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(failed OR out MATCHES "(^|\n)[EW]: ")
  message(FATAL_ERROR "lintian does not accept ${deb}")
endif()
