#pragma once
// Results tables in the layout kv16's results window writes, for the tests.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "crossview/profile_table.h"

namespace crossview::testing_tables {

inline const char* const kHeading = ",X,Y,Z,V1,E1,V2,E2,V3,E3,V4,E4,V5\r\n";

// Three stations 10 m apart with four layers (V4 " 2500" as kv16 writes it).
inline std::string three_stations(char sep = ',') {
  std::string text = std::string(kHeading) +
                     "5,0,0,123.4,300,2,800,3,1500,4, 2500,, 0\r\n"
                     "6,6,8,120,300,2,800,3,1500,4, 2500,, 0\r\n"
                     "7,12,16,118,300,2,800,3,1500,4, 2500,, 0\r\n";
  for (char& c : text) {
    if (c == ',') c = sep;
  }
  return text;
}

// Answers the station prompts from a script and keeps the messages.
class ScriptedPrompts final : public LoadPrompts {
 public:
  explicit ScriptedPrompts(std::vector<std::optional<std::string>> answers)
      : answers_(answers.begin(), answers.end()) {}
  std::optional<std::string> ask(const std::string& prompt, const std::string& proposed) override {
    asked.push_back(prompt + " [" + proposed + "]");
    if (answers_.empty()) return std::nullopt;
    std::optional<std::string> answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  void critical(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> asked;
  std::vector<std::string> messages;

 private:
  std::deque<std::optional<std::string>> answers_;
};

}  // namespace crossview::testing_tables
