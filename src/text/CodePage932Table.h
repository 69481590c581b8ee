#pragma once

#include <cstddef>
#include <cstdint>

// The code page 932 table of the builds without ICU (WebAssembly), written
// at the build from ICU's "windows-31j" by tools/cp932-table, which checks
// it against ICU for every input it covers.
namespace CodePage932Table {

inline constexpr char16_t kNone = 0xFFFF;  // maps to nothing

// The character of each single byte.
extern const char16_t kSingle[256];
// For each byte, its row in kPairs when it is a lead byte, else -1.
extern const std::int16_t kLeadRow[256];
// 256 entries a lead byte: the character of the lead byte with each trail byte.
extern const char16_t kPairs[];

// One code unit and its bytes: one byte below 0x100, else lead << 8 | trail,
// or kNoBytes for the characters that ICU leaves out (the soft hyphen and
// other default-ignorable ones).
inline constexpr std::uint16_t kNoBytes = 0xFFFF;
struct Encoding {
  char16_t unit;
  std::uint16_t bytes;
};
// Sorted by unit.
extern const Encoding kEncodings[];
extern const std::size_t kEncodingCount;

}  // namespace CodePage932Table
