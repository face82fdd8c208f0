#include "kv16/depth/grm_depths.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "kv16/traveltime/curve_colours.h"
#include "kv16/velocity/grm_velocity.h"
#include "kv16/velocity/layer_model.h"
#include "shared/numbers.h"

namespace kv16 {

namespace {

using korvane::leading_number;
using korvane::nearest;
using korvane::number_text;
using korvane::plain_text;

// Depths are cut down to their decimals forgiving the last bits of a binary
// fraction, a billionth of the value and at least of one step (89.6 must not
// become 89.5).
constexpr korvane::CutAllowance kBillionth{.of_value = 1e-9, .at_least = 1e-9};

double cell_value(const GrmSheet& sheet, int receiver, int column) {
  return leading_number(sheet.at(receiver, column));
}

// cos(asin(ratio)), an angle that does not exist counting as 0 (cosine 1).
double critical_cosine(double ratio) {
  return std::cos(ArcSin(ratio).value_or(0.0));
}

}  // namespace

const std::array<std::string_view, grm_column::kCount> kGrmHeadings = {
    "",         "Offset 1",  "Offset 2.", "GRM time", "Velocity", "Velocity",
    "Velocity", "Thickness", "Thickness", "BedRock",  "BedRock"};
const std::array<std::string_view, grm_column::kCount> kGrmSubHeadings = {
    "",          "",         "",         "XY =",   " layer 1", " layer 2",
    " layer 3 ", " layer 1", " layer 2", " depth", "elevation"};

GrmSheet Empty_GRM_Sheet(int nb_geophones) {
  GrmSheet sheet;
  sheet.cells.resize(static_cast<std::size_t>(std::max(nb_geophones, 0) + 1));
  for (int r = 1; r <= nb_geophones; ++r) sheet.at(r, 0) = " Rec." + number_text(r);
  return sheet;
}

std::string GRM_Total_Time_Text(const OptionalNumber& total_time) {
  if (!total_time) return "0";
  return plain_text(nearest(*total_time * 100) / 100);
}

std::string GRM_Cell_Text(const OptionalNumber& value) {
  if (!value || *value == 0) return {};
  return korvane::plain_text_single(static_cast<float>(*value));
}

void Show_GRM_Table(const ProjectModel& model, GrmSheet& sheet, int last_column) {
  for (int r = 1; r <= sheet.receivers(); ++r) {
    for (int c = 1; c <= last_column; ++c) {
      sheet.at(r, c) =
          model.GRM_Table.contains(c, r) ? GRM_Cell_Text(model.GRM_Table(c, r)) : std::string();
    }
  }
}

void Store_GRM_Grid(const GrmSheet& sheet, ProjectModel& model) {
  for (int r = 1; r <= sheet.receivers(); ++r) {
    for (int c = 1; c <= grm_row::kLastSaved; ++c) {
      if (!model.GRM_Table.contains(c, r)) continue;
      const double value = cell_value(sheet, r, c);
      model.GRM_Table(c, r) =
          value != 0 && std::isfinite(value) ? OptionalNumber(value) : std::nullopt;
    }
  }
}

std::vector<int> Shot_Value_Receivers(const ProjectModel& model, double position) {
  const int n = model.Nb_Geophones;
  const double length = model.Line_Length.value_or(0);
  if (n < 1) return {};
  if (position == 0) return {1};
  if (position == length) return {n};
  if (position < 0 || position > length) return {};
  std::vector<int> rows;
  for (int j = 1; j < n; ++j) {
    if (distance_of(model, j) < position && position < distance_of(model, j + 1)) {
      rows.push_back(j + 1);
      rows.push_back(j);
    }
  }
  if (!rows.empty()) return rows;
  for (int j = 1; j <= n; ++j)
    if (distance_of(model, j) == position) return {j};
  // On the line but before the first or beyond the last receiver.
  return {position < distance_of(model, 1) ? 1 : n};
}

void Place_Shot_Values(const ProjectModel& model, GrmSheet& sheet) {
  const ShotRange inside = Shots_Inside_Line(model);
  for (int shot = inside.first; shot <= inside.last && shot <= model.Nb_Shots; ++shot) {
    if (shot < 1 || static_cast<std::size_t>(shot) >= model.Shot_Position.size()) continue;
    const double position = value_of(model.Shot_Position[static_cast<std::size_t>(shot)]);
    const std::string v1 = plain_text(model.Velocity_A(shot, 1));
    const std::string v2 = plain_text(model.Velocity_A(shot, 2));
    const std::string e1 = number_text(value_of(model.Shot_Thickness(shot, 1)));
    for (int r : Shot_Value_Receivers(model, position)) {
      if (r < 1 || r > sheet.receivers()) continue;
      sheet.at(r, grm_column::kV1) = v1;
      sheet.at(r, grm_column::kV2) = v2;
      sheet.at(r, grm_column::kZ1) = e1;
    }
  }
}

std::optional<GrmMessage> Interpolate_Column(GrmSheet& sheet, int column) {
  const int n = sheet.receivers();
  if (n < 1) return std::nullopt;
  if (cell_value(sheet, 1, column) == 0)
    return GrmMessage{std::string(kFirstReceiverMissing), true};
  if (cell_value(sheet, n, column) == 0) return GrmMessage{std::string(kLastReceiverMissing), true};
  const int decimals = column < grm_column::kZ1 ? 0 : 2;
  for (int r = 1; r <= n; ++r) {
    const double a = cell_value(sheet, r, column);
    if (!(a > 0)) continue;
    int next = r + 1;
    while (next <= n && !(cell_value(sheet, next, column) > 0)) ++next;
    if (next > n) continue;
    const double b = cell_value(sheet, next, column);
    const int steps = next - r;
    const double step = (b - a) / steps;
    for (int m = 1; m < steps; ++m)
      sheet.at(r + m, column) =
          number_text(korvane::cut_down(a + m * step, std::pow(10.0, decimals), kBillionth));
  }
  return std::nullopt;
}

std::vector<int> Compute_GRM_Depths(const ProjectModel& model, GrmSheet& sheet) {
  std::vector<int> negative;
  for (int i = 1; i <= sheet.receivers(); ++i) {
    sheet.at(i, grm_column::kBedrockDepth).clear();
    sheet.at(i, grm_column::kBedrockElevation).clear();
    const double tg_ms = cell_value(sheet, i, grm_column::kTg);
    if (tg_ms < 0) negative.push_back(i);
    if (!(tg_ms > 0)) continue;
    const double tg = tg_ms / 1000;
    const double v1 = cell_value(sheet, i, grm_column::kV1);
    const double v2 = cell_value(sheet, i, grm_column::kV2);
    const double v3 = cell_value(sheet, i, grm_column::kV3);
    const double z1 = cell_value(sheet, i, grm_column::kZ1);
    // Each receiver from its own values: one that cannot be computed keeps
    // blank cells, never a neighbour's depth.
    if (v1 == 0 || v3 == 0) continue;
    const double layer_1 = z1 * critical_cosine(v1 / v3) / v1;
    const double z2 =
        korvane::cut_down((tg - layer_1) * v2 / critical_cosine(v2 / v3), 10, kBillionth);
    if (!std::isfinite(z2)) continue;
    // Layer 1 takes more than the whole time-depth: no depth.
    if (z2 < 0) {
      negative.push_back(i);
      continue;
    }
    sheet.at(i, grm_column::kZ2) = plain_text(z2);
    sheet.at(i, grm_column::kBedrockDepth) = plain_text(z1 + z2);
    const double elevation =
        model.Receiver_Table.contains(receiver_row::kElevation, i)
            ? static_cast<double>(model.Receiver_Table(receiver_row::kElevation, i))
            : 0.0;
    sheet.at(i, grm_column::kBedrockElevation) =
        plain_text(korvane::cut_down(elevation - (z1 + z2), 10, kBillionth));
  }
  return negative;
}

std::string GRM_No_Depth_Text(const std::vector<int>& receivers) {
  std::string text = receivers.size() == 1 ? "No depth at receiver" : "No depth at receivers";
  for (std::size_t i = 0; i < receivers.size(); ++i) {
    text += i == 0 ? " " : ", ";
    text += std::to_string(receivers[i]);
  }
  return text + ": negative time-depth or layer 2 thickness";
}

GrmComputation Run_GRM_Computation(ProjectModel& model, GrmSheet& sheet,
                                   const GrmComputationInput& input) {
  GrmComputation out;
  out.xy = input.previous_xy;
  out.xy_text = input.xy_text;
  const std::optional<double> total = korvane::whole_text_number(input.total_time_text);
  if (!total || *total == 0) {
    out.messages.push_back({std::string(kTotalTimeMissing), true});
    out.refused = true;
    return out;
  }
  model.Total_Time = *total;
  const int n = std::min<int>(model.Nb_Geophones, sheet.receivers());

  // XY: the whole part of the number typed; beyond half the receivers the
  // largest even spacing that fits.
  if (const std::optional<double> typed = korvane::whole_text_number(input.xy_text);
      typed && std::isfinite(*typed)) {
    const double halved = leading_number(plain_text(*typed / 2));
    out.xy = static_cast<int16_t>(std::clamp(std::floor(2 * halved), -32768.0, 32767.0));
  }
  if (n / 2.0 < out.xy) {
    out.xy = static_cast<int16_t>(2 * (n / 4));
    out.messages.push_back({"XY Maximum " + number_text(out.xy) + " Receivers...", false});
  }
  if (out.xy < 2) {
    out.messages.push_back({"XY Minimum 2 Receivers...", false});
    out.xy = 2;
  }
  out.xy_text = number_text(out.xy);
  sheet.xy_label = "XY =" + number_text(out.xy);
  Store_GRM_Grid(sheet, model);

  for (int k = 1; k <= n; ++k) {
    if (model.GRM_Table.contains(grm_row::kTg, k)) model.GRM_Table(grm_row::kTg, k) = 0.0;
    for (int c : {grm_column::kTg, grm_column::kV3, grm_column::kZ2}) sheet.at(k, c) = " ";
  }
  // The time-depths before their rounding, for the buried-shot correction.
  std::vector<std::optional<double>> raw_tg(static_cast<std::size_t>(n) + 1);
  const int h = out.xy / 2;
  for (int k = h + 1; k <= n - h; ++k) {
    const int x_receiver = k - h;
    const int y_receiver = k + h;
    const double tay = value_of(model.GRM_Table(grm_row::kTay, y_receiver));
    const double tbx = value_of(model.GRM_Table(grm_row::kTbx, x_receiver));
    const GrmVelocityResult reference =
        GRM_Velocity(model, static_cast<int16_t>(y_receiver), static_cast<int16_t>(x_receiver));
    // Without both times or a refractor velocity (equal times at X and Y)
    // the receiver has no time-depth.
    if (!(tay > 0 && tbx > 0) || !reference.velocity || *reference.velocity == 0) {
      sheet.at(k, grm_column::kTg) = "0";
      continue;
    }
    const double d = korvane::as_single(
        std::fabs(distance_of(model, x_receiver) - distance_of(model, y_receiver)));
    const double vref = *reference.velocity;
    out.last_velocity = vref;
    sheet.at(k, grm_column::kV3) = plain_text(vref);
    const double t = 1000 * d / vref;
    // A negative time-depth (inconsistent times) is shown as it is and gives
    // no depth.
    raw_tg[static_cast<std::size_t>(k)] = (tay + tbx - (*total + t)) / 2;
    const double tg = nearest(10 * *raw_tg[static_cast<std::size_t>(k)]) / 10;
    model.GRM_Table(grm_row::kTg, k) = tg;
    sheet.at(k, grm_column::kTg) = number_text(tg);
  }

  bool failed = false;
  for (int c : {grm_column::kV1, grm_column::kV2, grm_column::kZ1}) {
    if (std::optional<GrmMessage> missing = Interpolate_Column(sheet, c)) {
      out.messages.push_back(std::move(*missing));
      failed = true;
    }
  }
  for (int k = 1; k <= n; ++k) sheet.at(k, grm_column::kZ2) = " ";
  if (failed) return out;
  // Shots h deep: the offset-shot times each lack h cos(asin(V1 / Vref)) / V1
  // and the total time, read at the far shot's surface point, lacks it once,
  // so the time-depth lacks half of it.
  if (input.shot_depth > 0 && std::isfinite(input.shot_depth)) {
    for (int k = 1; k <= n; ++k) {
      const std::optional<double> raw = raw_tg[static_cast<std::size_t>(k)];
      const double v1 = cell_value(sheet, k, grm_column::kV1);
      const double vref = cell_value(sheet, k, grm_column::kV3);
      if (!raw || !(v1 > 0) || !(vref > 0)) continue;
      const double tg =
          nearest(10 * (*raw + 1000 * input.shot_depth * critical_cosine(v1 / vref) / (2 * v1))) /
          10;
      model.GRM_Table(grm_row::kTg, k) = tg;
      sheet.at(k, grm_column::kTg) = number_text(tg);
    }
  }
  const std::vector<int> negative = Compute_GRM_Depths(model, sheet);
  if (!negative.empty()) out.messages.push_back({GRM_No_Depth_Text(negative), false});
  Store_GRM_Grid(sheet, model);
  out.depths_done = true;
  return out;
}

std::string GRM_Info_Text() {
  static constexpr std::string_view kLines[] = {
      "GRM Depth Computation for 3 layers",
      "If not already recorded, you must input the first and second velocities for 1st and "
      "last receivers ",
      "Enter a thickness for the first layer (At least 1st and last receivers)",
      "Velocities and thickness of other receivers will be interpolated",
      "Receiver spacing MUST BE constant to use this GRM module",
      "The true velocity of the bedrock is computed",
      "with the second layer thickness and bedrock depth",
      "You can save the data and print the seismic profil",
      "Formula used (with refraction correction)",
      "Tg  =  (Tay  +  Tbx -  (Tab +  XY / Vref)) / 2 ",
      "it12 = intercept time 1, Z1 = Thickness layer 1",
      "it12 = (Z1 * Cos(ArcSin (V1 / V3))) / V1   ",
      "Prof_GRM = (Tg - it12) * V2 / Cos(ArcSin (V2 / V3))",
      "If you have more than 3 layers, you must group 2 layers. ",
  };
  std::string text;
  for (std::string_view line : kLines) {
    text += line;
    text += "\n\r";
  }
  text += "For only 2 layers, input a fictitious layer 0.01 m thick";
  text += " with an intermediate velocity";
  return text;
}

}  // namespace kv16
