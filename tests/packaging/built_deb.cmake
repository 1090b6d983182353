# built_deb(<var>): sets <var> to the .deb that deb_package_builds left in DEB_DIR, or to
# nothing when it built none because its tools are missing.
# unpack_deb(<deb> <root>): extracts the package's files under <root>, as dpkg would.

function(built_deb out)
  file(GLOB debs ${DEB_DIR}/*.deb)
  set(${out} "${debs}" PARENT_SCOPE)
endfunction()

function(unpack_deb deb root)
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  execute_process(COMMAND dpkg-deb -x ${deb} ${root} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "dpkg-deb -x ${deb} failed")
  endif()
endfunction()
