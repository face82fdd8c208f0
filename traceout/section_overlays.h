#pragma once
// What the section page draws besides the traces: the trace labels, the
// topography line, the fold panel, the time lines and the velocity-model
// tables, and the table frame they use.
//
// Every routine draws on the open page of a PageDocument with the section's
// values of the last layout in TraceoutState (First_Trace, Last_Trace,
// Trace_Spacing, Large_plot, Haut_plot, Samples_To_Draw, Sample_Interval,
// Left_Margin); L and T are the document's left and top margins, the
// section's top-left corner.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/page_document.h"
#include "shared/result.h"
#include "traceout/traceout_state.h"

namespace traceout {

// The header words of one trace that the page uses.
struct TraceWords {
  std::int16_t tstat = 0;  // total static, ms
  std::int16_t fbp = 0;    // first-break pick, tenths of a ms; 0 or less: none
  std::int16_t trid = 0;   // above 1: dead
  std::int16_t nhs = 0;    // fold
  std::int32_t cdp = 0;
  bool operator==(const TraceWords&) const = default;
};

// One drawing position of the section, First_Trace first: the trace drawn
// there (mirrored with "Inverse traces") and its words.
struct SectionTrace {
  std::int32_t number = 0;
  TraceWords words;
};

// Centre of drawing position k (First_Trace to Last_Trace), twips, unrounded.
double trace_centre(const TraceoutState& state, const korvane::PageDocument& doc, std::int32_t k);

// Affichage_Label: Label_Spacing from `text10` (0 becomes 10); the axis word
// "CDP" or "Trace"; every Label_Spacing-th position from the first carries a
// tick and the number of the trace drawn there, or its cdp word with
// `cdp_numbering`. A negative spacing labels only a section of one trace.
void Affichage_Label(korvane::PageDocument& doc, TraceoutState& state, std::string_view text10,
                     bool cdp_numbering, std::span<const SectionTrace> positions);

// Affichage_topo: the green line of the traces' tstat on the section's time
// axis, from the left edge to the right edge; nothing when no sample is drawn.
void Affichage_topo(korvane::PageDocument& doc, const TraceoutState& state,
                    std::span<const SectionTrace> positions);

// Affichage_Fold: the fold panel below the section. The maximum is the
// largest nhs (0 counting as 1), or the number of `text15` rounded when that
// is 1 or more. "Fold max=1 !" goes to `notice` when the maximum is 1.
void Affichage_Fold(korvane::PageDocument& doc, const TraceoutState& state, std::string_view text15,
                    std::span<const SectionTrace> positions, const NoticeFn& notice);

// Affichage_line_Temps: a line and its time every Time_Line ms rounded to
// whole samples; none when that step is below one sample.
void Affichage_line_Temps(korvane::PageDocument& doc, const TraceoutState& state);

// One velocity function of a model file: position 1 the CDP, 2 to 11 the
// times (ms), 12 to 21 Vnmo, 22 to 31 Vint; values[0] is position 1.
struct VelocityFunction {
  std::array<double, 31> values = {};
};
inline constexpr int kVelocityFunctions = 10;

// The model file beside the SU file: SU_File without its last two
// characters, then "vel", found without regard to case; nullopt when there
// is none.
std::optional<std::filesystem::path> velocity_model_file(std::string_view su_file);

// Reads up to ten functions of 31 numbers (separated by commas, blanks or
// line ends). Only the functions whose CDP number was read are returned; the
// values a short file lacks are 0. kOpenFailed / kReadFailed when the file
// cannot be read.
korvane::Result<std::vector<VelocityFunction>> read_velocity_model(
    const std::filesystem::path& path);

// Rows of a function's table: the times before the first 0 among positions 2
// to 9.
int velocity_rows(const VelocityFunction& function);

// Affichage_model_vitesse: above each position whose trace's cdp matches a
// function, a tick and the function's table (font Arial, the previous font
// name given back afterwards).
void Affichage_model_vitesse(korvane::PageDocument& doc, const TraceoutState& state,
                             std::span<const VelocityFunction> functions,
                             std::span<const SectionTrace> positions);

// The point string of the table frame: (x, y), (x + dx, y), (x + dx, y + dy),
// (x, y + dy), each number in the signed form.
std::string cadre_point_string(std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy);
// Trace_Cadre: that frame as a polygon with the current pen and brush, and
// the line under its header row, 200 twips below the top.
void Trace_Cadre(korvane::PageDocument& doc, std::int32_t x, std::int32_t y, std::int32_t dx,
                 std::int32_t dy);

}  // namespace traceout
