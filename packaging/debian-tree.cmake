# Run by CPack on the package's tree after the installation and before it is
# packed: turns what `cmake --install` puts there into the forms a Debian
# package carries. The programs lose their symbols, the licence becomes the
# machine-readable copyright file, the changelog gets its Debian form beside
# it, and the manual pages are compressed.
include(${CPACK_TREVOK_SOURCE_DIR}/cmake/Changelog.cmake)

set(usr ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${usr}/share/doc/${CPACK_PACKAGE_NAME})
set(maintainer ${CPACK_PACKAGE_CONTACT})

function(gzipBest file)
  execute_process(COMMAND gzip -9nf ${file} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# Stripped as Debian's own packaging tools do, down to the compiler's notes.
file(GLOB programs ${usr}/bin/*)
foreach(program IN LISTS programs)
  execute_process(COMMAND strip --remove-section=.comment --remove-section=.note ${program}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# copyright: the header the Debian format asks for, then the licence, each
# line indented by one space and an empty line written as " .".
file(READ ${doc}/LICENSE licence)
string(STRIP "${licence}" licence)
string(REGEX REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REGEX REPLACE "\n" "\n " licence "${licence}")
file(WRITE ${doc}/copyright
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: Trevok\n"
  "Upstream-Contact: ${maintainer}\n"
  "\n"
  "Files: *\n"
  "Copyright: 2026 Ombrine\n"
  "License: Expat\n"
  " ${licence}\n")
file(REMOVE ${doc}/LICENSE)

# changelog.gz: every release of CHANGELOG.md, newest first, its items as
# "  * " entries wrapped to 80 columns.
function(debianEntry version out)
  trevok_changelog_release(${doc}/CHANGELOG.md ${version} date items)
  execute_process(COMMAND date -R -u -d "${date} 00:00 UTC" OUTPUT_VARIABLE stamp
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE ";" "<semicolon>" items "${items}")
  string(REPLACE "\n" ";" items "${items}")
  set(entry "${CPACK_PACKAGE_NAME} (${version}) unstable; urgency=medium\n\n")
  foreach(item IN LISTS items)
    string(REPLACE " " ";" words "${item}")
    set(line "  *")
    foreach(word IN LISTS words)
      string(LENGTH "${line}" current)
      string(LENGTH "${line} ${word}" longer)
      if(longer GREATER 80 AND current GREATER 4)
        string(APPEND entry "${line}\n")
        set(line "   ")
      endif()
      string(APPEND line " ${word}")
    endforeach()
    string(APPEND entry "${line}\n")
  endforeach()
  string(REPLACE "<semicolon>" ";" entry "${entry}")
  string(APPEND entry "\n -- ${maintainer}  ${stamp}\n")
  set(${out} "${entry}" PARENT_SCOPE)
endfunction()

trevok_changelog_versions(${doc}/CHANGELOG.md versions)
set(changelog "")
foreach(version IN LISTS versions)
  debianEntry(${version} entry)
  if(changelog)
    string(APPEND changelog "\n")
  endif()
  string(APPEND changelog "${entry}")
endforeach()
file(WRITE ${doc}/changelog "${changelog}")
gzipBest(${doc}/changelog)

file(GLOB_RECURSE pages ${usr}/share/man/*)
foreach(page IN LISTS pages)
  if(NOT page MATCHES "\\.gz$")
    gzipBest(${page})
  endif()
endforeach()
