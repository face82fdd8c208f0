#include "traceout/section_page.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "shared/file_tests.h"
#include "shared/numbers.h"
#include "shared/su_file.h"
#include "traceout/display_types.h"
#include "traceout/section_overlays.h"
#include "traceout/su_choice.h"
#include "traceout/trace_display.h"

namespace traceout {
namespace {

using korvane::kTwipsPerMillimetre;
using korvane::leading_number;
using korvane::nearest;
using korvane::PageDocument;

constexpr korvane::PageColour kBlack = 0;
constexpr korvane::PageColour kWhite = 0xFFFFFF;
constexpr korvane::PageColour kRed = 255;
constexpr korvane::PageColour kHeaderGrey = 0xC0C0C0;

// Smallest top margins, twips: room for the labels and title, and for the
// velocity tables above them.
constexpr double kTopMarginPlain = 2268;     // 40 mm
constexpr double kTopMarginVelocity = 3402;  // 60 mm

TraceWords words_of(const korvane::TraceHeader& header) {
  const auto* bytes = header.bytes().data();
  TraceWords words;
  words.tstat = korvane::load_le_i16(bytes + 102);
  words.fbp = header.fbp();
  words.trid = header.trid();
  words.nhs = korvane::load_le_i16(bytes + 32);
  words.cdp = korvane::load_le_i32(bytes + 20);
  return words;
}

// Largest magnitude of the samples; 0 for an all-zero trace (NaN ignored).
float largest_magnitude(std::span<const float> samples) {
  float largest = 0;
  for (const float s : samples) largest = std::max(largest, std::fabs(s));
  return largest;
}

}  // namespace

double smallest_top_margin(bool velocity) {
  return velocity ? kTopMarginVelocity : kTopMarginPlain;
}

std::string running_page_text(const std::string& su_file, const std::string& file_date) {
  return su_file + kMessageTitle + file_date;
}

DocumentOutcome DoDocument(PageDocument& doc, TraceoutState& state, const DocumentInput& input,
                           const DocumentHooks& hooks) {
  DocumentOutcome outcome;
  const auto say = [&](std::string text, NoticeIcon icon) {
    if (hooks.notice) hooks.notice({std::move(text), icon});
  };

  doc.set_pen_colour(kBlack);
  doc.set_brush_style(korvane::PageBrush::kSolid);
  doc.set_brush_colour(kWhite);
  if (state.SU_File.empty()) return outcome;

  auto file = korvane::SuFile::open(state.SU_File, korvane::FileAccess::kReadOnly);
  if (!file || file->trace_count() < 1) {
    say(unreadable_file_text(state.SU_File), NoticeIcon::kCritical);
    return outcome;
  }
  state.Nb_Samples = file->ns();
  state.Sample_Interval = file->dt();
  state.Trace_Count = static_cast<std::int32_t>(
      std::min<std::int64_t>(file->trace_count(), std::numeric_limits<std::int32_t>::max()));

  // The window's values.
  state.Enlarge = leading_number(input.Text12);
  if (state.Enlarge == 0) state.Enlarge = 1;
  if (const auto w = korvane::to_int16(leading_number(input.Text4) * kTwipsPerMillimetre)) {
    state.Large_plot = *w;
  }
  if (const auto h = korvane::to_int16(leading_number(input.Text5) * kTwipsPerMillimetre)) {
    state.Haut_plot = *h;
  }
  state.Time_plot = leading_number(input.Text6);
  state.Time_Line = leading_number(input.Text7);
  state.Label_Spacing = leading_number(input.Text10);
  std::int32_t first = korvane::to_int32_or(leading_number(input.Text2), 1);
  std::int32_t last = korvane::to_int32_or(leading_number(input.Text3), state.Trace_Count);
  state.Left_Margin = doc.margins().left;
  const double page_width_mm = doc.page_width() / kTwipsPerMillimetre;
  const double page_height_mm = doc.page_height() / kTwipsPerMillimetre;
  const double fold_reserve_mm = input.fold ? 20 : 0;
  const double left_mm = leading_number(input.Text8);
  double upper_mm = leading_number(input.Text9);

  // Room above the section for the labels, the title and the tables.
  const double smallest_top = smallest_top_margin(input.velocity);
  if (doc.margins().top < smallest_top) {
    say(input.velocity ? " The upper margin is enlarged to 60 mm"
                       : " The upper margin is enlarged to 40 mm",
        NoticeIcon::kInformation);
    doc.set_top_margin(smallest_top);
    outcome.Text9 = input.velocity ? "60" : "40";
    upper_mm = input.velocity ? 60 : 40;
  }

  // The range of traces, within the file.
  if (first < 1) {
    first = 1;
    outcome.Text2 = "1";
  }
  if (last > state.Trace_Count) {
    last = state.Trace_Count;
    outcome.Text3 = korvane::plain_text(last);
    say("The SU file holds" + korvane::number_text(last) + " traces: the section ends at trace" +
            korvane::number_text(last),
        NoticeIcon::kExclamation);
  }
  if (last < first) {
    say(" The last trace is before the first one, correct the trace range", NoticeIcon::kCritical);
    return outcome;
  }
  state.First_Trace = first;
  state.Last_Trace = last;

  const double total_ms = leading_number(input.Text6);
  double samples_to_draw = 0;
  if (state.Sample_Interval > 0 && total_ms > 0) {
    samples_to_draw = korvane::whole_part(total_ms * 1000.0 / state.Sample_Interval);
  }
  state.Samples_To_Draw =
      static_cast<std::int32_t>(std::min<double>(samples_to_draw, state.Nb_Samples));
  const std::int64_t count = static_cast<std::int64_t>(last) - first + 1;
  state.Trace_Spacing = state.Large_plot / static_cast<double>(count);
  state.Clip_Width = static_cast<float>(state.Trace_Spacing / 1.6);

  // The page must hold the section.
  if (leading_number(input.Text5) + fold_reserve_mm + 20 + upper_mm > page_height_mm) {
    say(" Your plot height is too large, correct size page or profile height",
        NoticeIcon::kCritical);
    return outcome;
  }
  if (leading_number(input.Text4) + 20 + left_mm > page_width_mm) {
    say(" Your plot width is too large, correct size page or profile width", NoticeIcon::kCritical);
    return outcome;
  }

  // Which trace each position draws, and its words where an overlay needs them.
  std::vector<SectionTrace> positions(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    positions[static_cast<std::size_t>(i)].number =
        static_cast<std::int32_t>(input.Inverse_trace ? last - i : first + i);
  }
  if (input.fold || input.topo || input.velocity || input.CDP) {
    for (SectionTrace& position : positions) {
      if (const auto header = file->read_header(position.number)) {
        position.words = words_of(*header);
      }
    }
  }

  const double L = doc.margins().left;
  const double T = doc.margins().top;
  const double W = state.Large_plot;
  const double H = state.Haut_plot;

  doc.start_doc();
  doc.set_brush_style(korvane::PageBrush::kTransparent);
  // The frame is drawn last, with the pen in force here, so that no time line
  // or trace breaks its edges.
  const double frame_pen_width = doc.pen_width();
  Affichage_Label(doc, state, input.Text10, input.CDP, positions);

  doc.set_header_size(9);
  doc.set_header_colour(kHeaderGrey);
  doc.set_header_text(running_page_text(state.SU_File, input.file_date));

  const double title_y = input.velocity ? T - 2500 : T / 2;
  doc.set_font_size(14);
  doc.text_at(state.Left_Margin, title_y, input.Text1);
  if (!input.Text13.empty() || !input.Text14.empty()) {
    doc.text_at(state.Left_Margin, title_y + 350, input.Text13);
    doc.text_at(W + state.Left_Margin - 300, title_y + 350, input.Text14);
  }

  if (input.fold) Affichage_Fold(doc, state, input.Text15, positions, hooks.notice);
  if (input.topo) Affichage_topo(doc, state, positions);
  if (input.velocity) {
    auto model = velocity_model_file(state.SU_File);
    if (!model) {
      const auto chosen = state.Chosen_Velocity_Files.find(state.SU_File);
      if (chosen != state.Chosen_Velocity_Files.end() && korvane::file_exists(chosen->second))
        model = chosen->second;
    }
    if (!model && hooks.locate_velocity_file) {
      model = hooks.locate_velocity_file(state.SU_Folder);
      if (model && !korvane::file_exists(*model)) model.reset();
      if (model) state.Chosen_Velocity_Files[state.SU_File] = *model;
    }
    if (model) {
      if (const auto functions = read_velocity_model(*model)) {
        Affichage_model_vitesse(doc, state, *functions, positions);
      }
    }
  }

  doc.set_current_x(state.Left_Margin / 2);
  doc.set_current_y(T + H / 2);
  doc.set_font_size(10);
  doc.set_text_angle(900);
  doc.text(" Time x 2 (ms)");
  doc.set_text_angle(0);

  Affichage_line_Temps(doc, state);

  // The traces.
  state.Trace_Samples.assign(static_cast<std::size_t>(state.Nb_Samples), 0.0f);
  const double dy = state.Samples_To_Draw > 0 ? H / state.Samples_To_Draw : 0;
  if (state.Display_Type == "color") Lecture_INI_Couleur(state);
  doc.set_brush_style(korvane::PageBrush::kSolid);
  doc.set_brush_colour(kBlack);
  doc.set_pen_colour(kBlack);
  if (state.Display_Type.empty()) state.Display_Type = "normal";
  int display = input.combo1;
  if (display < 0) {
    display = 0;
    outcome.combo1 = 0;
  }

  TraceDrawer drawer;
  bool have_reference = false;
  double normalisation = 0;
  const double dt_ms = state.Sample_Interval / 1000.0;
  std::int64_t done = 0;
  bool stopped = false;
  const auto draw_position = [&](std::int32_t k, const TraceWords& words,
                                 std::span<const float> samples) {
    const double x = nearest(trace_centre(state, doc, k));
    if (words.trid <= 1) {
      if (samples.data() != state.Trace_Samples.data()) {
        std::copy(samples.begin(), samples.end(), state.Trace_Samples.begin());
      }
      if (input.Egal || !have_reference) {
        state.Max_Amplitude = largest_magnitude(state.Trace_Samples);
        normalisation = state.Max_Amplitude > 0 ? state.Clip_Width / state.Max_Amplitude : 0;
        have_reference = true;
      }
      const double amplitude = normalisation * state.Enlarge;
      if (input.Check1 && words.fbp > 0 && dt_ms > 0) {
        doc.set_pen_colour(kRed);
        doc.set_pen_width(3);
        const double pick = korvane::to_int16_or((words.fbp / 10.0) / dt_ms, 0);
        const double y = pick * dy + T;
        doc.line(x - state.Trace_Spacing / 3, y, x + state.Trace_Spacing / 3, y);
      }
      TracePlacement placement{.x = x,
                               .dy = dy,
                               .amplitude = amplitude,
                               .fade = 1,
                               .topo = input.topo,
                               .reverse = input.Check3,
                               .clip = input.Check2,
                               .k = k};
      state.First_Sample = 1;
      if (input.topo && words.tstat != 0 && dt_ms > 0) {
        state.First_Sample =
            std::max<std::int32_t>(1, korvane::to_int32_or(words.tstat / dt_ms, 1));
        placement.fade = 0;
      }
      drawer.draw(doc, state, display, placement, state.Trace_Samples);
    }
    ++done;
    if (hooks.progress && !hooks.progress(done, count)) stopped = true;
  };

  korvane::Status read_status;
  if (!input.Inverse_trace) {
    read_status = file->read_traces(first, count, [&](const korvane::TraceView& trace) {
      draw_position(static_cast<std::int32_t>(first + done), words_of(trace.header), trace.samples);
      return stopped ? korvane::Visit::kStop : korvane::Visit::kContinue;
    });
  } else {
    for (std::int64_t i = 0; i < count && !stopped; ++i) {
      const std::int32_t number = positions[static_cast<std::size_t>(i)].number;
      const auto header = file->read_header(number);
      if (!header) {
        read_status = korvane::Failure{header.error()};
        break;
      }
      read_status = file->read_samples(number, state.Trace_Samples);
      if (!read_status) break;
      draw_position(static_cast<std::int32_t>(first + i), words_of(*header), state.Trace_Samples);
    }
  }
  if (stopped) {
    doc.abandon_doc();
    outcome.cancelled = true;
    return outcome;
  }
  if (!read_status) say(unreadable_file_text(state.SU_File), NoticeIcon::kCritical);
  doc.set_pen_colour(kBlack);
  doc.set_pen_width(frame_pen_width);
  doc.set_brush_style(korvane::PageBrush::kTransparent);
  const std::array<korvane::PagePoint, 4> frame = {
      korvane::PagePoint{L, T}, korvane::PagePoint{L + W, T}, korvane::PagePoint{L + W, T + H},
      korvane::PagePoint{L, T + H}};
  doc.polygon(frame);
  doc.end_doc();
  outcome.laid_out = true;
  return outcome;
}

}  // namespace traceout
