#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <QString>
#include <memory>

#include "text/CodePage932.h"

namespace CodePage932 {
namespace {

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// ICU's "windows-31j" is the code page 932 table with 0x5C as backslash and
// the NEC and IBM rows; callbacks stop on any error so nothing is replaced
// silently.
Converter openConverter() {
  UErrorCode status = U_ZERO_ERROR;
  Converter conv(ucnv_open("windows-31j", &status));
  if (U_FAILURE(status)) return nullptr;
  ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  ucnv_setFromUCallBack(conv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  if (U_FAILURE(status)) return nullptr;
  return conv;
}

UConverter* converter() {
  // The program is single-threaded; one converter serves every call.
  static Converter conv = openConverter();
  Q_ASSERT(conv);
  return conv.get();
}

}  // namespace

QString decodeCharacter(QByteArrayView bytes) {
  UConverter* conv = converter();
  ucnv_resetToUnicode(conv);
  UChar out[4];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n =
      ucnv_toUChars(conv, out, 4, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status) || n <= 0) return {};
  return QString(reinterpret_cast<const QChar*>(out), n);
}

std::optional<QByteArray> encode(QStringView text) {
  UConverter* conv = converter();
  ucnv_resetFromUnicode(conv);
  QByteArray out(text.size() * 2 + 8, Qt::Uninitialized);
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n = ucnv_fromUChars(conv, out.data(), static_cast<int32_t>(out.size()),
                                    reinterpret_cast<const UChar*>(text.utf16()),
                                    static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  out.truncate(n);
  return out;
}

}  // namespace CodePage932
