#pragma once
// Command-line parameters of the suite's Seismic Unix tools, with the rules of
// Seismic Unix's getpar:
//  - a parameter is a word "name=value"; words without "=" are positional
//    (susort's sort keys) and are kept in order;
//  - when a name is given more than once the last occurrence wins;
//  - "par=file" reads further "name=value" words from a text file (blanks and
//    line ends separate words, "#" starts a comment to the end of the line);
//  - a list value is comma-separated ("key=tracl,tracf");
//  - names nobody asks for are ignored, as Seismic Unix ignores them.
// Bad values (a letter where a number must be) raise ToolError with a one-line
// message naming the parameter; tool_main turns it into stderr text and exit 1.

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sutools {

// The one error type of the tools' front ends: its text is printed after
// "<tool>: " on stderr.
class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ToolArgs {
 public:
  // argv[0] is the program; throws ToolError when a par= file cannot be read.
  static ToolArgs parse(int argc, const char* const* argv);
  static ToolArgs parse(const std::vector<std::string>& words);

  bool has(std::string_view name) const;
  // Number of comma-separated items of the parameter, 0 when absent.
  size_t count(std::string_view name) const;

  std::optional<std::string> string(std::string_view name) const;
  std::string string_or(std::string_view name, std::string fallback) const;

  // Integers accept an optional sign and digits only; floats the C-locale
  // decimal forms ("0.001", "1e-3", ".5").
  std::optional<int64_t> integer(std::string_view name) const;
  int64_t integer_or(std::string_view name, int64_t fallback) const;
  std::optional<double> real(std::string_view name) const;
  double real_or(std::string_view name, double fallback) const;

  std::vector<std::string> strings(std::string_view name) const;
  std::vector<int64_t> integers(std::string_view name) const;
  std::vector<double> reals(std::string_view name) const;

  const std::vector<std::string>& positional() const { return positional_; }
  // True when the command line held no word at all (self-documentation).
  bool empty() const { return values_.empty() && positional_.empty(); }

 private:
  void add_word(const std::string& word, int depth);

  std::map<std::string, std::string, std::less<>> values_;  // last occurrence wins
  std::vector<std::string> positional_;
};

// Parses one integer or real word, throwing ToolError naming `what` when the
// whole word is not a number.
int64_t parse_integer(std::string_view text, std::string_view what);
double parse_real(std::string_view text, std::string_view what);

}  // namespace sutools
