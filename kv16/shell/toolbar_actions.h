#pragma once
// The checks and small rules behind kv16's toolbar and the menu entries that
// open tool windows or change display options: what a language entry sets,
// where a project's notes file lies, whether the depth and GRM windows have
// the times they need.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kv16/project/project_model.h"
#include "kv16/project/settings_file.h"

namespace kv16 {

// The languages of the texts that the page-layout program prints.
enum class PrintLanguage { kEnglish, kFrench, kSpanish, kGerman, kItalian };

// Sets the flag of `language` and clears the four others.
void choose_language(LanguageFlags& flags, PrintLanguage language);

// The project's notes file: Project_File with its extension replaced by
// ".rtf" ("/d/Line 1/demo.KV5" -> "/d/Line 1/demo.rtf"). Empty when no
// project is open.
std::filesystem::path notes_file_name(const std::string& project_file);

// "Depth Calculation" may open: some receiver has a delay time (row 1 not 0).
bool delay_times_present(const ProjectModel& model);

// "Generalized Reciprocal Method" may open: Total_Time is not 0 and some
// receiver has a GRM time Tay (row 1).
bool grm_times_present(const ProjectModel& model);

// The toolbar's total-time question: the number the answer begins with; a
// cancelled or non-numeric answer gives 0.
double total_time_answer(const std::optional<std::string>& answer);

// One mark of the "Display Delay" overlay on the travel-time chart: a point
// with circles around it, in chart units (x 0..96 along the line, y a time
// divided by the chart's time factor).
struct DelayMark {
  double x = 0;
  double y = 0;
  std::uint32_t colour = 0;  // 0x00BBGGRR
  std::vector<double> radii;
};

// The overlay's marks, receivers first: IT1, IT2 and the delay time of each
// receiver (blue, magenta, green; one circle of 0.2 / zoom_distance), then the
// mean intercept times of refractors 1 to 4 of each shot (blue, magenta,
// green, red; circles of 0.1, 0.2 and 0.3). A value of 0 or without a value
// gives no mark. Empty when Line_Length, `time_factor` or `zoom_distance`
// is 0.
std::vector<DelayMark> delay_overlay(const ProjectModel& model, double time_factor,
                                     double zoom_distance);

}  // namespace kv16
