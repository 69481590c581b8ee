#pragma once

// Byte layouts of the game's two reference files.
namespace UnitCatalogLayout {
inline constexpr int kHeaderSize = 16;
inline constexpr int kEntrySize = 138;
inline constexpr int kEntryCount = 2000;
inline constexpr int kFileSize = kHeaderSize + kEntrySize * kEntryCount;
static_assert(kFileSize == 276016);

inline constexpr int kName = 0;
inline constexpr int kNameWidth = 24;
inline constexpr int kCategory = 25;
inline constexpr int kPrice = 114;  // signed 32-bit, not 4-aligned
inline constexpr int kLoadingCapacity = 118;
inline constexpr int kBoardingCapacity = 120;

constexpr int entryOffset(int index) { return kHeaderSize + kEntrySize * index; }
}  // namespace UnitCatalogLayout

namespace ProductionKindLayout {
inline constexpr int kHeaderSize = 16;
inline constexpr int kEntrySize = 28;
inline constexpr int kEntryCount = 32;
inline constexpr int kFileSize = kHeaderSize + kEntrySize * kEntryCount;
static_assert(kFileSize == 912);

inline constexpr int kName = 4;
inline constexpr int kNameWidth = 24;

constexpr int entryOffset(int kind) { return kHeaderSize + kEntrySize * kind; }
}  // namespace ProductionKindLayout
