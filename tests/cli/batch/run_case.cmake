# Runs `apparent-dip batch` on one table, with no display, and checks its output byte for
# byte against the expected table, its exit status and what it says on standard error.
#   PROGRAM   the executable          ARGS    its arguments after `batch`, ^^-separated
#   INPUT     file for standard input (optional)
#   EXPECTED  the expected output     EXIT    the expected exit status
#   STDERR    a regular expression standard error must match ("^$" for silence)
#   LANGUAGE  the LANG to run under (C when not given)
#   EMULATOR  what runs PROGRAM when it is built for another system (wine)
#   NAME, OUT_DIR  where the output is kept: OUT_DIR/batch_NAME.out
string(REPLACE "^^" ";" args "${ARGS}")
if(NOT LANGUAGE)
  set(LANGUAGE C)
endif()
set(actual "${OUT_DIR}/batch_${NAME}.out")
set(input_option)
if(INPUT)
  set(input_option INPUT_FILE "${INPUT}")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=LC_ALL
          --unset=LC_MESSAGES LANG=${LANGUAGE} ${EMULATOR} "${PROGRAM}" batch ${args}
  ${input_option}
  OUTPUT_FILE "${actual}"
  ERROR_VARIABLE stderr
  RESULT_VARIABLE status)
set(failed FALSE)
if(NOT status STREQUAL EXIT)
  message(SEND_ERROR "exit status ${status}, expected ${EXIT}")
  set(failed TRUE)
endif()
if(NOT stderr MATCHES "${STDERR}")
  message(SEND_ERROR "standard error does not match ${STDERR}")
  set(failed TRUE)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${actual}" "${EXPECTED}" RESULT_VARIABLE differs)
if(differs)
  file(READ "${actual}" got)
  file(READ "${EXPECTED}" want)
  message(SEND_ERROR "output differs from ${EXPECTED}\n--- got:\n${got}\n--- expected:\n${want}")
  set(failed TRUE)
endif()
if(failed)
  message(FATAL_ERROR "standard error was:\n${stderr}")
endif()
