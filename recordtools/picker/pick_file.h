#pragma once
// The pick file of a film: a text file beside the film with the extension
// ".fbp", one line a trace in trace order, each line the trace's first-break
// time in milliseconds less the film's DELAY, written "0.0" (one decimal,
// rounded, a 0 before the point, "-" when negative, "." whatever the locale)
// and ended by CR LF. A trace without pick (0) is written as 0 - DELAY.
// There is no header and no trace number.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "shared/result.h"

namespace picker {

// Room for picks: one a trace slot, trace 1 first; 0 means no pick.
inline constexpr int kPickSlots = 240;

// The pick file's text for the first `traces` picks.
std::string pick_file_text(std::span<const float> picks, int traces, float delay);

// Reads the picks from a pick file's text into picks[0 .. traces - 1], adding
// DELAY to each. Lines the file lacks leave traces without pick (0). A line
// that does not begin with a number stops the reading with kBadFormat (detail:
// the line number); the picks read before it are kept.
korvane::Status read_pick_text(std::string_view text, int traces, float delay,
                               std::span<float> picks);

// The two as files; the file is replaced safely (temporary file and rename).
// Reading takes a regular file only (a folder is kOpenFailed), through
// korvane::read_whole_file.
korvane::Status write_pick_file(const std::filesystem::path& path, std::span<const float> picks,
                                int traces, float delay);
korvane::Status read_pick_file(const std::filesystem::path& path, int traces, float delay,
                               std::span<float> picks);

// The film's pick file name: the film path with the extension ".fbp".
std::filesystem::path pick_file_path(const std::filesystem::path& film);

}  // namespace picker
