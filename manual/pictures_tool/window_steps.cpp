#include "manual/pictures_tool/window_steps.h"

#include "manual/book_sources.h"

namespace korvane::manual {
namespace {

std::vector<std::string> split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    parts.push_back(trimmed(text.substr(start, at == std::string::npos ? at : at - start)));
    if (at == std::string::npos) break;
    start = at + separator.size();
  }
  return parts;
}

bool starts_with_word(const std::string& text, const std::string& word, std::string& rest) {
  if (text.rfind(word, 0) != 0) return false;
  if (text.size() == word.size()) {
    rest.clear();
    return true;
  }
  if (text[word.size()] != ' ' && text[word.size()] != ':') return false;
  rest = trimmed(text.substr(word.size() + 1));
  return true;
}

}  // namespace

std::vector<WindowStep> parse_steps(const std::string& how) {
  std::vector<WindowStep> steps;
  for (const std::string& part : split(how, ";")) {
    if (part.empty()) continue;
    std::string rest;
    if (starts_with_word(part, "main", rest) && rest.empty()) {
      steps.push_back({StepKind::kMain, {}});
    } else if (starts_with_word(part, "tab", rest)) {
      steps.push_back({StepKind::kTab, {rest}});
    } else if (starts_with_word(part, "menu", rest)) {
      steps.push_back({StepKind::kMenu, split(rest, ">")});
    } else if (starts_with_word(part, "toolbar", rest)) {
      steps.push_back({StepKind::kToolbar, {rest}});
    } else if (starts_with_word(part, "type", rest) || starts_with_word(part, "scroll", rest)) {
      const size_t blank = rest.find(' ');
      const StepKind kind = part.rfind("type", 0) == 0 ? StepKind::kType : StepKind::kScroll;
      steps.push_back({kind,
                       {rest.substr(0, blank),
                        blank == std::string::npos ? std::string() : trimmed(rest.substr(blank))}});
    } else if (starts_with_word(part, "answer", rest)) {
      steps.push_back({StepKind::kAnswer, {rest}});
    } else if (starts_with_word(part, "button", rest)) {
      steps.push_back({StepKind::kButton, {rest}});
    } else if (part.find('>') != std::string::npos) {
      steps.push_back({StepKind::kMenu, split(part, ">")});
    } else {
      steps.push_back({StepKind::kTab, {part}});
    }
  }
  return steps;
}

}  // namespace korvane::manual
