// RTF documents: any bytes give their plain text or a refusal; a document is
// only read when it looks like one, and its text is read again the same when
// it stands in a document of its own.

#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "shared/rtf_text.h"

namespace {

// `text` as the body of a document: the characters RTF gives a meaning
// escaped, line feeds as \par, tabs as \tab.
std::string as_document(const std::string& text) {
  std::string out = "{\\rtf1 ";
  for (char c : text) {
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\par ";
    } else if (c == '\t') {
      out += "\\tab ";
    } else if (c == '\r') {
      out += "\\u13?";
    } else {
      out += c;
    }
  }
  return out + "}";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = korvane::fuzz::as_text(data, size);
  korvane::Result<std::string> text = korvane::rtf_plain_text(bytes);
  if (!text) {
    korvane::fuzz::expect(text.error().code == korvane::ErrorCode::kBadFormat,
                          "a refused document is kBadFormat");
    return 0;
  }
  korvane::fuzz::expect(korvane::looks_like_rtf(bytes), "only a document that looks like RTF reads");
  // Plain ASCII text written back into a document reads as it stands.
  bool ascii = true;
  for (unsigned char c : *text) ascii = ascii && c < 0x80 && c != 0;
  if (ascii) {
    korvane::Result<std::string> again = korvane::rtf_plain_text(as_document(*text));
    korvane::fuzz::expect(again.has_value() && *again == *text,
                          "plain text in a document of its own reads back");
  }
  return 0;
}
