# Reads a changelog with an unreleased section, two releases, headings,
# an item continued on an indented line and an item with a semicolon.
#   cmake -DSCRATCH=... -P check_changelog.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/Changelog.cmake)

set(file ${SCRATCH}/CHANGELOG.md)
file(WRITE ${file} "# Changelog

Some words about the format.

## [Unreleased]

- Not released yet.

## [1.1.0] - 2027-02-03

### Added

- A new thing, described on
  two lines.

### Fixed

- One fix; and its second half.

## [1.0.0] - 2026-12-18

- The first release.

[1.1.0]: a link that is no item
")

function(expect what actual expected)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${what}: got \"${actual}\", expected \"${expected}\"")
  endif()
endfunction()

trevok_changelog_versions(${file} versions)
expect("versions" "${versions}" "1.1.0;1.0.0")

trevok_changelog_release(${file} 1.1.0 date items)
expect("date of 1.1.0" "${date}" "2027-02-03")
expect("items of 1.1.0" "${items}" "A new thing, described on two lines.\nOne fix; and its second half.")

trevok_changelog_release(${file} 1.0.0 date items)
expect("date of 1.0.0" "${date}" "2026-12-18")
expect("items of 1.0.0" "${items}" "The first release.")
