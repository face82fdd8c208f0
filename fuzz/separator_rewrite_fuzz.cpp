// Separators rewritten as commas: only separators change (a semicolon
// rewrite changes every ";" and nothing else; a blank rewrite keeps every
// line and its end), and the file rewrite leaves the file holding exactly
// what the text rewrite gives. The first input byte picks the kind and
// options.

#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "shared/file_read.h"
#include "shared/separator_rewrite.h"

namespace {

size_t count(std::string_view text, char c) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), c));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  using korvane::SeparatorKind;
  const SeparatorKind kind = (data[0] & 1) != 0 ? SeparatorKind::kBlank : SeparatorKind::kSemicolon;
  const korvane::SeparatorRewriteOptions options{.drop_empty_lines = (data[0] & 2) != 0};
  const std::string_view text = korvane::fuzz::as_text(data + 1, size - 1);
  const std::string out = korvane::separators_to_commas(text, kind, options);

  if (kind == SeparatorKind::kSemicolon && !options.drop_empty_lines) {
    std::string expected(text);
    std::replace(expected.begin(), expected.end(), ';', ',');
    korvane::fuzz::expect(out == expected, "a semicolon rewrite changes only the semicolons");
  }
  if (!options.drop_empty_lines) {
    korvane::fuzz::expect(count(out, '\n') == count(text, '\n'), "every line is kept");
  } else {
    korvane::fuzz::expect(count(out, '\n') <= count(text, '\n'), "no line is added");
  }
  if (kind == SeparatorKind::kBlank) {
    korvane::fuzz::expect(count(out, ';') == count(text, ';') && count(out, '"') == count(text, '"'),
                          "a blank rewrite keeps semicolons and quotes");
  }
  korvane::fuzz::expect(korvane::separators_to_commas(out, kind, options) == out ||
                            kind == SeparatorKind::kBlank,
                        "a rewritten text has no semicolon left to rewrite");

  const auto path = korvane::fuzz::write_scratch_file("points.txt", text);
  const korvane::Status status = korvane::rewrite_separators_to_commas(path, kind, options);
  korvane::fuzz::expect(status.has_value(), "a readable, writable file is rewritten");
  const auto stored = korvane::read_whole_file(path);
  korvane::fuzz::expect(stored.has_value() && *stored == out,
                        "the file holds what the text rewrite gives");
  return 0;
}
