# Runs a Qt test through the cross build's emulator (Wine). Qt Test under
# Wine shows nothing on a pipe, so the log goes to a file that is printed.
#   cmake -DEMULATOR=... -DTEST=... -DLOG=... -DTIMEOUT=... -P run_emulated_test.cmake
# Wine now and then keeps a finished process from ending: a log that is
# complete and counts no failure then passes once TIMEOUT is up.
file(REMOVE ${LOG})
execute_process(COMMAND ${EMULATOR} ${TEST} -o ${LOG},txt RESULT_VARIABLE status
                TIMEOUT ${TIMEOUT})
set(log "")
if(EXISTS ${LOG})
  file(READ ${LOG} log)
  message("${log}")
endif()
if(status EQUAL 0)
  return()
endif()
if(NOT status MATCHES "^[0-9-]+$" AND log MATCHES "Totals: [0-9]+ passed, 0 failed"
   AND log MATCHES "Finished testing")
  message("${TEST} finished, but Wine did not end its process within ${TIMEOUT} s")
  return()
endif()
message(FATAL_ERROR "${TEST} ended with ${status}")
