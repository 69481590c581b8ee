# Builds a MIME database from the corps file type alone, as the package's
# trigger does on the system's, and checks that *.prm files get the type.
#   cmake -DSOURCE=<the definition> -DSCRATCH=<folder> -P check_mime.cmake
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/mime/packages)
configure_file(${SOURCE} ${SCRATCH}/mime/packages/org.ombrine.Trevok.xml COPYONLY)
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_DIRS=${SCRATCH} XDG_DATA_HOME=${SCRATCH}
                        update-mime-database ${SCRATCH}/mime RESULT_VARIABLE result
                ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR errors)
  message(FATAL_ERROR "update-mime-database: ${result} ${errors}")
endif()
file(READ ${SCRATCH}/mime/globs2 globs)
if(NOT globs MATCHES "application/x-zentrova-corps:\\*\\.prm")
  message(FATAL_ERROR "*.prm is not a corps file:\n${globs}")
endif()
file(READ ${SCRATCH}/mime/application/x-zentrova-corps.xml type)
if(NOT type MATCHES "<comment xml:lang=\"ja\">軍団ファイル</comment>")
  message(FATAL_ERROR "no Japanese name:\n${type}")
endif()
