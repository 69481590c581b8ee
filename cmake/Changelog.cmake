# Reads CHANGELOG.md, written in the Keep a Changelog style: one section per
# release, headed "## [VERSION] - YYYY-MM-DD", whose items are lines that
# start with "- ". An "## [Unreleased]" section has no date and is skipped.

# trevok_changelog_versions(FILE OUT): the released versions, newest first.
function(trevok_changelog_versions file out)
  file(READ ${file} text)
  string(REGEX MATCHALL "\n## \\[[^]\n]+\\] - [0-9]+-[0-9]+-[0-9]+" headings "${text}")
  set(versions)
  foreach(heading IN LISTS headings)
    string(REGEX REPLACE "\n## \\[([^]]+)\\].*" "\\1" version "${heading}")
    list(APPEND versions ${version})
  endforeach()
  set(${out} ${versions} PARENT_SCOPE)
endfunction()

# trevok_changelog_release(FILE VERSION OUT_DATE OUT_ITEMS): the date of a
# release and its items, one a line without the leading "- ". Stops with an
# error when the changelog has no such release, so that a version is never
# packaged without its entry.
function(trevok_changelog_release file version out_date out_items)
  file(READ ${file} text)
  string(FIND "${text}" "\n## [${version}] - " start)
  if(start EQUAL -1)
    message(FATAL_ERROR "${file} has no entry \"## [${version}] - YYYY-MM-DD\"")
  endif()
  string(LENGTH "\n## [${version}] - " heading_length)
  math(EXPR start "${start} + ${heading_length}")
  string(SUBSTRING "${text}" ${start} -1 section)
  string(FIND "${section}" "\n## [" end)
  string(SUBSTRING "${section}" 0 ${end} section)

  string(SUBSTRING "${section}" 0 10 date)
  # The items stay one string, one a line: an item may hold a semicolon,
  # which a CMake list would split at. An item continued on indented lines
  # becomes one line; headings and blank lines go.
  string(REGEX REPLACE "\n[ \t]+" " " items "${section}")
  string(REGEX REPLACE "(^|\n)[^-\n][^\n]*" "" items "${items}")
  string(REGEX REPLACE "(^|\n)- " "\\1" items "${items}")
  string(REGEX REPLACE "\n\n+" "\n" items "${items}")
  string(STRIP "${items}" items)
  set(${out_date} ${date} PARENT_SCOPE)
  set(${out_items} "${items}" PARENT_SCOPE)
endfunction()
