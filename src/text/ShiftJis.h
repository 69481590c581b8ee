#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

// The program's one Shift-JIS (code page 932) codec. The core keeps names as
// the bytes a file holds; text becomes a QString only at the window's edge.
namespace ShiftJis {

// Decodes for display. Never drops a byte: an invalid byte, an unmapped
// double-byte pair or a lead byte cut off at the end shows as U+FFFD.
QString decode(QByteArrayView bytes);

// One character as decode() shows it, with the bytes it stands for: a
// double-byte pair, a single byte, or one byte that is not valid Shift-JIS.
struct Character {
  QString shown;
  QByteArrayView bytes;
};
// The characters of `bytes` in order; their bytes together are `bytes`.
QList<Character> characters(QByteArrayView bytes);

// The longest start of `bytes` of at most `width` bytes that does not cut a
// character in two.
QByteArrayView cutToWidth(QByteArrayView bytes, qsizetype width);

// Maps the forms Linux input methods produce, which code page 932 lacks, to
// their code page 932 twins (U+301C to U+FF5E and so on).
QString normalizeTyped(const QString& text);

// Encodes typed text after normalizeTyped; nothing when code page 932 cannot
// hold every character.
std::optional<QByteArray> encode(const QString& text);

// The number of bytes encode() would give, or -1 when the text cannot be held.
qsizetype byteLength(const QString& text);

}  // namespace ShiftJis
