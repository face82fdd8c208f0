#include "crossview/crossview_state.h"

#include "shared/numbers.h"

namespace crossview {

double value_of(const std::string& text) {
  return korvane::leading_number(text);
}

void Remplace_Chaine(std::string& text, const std::string& find, const std::string& replacement) {
  if (find.empty()) return;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t p = text.find(find, start);
    if (p == std::string::npos) return;
    text.replace(p, find.size(), replacement);
    start = p + 1;
  }
}

std::string pad5(const std::string& text) {
  if (text.size() >= 5) return text;
  return std::string(5 - text.size(), ' ') + text;
}

}  // namespace crossview
