#pragma once
// The guide's sources and the files the book generator writes beside it, read
// without Qt: the headings and pictures of a chapter's Markdown, the
// "kv16.chapters" index (page TAB heading, one line a heading) and the
// picture list "pictures.txt" (name TAB program TAB how the window is opened).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::manual {

struct Heading {
  int level = 1;  // 1 = chapter, 2 = section (a window)
  std::string text{};
};

// The level-1 and level-2 headings of a Markdown text, in order; lines inside
// fenced code blocks are not headings. The text is trimmed of blanks and of
// closing '#' marks.
std::vector<Heading> headings_of(std::string_view markdown);

// The NAME of every picture `![caption](pictures/NAME.png)`, in order.
std::vector<std::string> pictures_of(std::string_view markdown);

// The chapter files of a guide folder: every "NN-*.md" (two digits, a dash),
// sorted by name, which is the order of the book.
std::vector<std::filesystem::path> chapter_files(const std::filesystem::path& folder);

struct IndexEntry {
  int page = 0;
  std::string heading{};
};

// Reads the text of a "kv16.chapters" index; lines that are not
// "number TAB heading" are left out.
std::vector<IndexEntry> read_index(std::string_view text);
std::string write_index(const std::vector<IndexEntry>& entries);

// The page of the first entry whose heading is `heading` (blanks at the ends
// ignored), if any.
std::optional<int> page_of(const std::vector<IndexEntry>& entries, std::string_view heading);

struct PictureEntry {
  std::string name{};
  std::string program{};
  std::string how{};
};

// Reads "pictures.txt": one picture a line, three tab-separated fields; empty
// lines and lines starting with '#' are comments. A line with another number
// of fields gives its line number in `bad_lines`.
std::vector<PictureEntry> read_picture_list(std::string_view text, std::vector<int>* bad_lines);

// "Title" with blanks at the ends removed.
std::string trimmed(std::string_view text);

}  // namespace korvane::manual
