# cmake --install into a scratch prefix, then checks the files the desktop entry names.
# Needs BUILD_DIR, SCRATCH and APP_ID.
include(${CMAKE_CURRENT_LIST_DIR}/installed_files.cmake)

file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${SCRATCH}/usr/local
                RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()
check_installed_files(${SCRATCH}/usr/local)
file(REMOVE_RECURSE ${SCRATCH})
