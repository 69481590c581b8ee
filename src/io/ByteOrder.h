#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

// Little-endian fields of the game's files, assembled from single bytes so
// that no unaligned load or pointer cast is needed.
namespace ByteOrder {

inline std::uint8_t readU8(QByteArrayView bytes, qsizetype offset) {
  return static_cast<std::uint8_t>(bytes[offset]);
}

inline std::uint16_t readU16(QByteArrayView bytes, qsizetype offset) {
  return static_cast<std::uint16_t>(readU8(bytes, offset) | (readU8(bytes, offset + 1) << 8));
}

inline std::int32_t readI32(QByteArrayView bytes, qsizetype offset) {
  const std::uint32_t u = std::uint32_t(readU8(bytes, offset)) |
                          (std::uint32_t(readU8(bytes, offset + 1)) << 8) |
                          (std::uint32_t(readU8(bytes, offset + 2)) << 16) |
                          (std::uint32_t(readU8(bytes, offset + 3)) << 24);
  return static_cast<std::int32_t>(u);
}

inline void writeU8(QByteArray& bytes, qsizetype offset, std::uint8_t value) {
  bytes[offset] = static_cast<char>(value);
}

inline void writeU16(QByteArray& bytes, qsizetype offset, std::uint16_t value) {
  writeU8(bytes, offset, static_cast<std::uint8_t>(value & 0xFF));
  writeU8(bytes, offset + 1, static_cast<std::uint8_t>(value >> 8));
}

inline void writeI32(QByteArray& bytes, qsizetype offset, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) writeU8(bytes, offset + i, static_cast<std::uint8_t>(u >> (8 * i)));
}

// A fixed-width text field: its bytes up to the first NUL, at most `width`.
inline QByteArray readText(QByteArrayView bytes, qsizetype offset, qsizetype width) {
  const QByteArrayView field = bytes.sliced(offset, width);
  const qsizetype nul = field.indexOf('\0');
  return (nul < 0 ? field : field.first(nul)).toByteArray();
}

// Stores at most `width` bytes of the text and fills the rest with zeros.
inline void writeText(QByteArray& bytes, qsizetype offset, qsizetype width, QByteArrayView text) {
  const qsizetype n = qMin(width, text.size());
  for (qsizetype i = 0; i < width; ++i) bytes[offset + i] = i < n ? text[i] : '\0';
}

}  // namespace ByteOrder
