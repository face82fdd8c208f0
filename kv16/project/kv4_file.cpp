#include "kv16/project/kv4_file.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>

#include "kv16/project/project_file.h"
#include "kv16/project/project_file_items.h"
#include "kv16/project/project_model.h"
#include "shared/numbers.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::ErrorCode;
using korvane::fail;
using korvane::PrintLine;

// The old file's items in the order they are read, each checked against the
// kind it must have; the first failure is kept and every later read fails.
class OldItems {
 public:
  explicit OldItems(std::string_view text) : items_(text) {}

  // The next number; no value (and the failure kept) at the end of the text.
  std::optional<double> number(std::string_view section) {
    if (failure_) return std::nullopt;
    std::optional<NumberItem> item = items_.number();
    if (!item) {
      failure_ =
          korvane::Error{ErrorCode::kTruncated, "old project file ends in " + std::string(section)};
      return std::nullopt;
    }
    if (!std::isfinite(item->value)) {
      failure_ = korvane::Error{ErrorCode::kBadFormat,
                                "old project file: number out of range in " + std::string(section)};
      return std::nullopt;
    }
    return item->value;
  }

  // The next whole number of 16 or 32 bits (fractions to the nearest, halves
  // to even, as the current reader takes them).
  std::optional<double> whole(std::string_view section, bool sixteen_bits) {
    std::optional<double> value = number(section);
    if (!value) return std::nullopt;
    const bool fits = sixteen_bits ? korvane::to_int16(*value).has_value()
                                   : korvane::to_int32(*value).has_value();
    if (!fits) {
      failure_ = korvane::Error{ErrorCode::kBadFormat,
                                "old project file: value out of range in " + std::string(section)};
      return std::nullopt;
    }
    return korvane::nearest(*value);
  }
  std::optional<double> whole16(std::string_view section) { return whole(section, true); }
  std::optional<double> whole32(std::string_view section) { return whole(section, false); }

  // A whole32 item in tenths as hundredths; kOutOfRange when the product no
  // longer fits 32 bits.
  std::optional<double> tenths_as_hundredths(std::string_view section) {
    std::optional<double> value = whole32(section);
    if (!value) return std::nullopt;
    const double hundredths = *value * 10.0;
    if (!korvane::to_int32(hundredths)) {
      failure_ =
          korvane::Error{ErrorCode::kOutOfRange,
                         "old project file: value x 10 beyond 32 bits in " + std::string(section)};
      return std::nullopt;
    }
    return hundredths;
  }

  ItemReader& reader() { return items_; }
  const std::optional<korvane::Error>& failure() const { return failure_; }

 private:
  ItemReader items_;
  std::optional<korvane::Error> failure_;
};

struct OldLabel {
  double x = 0;
  double y = 0;
  double shift = 0;
  std::string text;
};

// One label: three numbers and, unless the line ends after them, a text.
// False when the text ends first.
bool read_label(ItemReader& reader, OldLabel& label) {
  double* numbers[] = {&label.x, &label.y, &label.shift};
  for (double* number : numbers) {
    std::optional<NumberItem> item = reader.number();
    if (!item) return false;
    // A number beyond the range of a double is no position: 0, as a cell
    // that holds no number.
    *number = std::isfinite(item->value) ? item->value : 0.0;
  }
  if (!reader.item_ended_line()) {
    std::optional<std::string> text = reader.text();
    if (!text) return false;
    label.text = std::move(*text);
  }
  return true;
}

}  // namespace

std::string kv4_proposed_name(std::string_view old_path) {
  if (old_path.empty()) return {};
  std::string name(old_path);
  name.back() = '5';
  return name;
}

korvane::Result<std::string> convert_kv4_text(std::string_view old_text,
                                              Kv4ConversionReport* report) {
  OldItems items(old_text);
  std::string out;

  // 1: counts and line length, unchanged.
  const std::optional<double> shots = items.whole16("section 1");
  const std::optional<double> length = items.number("section 1");
  const std::optional<double> receivers = items.whole16("section 1");
  if (items.failure()) return korvane::Failure{*items.failure()};
  if (*shots < 0 || *receivers < 0) {
    return fail(ErrorCode::kBadFormat, "old project file: negative count in section 1");
  }
  const int ns = static_cast<int>(*shots);
  const int nr = static_cast<int>(*receivers);
  out += PrintLine().number(ns).next_zone().number(*length).next_zone().number(nr).str();

  // Appends `count` items read by `read` to the current line; false on failure.
  const auto copy_line = [&](int count, auto read) {
    for (int n = 0; n < count; ++n) {
      std::optional<double> value = read();
      if (!value) return false;
      out += korvane::print_text(*value);
    }
    out += kLineEnd;
    return true;
  };

  // 2: picks in hundredths, unchanged; one line a shot.
  for (int i = 1; i <= ns; ++i) {
    if (!copy_line(nr, [&] { return items.whole32("section 2"); })) break;
  }
  // 3: receiver rows 1 to 12, tenths to hundredths; one line a row.
  for (int r = 1; r <= receiver_row::kLastSaved && !items.failure(); ++r) {
    if (!copy_line(nr, [&] { return items.tenths_as_hundredths("section 3"); })) break;
  }
  // 4: elevation, position and depth of each shot, tenths to hundredths.
  for (int i = 1; i <= ns && !items.failure(); ++i) {
    if (!copy_line(3, [&] { return items.tenths_as_hundredths("section 4"); })) break;
  }
  // 5: velocities of sides A and B, one line a shot and layer.
  for (int line = 0; line < ns * kLayers && !items.failure(); ++line) {
    if (!copy_line(2, [&] { return items.whole16("section 5"); })) break;
  }
  // 6: five values a shot and refractor, unchanged.
  for (int line = 0; line < ns * kRefractors && !items.failure(); ++line) {
    if (!copy_line(5, [&] { return items.whole32("section 6"); })) break;
  }
  if (items.failure()) return korvane::Failure{*items.failure()};

  // 7: the SU record.
  std::optional<std::string> su_file = items.reader().text();
  if (!su_file) return fail(ErrorCode::kTruncated, "old project file ends in section 7");
  out += quoted_item(*su_file);
  out += kLineEnd;

  // 8 and 9: the labels and the total time; older files may end early.
  bool complete = true;
  OldLabel labels[kKv4RemarkRows];
  for (OldLabel& label : labels) {
    if (complete && !read_label(items.reader(), label)) {
      complete = false;
      label = {};
    }
  }
  std::optional<double> total_time;
  if (complete) {
    if (std::optional<NumberItem> item = items.reader().number()) {
      if (std::isfinite(item->value)) total_time = item->value;
    } else {
      complete = false;
    }
  }
  for (int row = kRemarkFirstGridRow; row <= kKv4RemarkRows; ++row) {
    const OldLabel& label = labels[row - 1];
    out += PrintLine()
               .number(label.x)
               .next_zone()
               .number(label.y)
               .next_zone()
               .number(label.shift)
               .next_zone()
               .text(quoted_item(label.text))
               .str();
  }
  out += PrintLine().number(total_time.value_or(0.0) + 1.0).str();
  // 10: no distance shift has been applied to an older line.
  out += PrintLine().number(0).str();

  if (report) report->complete = complete;
  return out;
}

korvane::Result<Kv4ConversionReport> Convert_Kv4_File(const fs::path& old_path,
                                                      const fs::path& new_path) {
  std::error_code ec;
  const bool same_file = fs::equivalent(old_path, new_path, ec) && !ec;
  std::error_code old_ec, new_ec;
  const fs::path old_full = fs::weakly_canonical(old_path, old_ec);
  const fs::path new_full = fs::weakly_canonical(new_path, new_ec);
  if (same_file || old_path == new_path || (!old_ec && !new_ec && old_full == new_full)) {
    return fail(ErrorCode::kInvalidArgument,
                "the new file would replace the old one: " + new_path.string());
  }

  korvane::Result<std::string> old_text = read_text_file(old_path);
  if (!old_text) return korvane::Failure{old_text.error()};

  Kv4ConversionReport report;
  korvane::Result<std::string> new_text = convert_kv4_text(*old_text, &report);
  if (!new_text) {
    return fail(new_text.error().code, old_path.string() + ": " + new_text.error().detail);
  }
  if (korvane::Status written = replace_file_text(new_path, *new_text); !written) {
    return korvane::Failure{written.error()};
  }
  return report;
}

}  // namespace kv16
