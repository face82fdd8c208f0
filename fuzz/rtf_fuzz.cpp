// RTF documents: any bytes read as plain text and as formatting runs, which
// agree on the text and on refusing a document; the paragraphs cover the
// text in order, and the headings come from them.

#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "shared/rtf_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = korvane::fuzz::as_text(data, size);
  const korvane::Result<std::string> plain = korvane::rtf_plain_text(bytes);
  const korvane::Result<korvane::RtfDocument> doc = korvane::rtf_document(bytes);
  korvane::fuzz::expect(plain.has_value() == doc.has_value(), "both readings accept or refuse");
  if (!doc) return 0;
  std::string joined;
  for (const korvane::RtfRun& run : doc->runs) {
    korvane::fuzz::expect(!run.text.empty(), "no empty run");
    korvane::fuzz::expect(run.format.half_points > 0, "a font size above 0");
    joined += run.text;
  }
  korvane::fuzz::expect(joined == *plain, "the runs hold the plain text");
  korvane::fuzz::expect(!doc->paragraphs.empty(), "a document has a paragraph");
  size_t end = 0;
  size_t headed = 0;
  for (const korvane::RtfParagraph& paragraph : doc->paragraphs) {
    korvane::fuzz::expect(paragraph.end >= end && paragraph.end <= joined.size(),
                          "paragraphs end in order inside the text");
    end = paragraph.end;
    if (paragraph.format.heading_level > 0) ++headed;
  }
  korvane::fuzz::expect(end == joined.size(), "the paragraphs cover the text");
  for (const korvane::RtfHeading& heading : korvane::rtf_headings(*doc)) {
    korvane::fuzz::expect(heading.level >= 1 && heading.level <= 9 && !heading.text.empty(),
                          "a heading has a level and a text");
  }
  korvane::fuzz::expect(korvane::rtf_headings(*doc).size() <= headed,
                        "no more headings than heading paragraphs");
  return 0;
}
