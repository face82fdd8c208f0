#pragma once
// kv16's command line and the small texts of its start-up.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv16 {

// The project path given on kv16's command line (`args`: the arguments after
// the program name). The first argument is taken whole, blanks included; a
// pair of enclosing double quotes is removed when both are there (a desktop
// or the Makefile passes "\"/path/LINE1.KV5\""). An argument shorter than 4
// characters, or empty once its quotes are gone, counts as none. A relative
// path is made absolute from `current_folder`.
std::optional<std::string> command_line_project(const std::vector<std::string>& args,
                                                const std::filesystem::path& current_folder);

// The date text of the results window: the day with a leading blank, a blank,
// the month's abbreviation ("JAN.", "FEB.", "MAR", "APR", "MAY", "JUN",
// "JUL", "AUG.", "SEP.", "OCT.", "NOV.", "DEC.") and "20" followed by the last
// two digits of the year: 5 March 2026 gives " 5 MAR2026". `month` 1 to 12.
std::string Make_Date_Text(int year, int month, int day);

// The box shown when the user's decimal separator is not ".".
inline constexpr std::string_view kDecimalSeparatorOffer =
    " Decimal separator is a comma, KORVANE can modify the decimal separator\r\n"
    "a point is required to run correctly all modules! ";

}  // namespace kv16
