#include "shared/separator_rewrite.h"

#include "shared/atomic_file.h"
#include "shared/file_read.h"
#include "shared/text_util.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// One line without its end, rewritten.
void append_line(std::string& out, std::string_view line, SeparatorKind kind) {
  if (kind == SeparatorKind::kSemicolon) {
    for (char c : line) out += c == ';' ? ',' : c;
    return;
  }
  const std::string_view fields = trim(line);
  bool in_run = false;
  for (char c : fields) {
    if (is_blank(c)) {
      if (!in_run) out += ',';
      in_run = true;
    } else {
      out += c;
      in_run = false;
    }
  }
}

bool is_empty_line(std::string_view line, SeparatorKind kind) {
  return kind == SeparatorKind::kBlank ? trim(line).empty() : line.empty();
}

}  // namespace

std::string separators_to_commas(std::string_view text, SeparatorKind kind,
                                 const SeparatorRewriteOptions& options) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    std::string_view end = lf == std::string_view::npos ? std::string_view{} : "\n";
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
      end = lf == std::string_view::npos ? std::string_view{"\r"} : std::string_view{"\r\n"};
    }
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    if (options.drop_empty_lines && is_empty_line(line, kind)) continue;
    append_line(out, line, kind);
    out += end;
  }
  return out;
}

Status rewrite_separators_to_commas(const fs::path& path, SeparatorKind kind,
                                    const SeparatorRewriteOptions& options, uint64_t max_bytes) {
  Result<std::string> bytes = read_whole_file(path, max_bytes);
  if (!bytes) return Failure{bytes.error()};
  const std::string rewritten = separators_to_commas(*bytes, kind, options);
  if (rewritten == *bytes) return {};
  return write_file_atomically(path, rewritten, {.refuse_read_only = true});
}

}  // namespace korvane
