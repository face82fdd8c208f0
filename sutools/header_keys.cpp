#include "sutools/header_keys.h"

#include <cmath>
#include <limits>
#include <string>

#include "shared/numbers.h"
#include "sutools/tool_args.h"

namespace sutools {
namespace {

// Seismic Unix names that the header table spells otherwise.
struct KeyAlias {
  std::string_view name;
  int number;
};
constexpr KeyAlias kKeyAliases[] = {
    {"igi", 43},  // instrument early gain; the header grid titles it "lgi"
};

}  // namespace

const korvane::HeaderWord* find_header_key(std::string_view name) {
  if (const korvane::HeaderWord* word = korvane::find_header_word(name)) return word;
  for (const KeyAlias& alias : kKeyAliases) {
    if (alias.name == name) return korvane::header_word(alias.number);
  }
  return nullptr;
}

const korvane::HeaderWord& require_header_key(std::string_view name) {
  const korvane::HeaderWord* word = find_header_key(name);
  if (word == nullptr) throw ToolError("unknown header key \"" + std::string(name) + "\"");
  return *word;
}

int64_t key_long(const korvane::TraceHeader& header, const korvane::HeaderWord& word) {
  const double value = std::trunc(key_value(header, word));
  if (std::isnan(value)) return 0;
  constexpr double kLimit = 9.2e18;
  if (value >= kLimit) return std::numeric_limits<int64_t>::max();
  if (value <= -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

korvane::Status set_key(korvane::TraceHeader& header, const korvane::HeaderWord& word,
                        double value) {
  const double stored = word.type == korvane::WordType::kFloat32 ? value : std::trunc(value);
  if (korvane::Status set = header.set(word, stored); !set) {
    return korvane::fail(korvane::ErrorCode::kOutOfRange,
                         std::string(word.title) + "=" + korvane::plain_text(value));
  }
  return {};
}

}  // namespace sutools
