# Installs the build into PREFIX and checks that the program, its desktop
# entry, its icons and its metainfo are where desktops look for them, and
# the licence, the changelog and the Japanese guide beside the documentation,
# and the manual pages in English and Japanese.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P check_install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

foreach(path
    bin/trevok
    share/applications/org.ombrine.Trevok.desktop
    share/mime/packages/org.ombrine.Trevok.xml
    share/icons/hicolor/scalable/apps/trevok.svg
    share/icons/hicolor/48x48/apps/trevok.png
    share/metainfo/org.ombrine.Trevok.metainfo.xml
    share/doc/trevok/LICENSE
    share/doc/trevok/CHANGELOG.md
    share/doc/trevok/ja/README.md
    share/doc/trevok/screenshot.png
    share/doc/trevok/screenshot-windows.png
    share/man/man1/trevok.1
    share/man/man1/trevok-cli.1
    share/man/ja/man1/trevok.1
    share/man/ja/man1/trevok-cli.1)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

# The PNG's header: width and height are the big-endian words at 16 and 20.
file(READ ${PREFIX}/share/icons/hicolor/48x48/apps/trevok.png header LIMIT 24 HEX)
string(SUBSTRING "${header}" 32 16 size)
if(NOT size STREQUAL "0000003000000030")
  message(FATAL_ERROR "the 48x48 icon is not 48 x 48 pixels: ${size}")
endif()
