#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <optional>

// The system's table for code page 932, one file a platform: ICU's
// "windows-31j" on Linux, the Windows code page itself there. Both refuse
// what they cannot map; ShiftJis levels the few places where they differ.
namespace CodePage932 {

// The character of one or two bytes; empty when they map to nothing.
QString decodeCharacter(QByteArrayView bytes);

// The bytes of `text`; nothing when a character has none.
std::optional<QByteArray> encode(QStringView text);

}  // namespace CodePage932
