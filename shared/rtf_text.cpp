#include "shared/rtf_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "shared/text_encoding.h"
#include "shared/text_util.h"

namespace korvane {
namespace {

// Deeper nesting than any real document: a hostile file cannot make the
// group stack grow without bound.
constexpr size_t kMaxDepth = 2048;

constexpr std::array<std::string_view, 17> kSkippedDestinations = {
    "fonttbl",   "colortbl",          "stylesheet", "info",    "pict",   "header",    "footer",
    "headerl",   "headerr",           "footerl",    "footerr", "object", "themedata", "datastore",
    "listtable", "listoverridetable", "rsidtbl"};

enum class Table { kNone, kFonts, kColours };

struct Group {
  bool skip = false;           // inside a destination that holds no text
  int unicode_skip = 1;        // \ucN: fallback characters after each \uN
  Table table = Table::kNone;  // the font or colour table being read
  RtfFormat format{};
  RtfParagraphFormat paragraph{};
};

void append_utf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// One byte of the ANSI code page as UTF-8.
void append_ansi(std::string& out, unsigned char byte) {
  if (byte < 0x80) {
    out += static_cast<char>(byte);
  } else {
    out += decode_text(std::string_view(reinterpret_cast<const char*>(&byte), 1));
  }
}

constexpr bool is_alpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool skipped_destination(std::string_view word) {
  for (std::string_view name : kSkippedDestinations) {
    if (word == name) return true;
  }
  return false;
}

// The text of a control word that stands for a character; empty for others.
std::string_view word_text(std::string_view word) {
  if (word == "line" || word == "sect" || word == "page") return "\n";
  if (word == "tab" || word == "cell") return "\t";
  if (word == "row") return "\n";
  if (word == "emdash") return "\xE2\x80\x94";
  if (word == "endash") return "\xE2\x80\x93";
  if (word == "bullet") return "\xE2\x80\xA2";
  if (word == "lquote") return "\xE2\x80\x98";
  if (word == "rquote") return "\xE2\x80\x99";
  if (word == "ldblquote") return "\xE2\x80\x9C";
  if (word == "rdblquote") return "\xE2\x80\x9D";
  return {};
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  Result<std::string> run() {
    while (at_ < bytes_.size()) {
      const char c = bytes_[at_++];
      if (c == '{') {
        if (groups_.size() >= kMaxDepth)
          return fail(ErrorCode::kBadFormat, "groups nested too deep");
        groups_.push_back(groups_.empty() ? Group{} : groups_.back());
        first_in_group_ = true;
        continue;
      }
      if (groups_.empty()) {
        // Only blanks may follow the document's closing brace.
        if (c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '\0') continue;
        return fail(ErrorCode::kBadFormat, "text after the document");
      }
      if (c == '}') {
        groups_.pop_back();
        first_in_group_ = false;
        if (groups_.empty()) closed_ = true;
        continue;
      }
      if (c == '\\') {
        control();
        continue;
      }
      first_in_group_ = false;
      if (c == '\r' || c == '\n') continue;
      if (groups_.back().table != Table::kNone) {
        table_character(c);
        continue;
      }
      ansi(static_cast<unsigned char>(c));
    }
    if (!groups_.empty()) return fail(ErrorCode::kBadFormat, "a group is never closed");
    if (!closed_) return fail(ErrorCode::kBadFormat, "no document");
    if (paragraphs_.empty() || paragraphs_.back().end < out_.size())
      paragraphs_.push_back({out_.size(), last_paragraph_});
    return std::move(out_);
  }

  RtfDocument document() && {
    RtfDocument doc;
    doc.runs = std::move(runs_);
    doc.paragraphs = std::move(paragraphs_);
    doc.fonts = std::move(fonts_);
    doc.colours = std::move(colours_);
    return doc;
  }

 private:
  void text(std::string_view t) {
    if (groups_.back().skip || t.empty()) return;
    out_ += t;
    last_paragraph_ = groups_.back().paragraph;
    const RtfFormat& format = groups_.back().format;
    if (runs_.empty() || !(runs_.back().format == format)) runs_.push_back({{}, format});
    runs_.back().text += t;
  }

  void ansi(unsigned char byte) {
    std::string one;
    append_ansi(one, byte);
    text(one);
  }

  // A character of the font or colour table: ";" ends an entry.
  void table_character(char c) {
    Group& group = groups_.back();
    if (group.table == Table::kFonts) {
      if (c == ';') {
        fonts_[table_font_] = std::string(trim(font_name_));
        font_name_.clear();
      } else {
        font_name_ += c;
      }
    } else if (c == ';') {
      colours_.push_back(colour_given_ ? colour_ : 0);
      colour_ = 0;
      colour_given_ = false;
    }
  }

  // The end of a paragraph: its "\n" and the paragraph formatting in effect.
  void paragraph_end() {
    if (groups_.back().skip) return;
    text("\n");
    paragraphs_.push_back({out_.size(), groups_.back().paragraph});
  }

  // Paragraph formatting words; false for other words.
  bool paragraph_word(std::string_view word, bool has_number, long number) {
    RtfParagraphFormat& p = groups_.back().paragraph;
    const int twips = static_cast<int>(std::clamp(number, -31680L, 31680L));
    if (word == "pard") {
      p = RtfParagraphFormat{};
    } else if (word == "outlinelevel" && has_number) {
      p.heading_level = static_cast<int>(std::clamp(number, 0L, 8L)) + 1;
    } else if (word == "li" && has_number) {
      p.left_indent = twips;
    } else if (word == "fi" && has_number) {
      p.first_line_indent = twips;
    } else if (word == "sb" && has_number) {
      p.space_before = twips;
    } else if (word == "sa" && has_number) {
      p.space_after = twips;
    } else {
      return false;
    }
    return true;
  }

  // Character formatting words; false for other words.
  bool format_word(std::string_view word, bool has_number, long number) {
    RtfFormat& f = groups_.back().format;
    const bool on = !has_number || number != 0;
    if (word == "b") {
      f.bold = on;
    } else if (word == "i") {
      f.italic = on;
    } else if (word == "ul") {
      f.underline = on;
    } else if (word == "ulnone") {
      f.underline = false;
    } else if (word == "strike") {
      f.strikethrough = on;
    } else if (word == "fs" && has_number) {
      f.half_points = static_cast<int>(std::clamp(number, 1L, 3276L));
    } else if (word == "f" && has_number) {
      f.font = static_cast<int>(number);
    } else if (word == "cf" && has_number) {
      f.colour = static_cast<int>(std::clamp(number, 0L, 65535L));
    } else if (word == "plain") {
      f = RtfFormat{};
    } else {
      return false;
    }
    return true;
  }

  void control() {
    if (at_ >= bytes_.size()) return;
    const char c = bytes_[at_];
    if (!is_alpha(c)) {
      ++at_;
      const bool first = first_in_group_;
      first_in_group_ = false;
      switch (c) {
        case '\\':
        case '{':
        case '}':
          text(std::string_view(&bytes_[at_ - 1], 1));
          break;
        case '~':
          text(" ");
          break;
        case '_':
          text("-");
          break;
        case '*':
          if (first) {
            groups_.back().skip = true;
            groups_.back().table = Table::kNone;
          }
          break;
        case '\'':
          hex_character();
          break;
        case '\r':
        case '\n':
          paragraph_end();
          break;  // "\" before a line break is a \par
        default:
          break;  // \- \| \: and the like
      }
      return;
    }
    const size_t start = at_;
    while (at_ < bytes_.size() && is_alpha(bytes_[at_])) ++at_;
    const std::string_view word = bytes_.substr(start, at_ - start);
    bool has_number = false;
    long number = 0;
    bool negative = false;
    if (at_ < bytes_.size() && bytes_[at_] == '-') {
      negative = true;
      ++at_;
    }
    while (at_ < bytes_.size() && is_digit(bytes_[at_])) {
      has_number = true;
      if (number < 1000000000L) number = number * 10 + (bytes_[at_] - '0');
      ++at_;
    }
    if (negative) number = -number;
    if (at_ < bytes_.size() && bytes_[at_] == ' ') ++at_;  // the delimiter belongs to the word
    const bool first = first_in_group_;
    first_in_group_ = false;

    Group& group = groups_.back();
    if (first && (word == "fonttbl" || word == "colortbl")) {
      group.skip = true;
      group.table = word == "fonttbl" ? Table::kFonts : Table::kColours;
    } else if (group.table == Table::kFonts && word == "f" && has_number) {
      table_font_ = static_cast<int>(number);
      font_name_.clear();
    } else if (group.table == Table::kColours &&
               (word == "red" || word == "green" || word == "blue")) {
      const uint32_t value = static_cast<uint32_t>(std::clamp(number, 0L, 255L));
      const int shift = word == "red" ? 0 : word == "green" ? 8 : 16;
      colour_ = (colour_ & ~(uint32_t{0xFF} << shift)) | (value << shift);
      colour_given_ = true;
    } else if (first && skipped_destination(word)) {
      group.skip = true;
      group.table = Table::kNone;
    } else if (group.table == Table::kNone && format_word(word, has_number, number)) {
      // the group's formatting changed
    } else if (group.table == Table::kNone && paragraph_word(word, has_number, number)) {
      // the paragraph's formatting changed
    } else if (word == "par") {
      paragraph_end();
    } else if (word == "u" && has_number) {
      const long code = number < 0 ? number + 65536 : number;
      std::string character;
      append_utf8(character, static_cast<uint32_t>(code & 0x1FFFFF));
      text(character);
      skip_fallback(groups_.back().unicode_skip);
    } else if (word == "uc" && has_number) {
      groups_.back().unicode_skip = static_cast<int>(number < 0 ? 0 : number > 16 ? 16 : number);
    } else if (word == "bin" && has_number) {
      const size_t n = number < 0 ? 0 : static_cast<size_t>(number);
      at_ = n > bytes_.size() - at_ ? bytes_.size() : at_ + n;
    } else {
      text(word_text(word));
    }
  }

  void hex_character() {
    if (at_ + 1 >= bytes_.size()) {
      at_ = bytes_.size();
      return;
    }
    const int high = hex_value(bytes_[at_]);
    const int low = hex_value(bytes_[at_ + 1]);
    at_ += 2;
    if (high < 0 || low < 0) return;
    if (groups_.back().table == Table::kNone) ansi(static_cast<unsigned char>(high * 16 + low));
  }

  // The characters that stand in for a \uN in older readers: plain
  // characters or \'hh each count one; a group or its end stops the skip.
  void skip_fallback(int count) {
    while (count > 0 && at_ < bytes_.size()) {
      const char c = bytes_[at_];
      if (c == '{' || c == '}') return;
      if (c == '\\') {
        if (at_ + 1 < bytes_.size() && bytes_[at_ + 1] == '\'') {
          at_ = std::min(bytes_.size(), at_ + 4);
        } else {
          return;
        }
      } else {
        ++at_;
      }
      --count;
    }
  }

  std::string_view bytes_;
  size_t at_ = 0;
  std::vector<Group> groups_;
  bool first_in_group_ = false;
  bool closed_ = false;
  std::string out_;
  std::vector<RtfRun> runs_;
  std::vector<RtfParagraph> paragraphs_;
  RtfParagraphFormat last_paragraph_{};  // of the last text, for a last paragraph without \par
  std::map<int, std::string> fonts_;
  std::vector<uint32_t> colours_;
  int table_font_ = 0;
  std::string font_name_;
  uint32_t colour_ = 0;
  bool colour_given_ = false;
};

std::string_view after_blanks(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size() &&
         (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
    ++i;
  return bytes.substr(i);
}

}  // namespace

std::vector<RtfHeading> rtf_headings(const RtfDocument& document) {
  std::string text;
  for (const RtfRun& run : document.runs) text += run.text;
  std::vector<RtfHeading> headings;
  size_t start = 0;
  for (const RtfParagraph& paragraph : document.paragraphs) {
    const size_t end = std::min(paragraph.end, text.size());
    if (paragraph.format.heading_level > 0 && end > start) {
      std::string heading = text.substr(start, end - start);
      std::replace(heading.begin(), heading.end(), '\n', ' ');
      if (!trim(heading).empty())
        headings.push_back({paragraph.format.heading_level, std::string(trim(heading))});
    }
    start = std::max(start, end);
  }
  return headings;
}

bool looks_like_rtf(std::string_view bytes) {
  return after_blanks(bytes).starts_with("{\\rtf");
}

Result<std::string> rtf_plain_text(std::string_view bytes) {
  if (!looks_like_rtf(bytes)) return fail(ErrorCode::kBadFormat, "not an RTF document");
  return Reader(after_blanks(bytes)).run();
}

Result<RtfDocument> rtf_document(std::string_view bytes) {
  if (!looks_like_rtf(bytes)) return fail(ErrorCode::kBadFormat, "not an RTF document");
  Reader reader(after_blanks(bytes));
  Result<std::string> text = reader.run();
  if (!text) return Failure{text.error()};
  return std::move(reader).document();
}

}  // namespace korvane
