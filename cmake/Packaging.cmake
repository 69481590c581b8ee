# What an installation holds beside the programs (the AppStream metainfo,
# the licence, the changelog), and the Debian package that scripts/package
# makes of it with CPack.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake)

set(changelog ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})

# The metainfo lists every release of the changelog, newest first; this
# version must be one of them.
trevok_changelog_versions(${changelog} versions)
if(NOT PROJECT_VERSION IN_LIST versions)
  message(FATAL_ERROR "CHANGELOG.md has no entry \"## [${PROJECT_VERSION}] - YYYY-MM-DD\"")
endif()
set(TREVOK_RELEASES "")
foreach(version IN LISTS versions)
  trevok_changelog_release(${changelog} ${version} date items)
  string(REPLACE "&" "&amp;" items "${items}")
  string(REPLACE "<" "&lt;" items "${items}")
  string(REPLACE ">" "&gt;" items "${items}")
  string(REGEX REPLACE "([^\n]+)" "          <li>\\1</li>" items "${items}")
  string(APPEND TREVOK_RELEASES
    "    <release version=\"${version}\" date=\"${date}\">\n"
    "      <description>\n        <ul>\n${items}\n        </ul>\n      </description>\n"
    "    </release>\n")
endforeach()
set(metainfo ${PROJECT_BINARY_DIR}/org.ombrine.Trevok.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/packaging/org.ombrine.Trevok.metainfo.xml.in ${metainfo} @ONLY)

if(NOT WIN32)  # the Windows folder: cmake/WindowsStage.cmake
  install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${changelog}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/trevok)
  # The players' guide in Japanese, with the pictures it shows one folder up,
  # where its link finds it as in the source tree.
  install(FILES ${PROJECT_SOURCE_DIR}/docs/ja/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/trevok/ja)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/screenshot.png ${PROJECT_SOURCE_DIR}/docs/screenshot-windows.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/trevok)
endif()

# The Debian package: scripts/package runs cpack in a Release build.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trevok)
set(CPACK_PACKAGE_VENDOR Ombrine)
set(CPACK_PACKAGE_CONTACT "Ombrine <trevok@ombrine.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": that section holds games themselves, installed in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, not linked: Qt's Japanese texts and a font with
# Japanese glyphs. The icons are PNGs rendered at the build.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-ipafont-gothic | fonts-noto-cjk")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the corps files of the war game Zentrova")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Trevok opens a corps file (.prm) of the war game Zentrova, lists its
templates and units, and copies, duplicates, deletes, renames and imports
them, with the unit information of the game's catalogue beside them. It
saves the file back in the game's own byte layout without ever leaving a
half-written file, and keeps the previous one as a .bak copy. The companion
program trevok-cli works on corps files without a window: it shows, checks
and compares them, exports them to JSON and builds them back, and copies
records between them under the editor's rules, for scripts as well. The
interface is in Japanese; the game itself is not included. A guide for
players in Japanese is installed as /usr/share/doc/trevok/ja/README.md.

Trevok はウォーゲーム Zentrova の軍団ファイル (.prm) を開き、ひな型と
部隊の一覧を表示して、コピー、複製、削除、名前の変更、インポートを行う
エディタです。ファイルはゲームと同じバイト配置で安全に保存され、以前の
ファイルは .bak として残ります。付属の trevok-cli はウィンドウなしで
軍団ファイルを表示、検査、比較し、JSON への書き出しと組み立て、エディタと
同じ規則でのレコードの写しを行います。画面は日本語です。ゲーム本体は
含まれません。日本語の利用ガイドは /usr/share/doc/trevok/ja/README.md に
あります。")
# The programs are stripped, and the Debian forms of the licence, the
# changelog and the manual pages made, in the package's own tree just before
# it is packed.
set(CPACK_TREVOK_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/debian-tree.cmake)
include(CPack)
