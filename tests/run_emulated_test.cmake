# Runs a Qt test through the cross build's emulator (Wine). Qt Test under
# Wine shows nothing on a pipe, so the log goes to a file that is printed.
#   cmake -DEMULATOR=... -DTEST=... -DLOG=... -P run_emulated_test.cmake
file(REMOVE ${LOG})
execute_process(COMMAND ${EMULATOR} ${TEST} -o ${LOG},txt RESULT_VARIABLE status)
if(EXISTS ${LOG})
  file(READ ${LOG} log)
  message("${log}")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEST} ended with ${status}")
endif()
