# -o: the table lands in the named file, standard output stays empty and no temporary
# file is left beside it; an output that is the input, under another name, is refused
# and the input is left as it was.
#   PROGRAM  the executable   TABLE  a table   EXPECTED  its expected output   WORK  a folder
#   EMULATOR  what runs PROGRAM when it is built for another system (wine)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/sub")
file(COPY "${TABLE}" DESTINATION "${WORK}")
get_filename_component(name "${TABLE}" NAME)
set(env ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY LANG=C ${EMULATOR})

execute_process(COMMAND ${env} "${PROGRAM}" batch --section 60 "${WORK}/${name}" -o "${WORK}/out.csv"
                OUTPUT_VARIABLE stdout RESULT_VARIABLE status)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/out.csv" "${EXPECTED}" RESULT_VARIABLE differs)
file(GLOB left "${WORK}/.*")
if(NOT status EQUAL 1 OR NOT stdout STREQUAL "" OR differs OR left)
  message(FATAL_ERROR "-o out.csv: status ${status}, standard output \"${stdout}\", differs ${differs}, left ${left}")
endif()

execute_process(COMMAND ${env} "${PROGRAM}" batch --section 60 "${WORK}/${name}" -o "${WORK}/sub/../${name}"
                ERROR_VARIABLE stderr RESULT_VARIABLE status)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/${name}" "${TABLE}" RESULT_VARIABLE changed)
file(GLOB left "${WORK}/.*")
if(NOT status EQUAL 2 OR changed OR left OR NOT stderr MATCHES "input")
  message(FATAL_ERROR "-o the input: status ${status}, changed ${changed}, left ${left}, said ${stderr}")
endif()
