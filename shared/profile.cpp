#include "shared/profile.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "shared/atomic_file.h"
#include "shared/text_util.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// Section and key names match without regard to case and surrounding blanks.
bool same_name(std::string_view a, std::string_view b) {
  return same_nocase(trim(a), trim(b));
}

enum class LineKind { kSection, kKey, kComment, kOther };

// What one line of a settings file is, with the section's name or the key's
// name and value as views into the line.
struct ParsedLine {
  LineKind kind = LineKind::kOther;
  std::string_view name = {};   // section or key name, trimmed
  std::string_view value = {};  // text after the first "=", untrimmed
  std::size_t equals = 0;       // position of that "=" in the line
};

ParsedLine parse_line(std::string_view line) {
  std::string_view body = trim(line);
  if (body.empty()) return {};
  if (body.front() == '[') {
    std::string_view inside = body.substr(1);
    inside = inside.substr(0, inside.find(']'));
    return {.kind = LineKind::kSection, .name = trim(inside)};
  }
  if (body.front() == ';') return {.kind = LineKind::kComment};
  std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return {};
  return {.kind = LineKind::kKey,
          .name = trim(line.substr(0, equals)),
          .value = line.substr(equals + 1),
          .equals = equals};
}

std::string value_text(std::string_view raw) {
  std::string_view value = trim(raw);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

bool is_continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Bytes of the UTF-8 sequence that `lead` starts; 0 when it is no lead byte.
std::size_t utf8_length(char lead) {
  auto b = static_cast<unsigned char>(lead);
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

// The first `limit` bytes of text, shortened so that a well-formed UTF-8
// character is not split. Bytes that are not UTF-8 (Windows-1252) are cut
// exactly at the limit.
std::string cut_text(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  std::size_t cut = limit;
  std::size_t lead = cut;
  while (lead > 0 && cut - lead < 3 && is_continuation(text[lead])) --lead;
  if (lead < cut && is_continuation(text[cut])) {
    std::size_t length = utf8_length(text[lead]);
    bool whole = length > cut - lead && lead + length <= text.size();
    for (std::size_t i = lead + 1; whole && i < lead + length; ++i) {
      whole = is_continuation(text[i]);
    }
    if (whole) cut = lead;
  }
  return std::string(text.substr(0, cut));
}

bool holds_any(std::string_view text, std::string_view bad) {
  return text.find_first_of(bad) != std::string_view::npos;
}

const std::string_view kLineBreaks("\r\n\0", 3);

}  // namespace

Profile Profile::from_text(std::string_view bytes) {
  Profile profile;
  bytes = without_utf8_bom(bytes);
  while (!bytes.empty()) profile.lines_.emplace_back(next_line(bytes));
  return profile;
}

Result<Profile> Profile::load(const fs::path& path) {
  if (path.empty() || path.native().find('\0') != std::string::npos) {
    return fail(ErrorCode::kInvalidArgument, path.string());
  }
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) return Profile();
  // Only a regular file is read: a folder is an error, and a pipe or device
  // could block the program or never end.
  if (ec || status.type() != fs::file_type::regular) {
    return fail(ErrorCode::kOpenFailed, path.string());
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(ErrorCode::kOpenFailed, path.string());
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return fail(ErrorCode::kReadFailed, path.string());
  return from_text(bytes);
}

std::optional<std::size_t> Profile::find_section(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    ParsedLine parsed = parse_line(lines_[i]);
    if (parsed.kind == LineKind::kSection && same_name(parsed.name, section)) return i;
  }
  return std::nullopt;
}

std::size_t Profile::section_end(std::size_t header) const {
  std::size_t i = header + 1;
  while (i < lines_.size() && parse_line(lines_[i]).kind != LineKind::kSection) ++i;
  return i;
}

std::optional<std::string> Profile::value(std::string_view section, std::string_view key) const {
  std::optional<std::size_t> header = find_section(section);
  if (!header) return std::nullopt;
  const std::size_t end = section_end(*header);
  for (std::size_t i = *header + 1; i < end; ++i) {
    ParsedLine parsed = parse_line(lines_[i]);
    if (parsed.kind == LineKind::kKey && same_name(parsed.name, key)) {
      return value_text(parsed.value);
    }
  }
  return std::nullopt;
}

std::string Profile::read(std::string_view section, std::string_view key,
                          std::string_view default_value, std::size_t buffer_length) const {
  const std::size_t limit = buffer_length == 0 ? 0 : buffer_length - 1;
  std::optional<std::string> found = value(section, key);
  return cut_text(found ? std::string_view(*found) : default_value, limit);
}

Status Profile::write(std::string_view section, std::string_view key, std::string_view value) {
  section = trim(section);
  key = trim(key);
  if (section.empty() || holds_any(section, kLineBreaks) || holds_any(section, "]")) {
    return fail(ErrorCode::kInvalidArgument, std::string(section));
  }
  if (key.empty() || holds_any(key, kLineBreaks) || holds_any(key, "=") || key.front() == '[' ||
      key.front() == ';') {
    return fail(ErrorCode::kInvalidArgument, std::string(key));
  }
  if (holds_any(value, kLineBreaks)) return fail(ErrorCode::kInvalidArgument, std::string(key));

  std::optional<std::size_t> header = find_section(section);
  if (!header) {
    if (!lines_.empty() && !trim(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(std::string(key) + "=" + std::string(value));
    return {};
  }
  const std::size_t end = section_end(*header);
  std::size_t insert_at = *header + 1;
  for (std::size_t i = *header + 1; i < end; ++i) {
    ParsedLine parsed = parse_line(lines_[i]);
    if (parsed.kind != LineKind::kKey) continue;
    if (same_name(parsed.name, key)) {
      std::string_view spelled(lines_[i].data(), parsed.equals);
      spelled = spelled.substr(0, spelled.find_last_not_of(kBlanks) + 1);
      lines_[i] = std::string(spelled) + "=" + std::string(value);
      return {};
    }
    insert_at = i + 1;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert_at),
                std::string(key) + "=" + std::string(value));
  return {};
}

std::vector<std::string> Profile::section_keys(std::string_view section) const {
  std::vector<std::string> keys;
  std::optional<std::size_t> header = find_section(section);
  if (!header) return keys;
  const std::size_t end = section_end(*header);
  for (std::size_t i = *header + 1; i < end; ++i) {
    ParsedLine parsed = parse_line(lines_[i]);
    if (parsed.kind != LineKind::kKey || parsed.name.empty()) continue;
    bool seen = false;
    for (const std::string& known : keys) seen = seen || same_name(known, parsed.name);
    if (!seen) keys.emplace_back(parsed.name);
  }
  return keys;
}

std::vector<std::string> Profile::section_names() const {
  std::vector<std::string> names;
  for (const std::string& line : lines_) {
    ParsedLine parsed = parse_line(line);
    if (parsed.kind != LineKind::kSection) continue;
    bool seen = false;
    for (const std::string& known : names) seen = seen || same_name(known, parsed.name);
    if (!seen) names.emplace_back(parsed.name);
  }
  return names;
}

bool Profile::delete_key(std::string_view section, std::string_view key) {
  std::optional<std::size_t> header = find_section(section);
  if (!header) return false;
  std::size_t end = section_end(*header);
  bool removed = false;
  for (std::size_t i = *header + 1; i < end;) {
    ParsedLine parsed = parse_line(lines_[i]);
    if (parsed.kind == LineKind::kKey && same_name(parsed.name, key)) {
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
      --end;
      removed = true;
    } else {
      ++i;
    }
  }
  return removed;
}

bool Profile::delete_section(std::string_view section) {
  bool removed = false;
  while (std::optional<std::size_t> header = find_section(section)) {
    std::size_t first = *header;
    const std::size_t end = section_end(first);
    // The last section takes the blank lines that separated it along, so the
    // file does not end in an empty line after each delete.
    if (end == lines_.size()) {
      while (first > 0 && trim(lines_[first - 1]).empty()) --first;
    }
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(first),
                 lines_.begin() + static_cast<std::ptrdiff_t>(end));
    removed = true;
  }
  return removed;
}

std::string Profile::text() const {
  std::string bytes;
  for (const std::string& line : lines_) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

Status Profile::save(const fs::path& path) const {
  Status saved = write_file_atomically(
      path, text(), {.keep_permissions = true, .create_folders = true});
  if (saved || saved.error().code == ErrorCode::kInvalidArgument) return saved;
  return fail(ErrorCode::kWriteFailed, path.string());
}

std::string profile_read(const fs::path& path, std::string_view section, std::string_view key,
                         std::string_view default_value, std::size_t buffer_length) {
  Result<Profile> profile = Profile::load(path);
  if (!profile) return Profile().read(section, key, default_value, buffer_length);
  return profile->read(section, key, default_value, buffer_length);
}

Status profile_write(const fs::path& path, std::string_view section, std::string_view key,
                     std::string_view value) {
  Result<Profile> profile = Profile::load(path);
  if (!profile) return fail(profile.error().code, profile.error().detail);
  Status written = profile->write(section, key, value);
  if (!written) return written;
  return profile->save(path);
}

std::vector<std::string> profile_section_keys(const fs::path& path, std::string_view section) {
  Result<Profile> profile = Profile::load(path);
  if (!profile) return {};
  return profile->section_keys(section);
}

Status profile_delete_key(const fs::path& path, std::string_view section, std::string_view key) {
  Result<Profile> profile = Profile::load(path);
  if (!profile) return fail(profile.error().code, profile.error().detail);
  if (!profile->delete_key(section, key)) return {};
  return profile->save(path);
}

Status profile_delete_section(const fs::path& path, std::string_view section) {
  Result<Profile> profile = Profile::load(path);
  if (!profile) return fail(profile.error().code, profile.error().detail);
  if (!profile->delete_section(section)) return {};
  return profile->save(path);
}

}  // namespace korvane
