#include "kv16/depth/abc_receivers.h"
#include "kv16/depth/shot_values.h"

#include <algorithm>
#include <cmath>

#include "kv16/traveltime/curve_colours.h"
#include "kv16/velocity/layer_model.h"
#include "kv16/velocity/layer_velocities.h"
#include "shared/numbers.h"

namespace kv16 {

namespace {

using namespace receiver_row;

constexpr int kAbcLayers = 4;

// One usable shot's values, index 1 .. 4 velocities, 5 and 6 IT1 and IT2.
struct ShotValues {
  int shot = 0;
  double position = 0;
  std::array<double, 7> value{};
};

constexpr int kIt1Index = 5;
constexpr int kIt2Index = 6;

// Linear interpolation at `d` over the shots (in position order); beyond
// either end, that end's value.
double interpolate(const std::vector<ShotValues>& shots, std::size_t index, double d) {
  if (d <= shots.front().position) return shots.front().value[index];
  if (d >= shots.back().position) return shots.back().value[index];
  for (std::size_t k = 0; k + 1 < shots.size(); ++k) {
    const ShotValues& a = shots[k];
    const ShotValues& b = shots[k + 1];
    if (d < a.position || d > b.position) continue;
    const double span = b.position - a.position;
    if (span <= 0) return a.value[index];
    return a.value[index] + (b.value[index] - a.value[index]) * (d - a.position) / span;
  }
  return shots.back().value[index];
}

std::string shot_list(const std::vector<int>& shots) {
  std::string text;
  for (const int shot : shots) {
    if (!text.empty()) text += ", ";
    text += std::to_string(shot);
  }
  return text;
}

}  // namespace

int Proposed_Layer_Count(const ProjectModel& model) {
  const ShotRange range = Shots_Inside_Line(model);
  int count = 1;
  for (int shot = range.first; shot <= range.last; ++shot) {
    for (int k = kAbcLayers; k > count; --k) {
      if (model.Velocity_A(shot, k) > 0 || model.Velocity_B(shot, k) > 0) {
        count = k;
        break;
      }
    }
  }
  return count;
}

InterpolationResult Interpolate_Shot_Values(ProjectModel& model, int layers) {
  InterpolationResult out;
  const ShotRange range = Shots_Inside_Line(model);
  std::vector<ShotValues> shots;
  std::optional<std::string> first_refusal;
  const auto refuse = [&](int shot, const std::string& text) {
    out.left_out.push_back(shot);
    if (!first_refusal) first_refusal = text;
  };
  for (int shot = range.first; shot <= range.last; ++shot) {
    if (shot < 1 || shot > model.Nb_Shots) continue;
    const LayerVelocities lv = Get_Layer_Velocities(ABC_Layer_Source(model, shot, layers));
    if (!lv.ok()) {
      refuse(shot, lv.message->text);
      continue;
    }
    ShotValues values{.shot = shot, .position = shot_value(model.Shot_Position, shot)};
    const int velocity_layers = std::max(layers, 2);
    bool complete = true;
    std::string missing;
    for (int k = 1; k <= velocity_layers && complete; ++k) {
      values.value[k] = lv.V[k].value_or(0);
      if (lv.V[k]) continue;
      complete = false;
      // An apparent velocity without a true one: not faster than the layer
      // above it.
      const bool measured = model.Velocity_A(shot, k) > 0 || model.Velocity_B(shot, k) > 0;
      missing = measured && k > 1 ? "Velocity " + std::to_string(k) + " must be greater as " +
                                        std::to_string(k - 1)
                                  : "Layer " + std::to_string(k) + " velocity is missing";
    }
    if (!complete) {
      refuse(shot, missing);
      continue;
    }
    const std::optional<double> it1 = Mean_Intercept_Time(model, shot, 1);
    const std::optional<double> it2 = Mean_Intercept_Time(model, shot, 2);
    if ((layers > 2 && !it1) || (layers > 3 && !it2)) {
      refuse(shot, "An intercept time is missing");
      continue;
    }
    values.value[kIt1Index] = it1.value_or(0);
    values.value[kIt2Index] = it2.value_or(0);
    const char* order = nullptr;
    if (values.value[1] > values.value[2]) {
      order = "Velocity 2 must be greater as 1";
    } else if (layers > 2 && values.value[2] > values.value[3]) {
      order = "Velocity 3 must be greater as 2";
    } else if (layers > 3 && values.value[3] > values.value[4]) {
      order = "Velocity 4 must be greater as 3";
    } else if (layers > 3 && values.value[kIt1Index] > values.value[kIt2Index]) {
      order = "Intercept 2 must be greater as 1";
    }
    if (order != nullptr) {
      refuse(shot, order);
      continue;
    }
    shots.push_back(values);
  }
  std::stable_sort(shots.begin(), shots.end(), [](const ShotValues& a, const ShotValues& b) {
    return a.position < b.position;
  });
  for (const ShotValues& values : shots) out.shots.push_back(values.shot);

  if (shots.empty()) {
    out.message = std::string(first_refusal.value_or("No shot inside the line")) +
                  "\r\nNo shot inside the line can be interpolated: the receivers keep their "
                  "velocities and intercept times.";
    return out;
  }
  if (!out.left_out.empty()) {
    out.message =
        *first_refusal + "\r\nShot(s) left out of the interpolation: " + shot_list(out.left_out);
  }

  struct Pass {
    int row;
    std::size_t index;
    bool velocity;
    bool runs;
  };
  const Pass passes[] = {{kV1, 1, true, true},
                         {kV2, 2, true, true},
                         {kV3, 3, true, layers > 2},
                         {kV4, 4, true, layers > 3},
                         {kIT1, kIt1Index, false, layers > 2},
                         {kIT2, kIt2Index, false, layers > 3}};
  for (int r = 1; r <= model.Nb_Geophones; ++r) {
    const double d = model.Receiver_Table(kDistance, r);
    for (const Pass& pass : passes) {
      if (!pass.runs) {
        if (!pass.velocity) model.Receiver_Table(pass.row, r) = 0;
        continue;
      }
      const double v = interpolate(shots, pass.index, d);
      model.Receiver_Table(pass.row, r) = static_cast<float>(
          pass.velocity ? korvane::cut_down_rounded(v, 1) : korvane::cut_down_rounded(v, 10));
    }
  }
  out.written = true;
  return out;
}

RepairedDelays Repair_Delay_Times(const ProjectModel& model) {
  const int n = model.Nb_Geophones;
  RepairedDelays out;
  out.delay.assign(static_cast<std::size_t>(std::max(n, 0)) + 1, 0.0);
  out.repaired.assign(out.delay.size(), false);
  const auto stored = [&](int r) -> double {
    return r >= 1 && r <= n ? model.Receiver_Table(kDelayTime, r) : 0.0;
  };
  for (int j = 1; j <= n; ++j) out.delay[j] = stored(j);
  for (int j = 1; j <= n; ++j) {
    if (out.delay[j] != 0) continue;
    double value = 0;
    if (j == 1) value = stored(2);
    if (j == n) value = out.delay[n - 1 >= 1 ? n - 1 : 0];
    if (value == 0 && j < n) {
      const double left = j > 1 ? out.delay[j - 1] : 0;
      value = (left + stored(j + 1)) / 2;
    }
    out.delay[j] = static_cast<float>(value);
    out.repaired[j] = value != 0;
  }
  return out;
}

AbcDepths Compute_Receiver_Depths(ProjectModel& model, const RepairedDelays& delays, int layers,
                                  double explosion_depth) {
  ProjectModel work = model;
  for (int r = 1; r <= model.Nb_Geophones && r < static_cast<int>(delays.delay.size()); ++r) {
    work.Receiver_Table(kDelayTime, r) = static_cast<float>(delays.delay[r]);
  }
  AbcDepths out = Compute_ABC_Depths(work, layers, explosion_depth);
  for (int r = 1; r <= model.Nb_Geophones; ++r) {
    for (const int row : {kBedrockDepth, kE1, kE2, kE3}) {
      model.Receiver_Table(row, r) = work.Receiver_Table(row, r);
    }
  }
  return out;
}

LayerCountInput Read_Layer_Count(const std::string& text) {
  LayerCountInput out;
  const double value = korvane::nearest(korvane::leading_number(text));
  if (value > kAbcLayers) {
    out.refusal = "Too many Layers..max: 4";
  } else if (!(value >= 1)) {
    out.refusal = "Layer Number is missing...";
  } else {
    out.layers = static_cast<int>(value);
  }
  return out;
}

GridTexts Receiver_Grid_Texts(const ProjectModel& model, const RepairedDelays& delays) {
  const int n = model.Nb_Geophones;
  GridTexts texts(static_cast<std::size_t>(std::max(n, 0)) + 1, std::vector<std::string>(11));
  texts[0] = {"", "IT1", "IT2", "delay", "V1", "V2", "V3", "V4", "Depth1", "Depth2", "Rock"};
  const auto plain = [&](int row, int r) {
    return korvane::plain_text_single(model.Receiver_Table(row, r));
  };
  for (int r = 1; r <= n; ++r) {
    std::vector<std::string>& line = texts[r];
    line[0] = korvane::number_text(r) + "/" +
              korvane::number_text_single(model.Receiver_Table(kDistance, r));
    line[1] = plain(kIT1, r);
    line[2] = plain(kIT2, r);
    const double delay = r < static_cast<int>(delays.delay.size())
                             ? delays.delay[r]
                             : model.Receiver_Table(kDelayTime, r);
    line[3] = korvane::plain_text_single(static_cast<float>(delay));
    line[4] = plain(kV1, r);
    line[5] = plain(kV2, r);
    line[6] = plain(kV3, r);
    line[7] = plain(kV4, r);
    line[8] = plain(kE1, r);
    line[9] = plain(kE2, r);
    line[10] = korvane::number_text_single(model.Receiver_Table(kBedrockDepth, r));
  }
  return texts;
}

GridTexts Shot_Grid_Texts(const ProjectModel& model) {
  const int n = model.Nb_Shots;
  GridTexts texts(static_cast<std::size_t>(2 * std::max(n, 0)) + 1, std::vector<std::string>(11));
  texts[0] = {"", "IT1", "IT2", "IT3", "V1", "V2", "V3", "V4", "Depth1", "Depth2", "Rock"};
  for (int s = 1; s <= n; ++s) {
    std::vector<std::string>& a = texts[2 * s - 1];
    std::vector<std::string>& b = texts[2 * s];
    a[0] = " Shot." + korvane::number_text(s);
    b[0] = korvane::number_text(shot_value(model.Shot_Position, s)) + "m";
    for (int k = 1; k <= 3; ++k) {
      a[k] = korvane::number_text(value_of(model.Intercept_A(s, k)));
      b[k] = korvane::number_text(value_of(model.Intercept_B(s, k)));
    }
    for (int k = 1; k <= 4; ++k) {
      a[3 + k] = korvane::number_text(model.Velocity_A(s, k));
      b[3 + k] = korvane::number_text(model.Velocity_B(s, k));
    }
    const double e1 = value_of(model.Shot_Thickness(s, 1));
    const double e2 = value_of(model.Shot_Thickness(s, 2));
    const double e3 = value_of(model.Shot_Thickness(s, 3));
    a[8] = korvane::plain_text(e1);
    a[9] = korvane::plain_text(e2 > 0 ? e1 + e2 : 0);
    a[10] = korvane::plain_text(e3 > 0 ? e1 + e2 + e3 : 0);
  }
  return texts;
}

void Read_Receiver_Grid(ProjectModel& model, const GridTexts& texts) {
  constexpr int kNumberRows[] = {kIT1, kIT2, kDelayTime, kV1, kV2, kV3, kV4};
  constexpr int kLeadingRows[] = {kE1, kE2, kBedrockDepth};
  for (int r = 1; r <= model.Nb_Geophones && r < static_cast<int>(texts.size()); ++r) {
    const std::vector<std::string>& line = texts[r];
    for (int c = 1; c <= 7 && c < static_cast<int>(line.size()); ++c) {
      if (const std::optional<double> value = korvane::whole_text_number(line[c])) {
        model.Receiver_Table(kNumberRows[c - 1], r) = static_cast<float>(*value);
      }
    }
    for (int c = 8; c <= 10 && c < static_cast<int>(line.size()); ++c) {
      model.Receiver_Table(kLeadingRows[c - 8], r) =
          static_cast<float>(korvane::leading_number(line[c]));
    }
  }
}

}  // namespace kv16
