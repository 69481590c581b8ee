#include <windows.h>

#include <QString>

#include "text/CodePage932.h"

namespace CodePage932 {

constexpr UINT kCodePage = 932;

QString decodeCharacter(QByteArrayView bytes) {
  wchar_t out[4];
  const int n = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(),
                                    static_cast<int>(bytes.size()), out, 4);
  if (n <= 0) return {};
  return QString::fromWCharArray(out, n);
}

std::optional<QByteArray> encode(QStringView text) {
  if (text.isEmpty()) return QByteArray();
  const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
  const int size = static_cast<int>(text.size());
  QByteArray out(size * 2, Qt::Uninitialized);
  // Without best fit a character the table lacks becomes the default
  // character, and the flag tells; an unpaired surrogate does the same.
  BOOL usedDefault = FALSE;
  const int n = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide, size, out.data(),
                                    static_cast<int>(out.size()), nullptr, &usedDefault);
  if (n <= 0 || usedDefault) return std::nullopt;
  out.truncate(n);
  return out;
}

}  // namespace CodePage932
