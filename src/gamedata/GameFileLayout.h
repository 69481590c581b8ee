#pragma once

// Byte layouts of the game's two reference files.

// One entry of the unit catalogue; only these fields are read.
namespace UnitCatalogEntry {
inline constexpr int kSize = 138;
inline constexpr int kName = 0;
inline constexpr int kNameWidth = 24;
inline constexpr int kCategory = 25;
inline constexpr int kPrice = 114;  // signed 32-bit, not 4-aligned
inline constexpr int kLoadingCapacity = 118;
inline constexpr int kBoardingCapacity = 120;
}  // namespace UnitCatalogEntry

namespace UnitCatalogLayout {
inline constexpr int kHeaderSize = 16;
inline constexpr int kEntryCount = 2000;
inline constexpr int kFileSize = kHeaderSize + UnitCatalogEntry::kSize * kEntryCount;
static_assert(kFileSize == 276016);

constexpr int entryOffset(int index) { return kHeaderSize + UnitCatalogEntry::kSize * index; }
}  // namespace UnitCatalogLayout

// One entry of the production-kind table; only the name is read.
namespace ProductionKindEntry {
inline constexpr int kSize = 28;
inline constexpr int kName = 4;
inline constexpr int kNameWidth = 24;
}  // namespace ProductionKindEntry

namespace ProductionKindLayout {
inline constexpr int kHeaderSize = 16;
inline constexpr int kEntryCount = 32;
inline constexpr int kFileSize = kHeaderSize + ProductionKindEntry::kSize * kEntryCount;
static_assert(kFileSize == 912);

constexpr int entryOffset(int kind) { return kHeaderSize + ProductionKindEntry::kSize * kind; }
}  // namespace ProductionKindLayout
