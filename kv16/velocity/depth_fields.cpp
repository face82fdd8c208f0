#include "kv16/velocity/depth_fields.h"

#include <cmath>

#include "kv16/velocity/layer_model.h"
#include "shared/numbers.h"

namespace kv16 {

namespace {
using V = DepthValue;
using S = DepthShownAs;
using St = DepthStoredAs;
}  // namespace

const std::array<DepthField, 26> kDepthFields = {{
    {"V1A", "Text2", V::kVelocityA, 1, S::kPadded, St::kInt16, kClickTip},
    {"V2A", "Text3", V::kVelocityA, 2, S::kPadded, St::kInt16, kClickTip},
    {"V3A", "Text4", V::kVelocityA, 3, S::kPlainFromLayer, St::kInt16, kClickTip},
    {"V4A", "Text5", V::kVelocityA, 4, S::kPlainFromLayer, St::kInt16, kClickTip},
    {"V5A", "Text6", V::kVelocityA, 5, S::kPlainFromLayer, St::kInt16, kClickTip},
    {"V1B", "Text7", V::kVelocityB, 1, S::kPadded, St::kInt16, kClickTip},
    {"V2B", "Text8", V::kVelocityB, 2, S::kPadded, St::kInt16, kClickTip},
    {"V3B", "Text9", V::kVelocityB, 3, S::kPlainPositiveFromLayer, St::kInt16, kClickTip},
    {"V4B", "Text10", V::kVelocityB, 4, S::kPlainPositiveFromLayer, St::kInt16, kClickTip},
    {"V5B", "Text11", V::kVelocityB, 5, S::kPlainPositiveFromLayer, St::kInt16, kClickTip},
    {"IT1A", "Text31", V::kInterceptA, 1, S::kPaddedTenths, St::kAsRead, kChartTip},
    {"IT2A", "Text37", V::kInterceptA, 2, S::kPaddedTenths, St::kAsRead, kChartTip},
    {"IT3A", "Text39", V::kInterceptA, 3, S::kPaddedTenths, St::kAsRead, kChartTip},
    {"IT4A", "Text41", V::kInterceptA, 4, S::kPaddedTenths, St::kAsRead, kChartTip},
    {"IT1B", "Text36", V::kInterceptB, 1, S::kPaddedTenths, St::kAsRead, {}},
    {"IT2B", "Text38", V::kInterceptB, 2, S::kPaddedTenths, St::kAsRead, {}},
    {"IT3B", "Text40", V::kInterceptB, 3, S::kPaddedTenths, St::kAsRead, {}},
    {"IT4B", "Text42", V::kInterceptB, 4, S::kPaddedTenths, St::kAsRead, {}},
    {"CD1A", "Text44", V::kCriticalDistanceA, 1, S::kPaddedTenths, St::kAsRead, kChartTip},
    {"CD2A", "Text46", V::kCriticalDistanceA, 2, S::kPaddedTenths, St::kAsRead, kChartTip},
    {"CD3A", "Text48", V::kCriticalDistanceA, 3, S::kPaddedTenths, St::kAsRead, kChartTip},
    {"CD4A", "Text50", V::kCriticalDistanceA, 4, S::kPaddedTenths, St::kAsRead, kChartTip},
    {"CD1B", "Text45", V::kCriticalDistanceB, 1, S::kPaddedTenths, St::kAsRead, {}},
    {"CD2B", "Text47", V::kCriticalDistanceB, 2, S::kPaddedTenths, St::kAsRead, {}},
    {"CD3B", "Text49", V::kCriticalDistanceB, 3, S::kPaddedTenths, St::kAsRead, {}},
    {"CD4B", "Text51", V::kCriticalDistanceB, 4, S::kPaddedTenths, St::kAsRead, {}},
}};

const DepthField* Depth_Field_By_Code(std::string_view code) {
  for (const DepthField& field : kDepthFields)
    if (field.code == code) return &field;
  return nullptr;
}

const DepthField* Depth_Field_By_Control(std::string_view control) {
  for (const DepthField& field : kDepthFields)
    if (field.control == control) return &field;
  return nullptr;
}

const std::vector<std::string_view> kClearOrder = {
    "Text21", "Text26", "Text1",  "Text2",  "Text3",  "Text4",  "Text5",  "Text6",  "Text7",
    "Text8",  "Text9",  "Text10", "Text11", "Text12", "Text13", "Text14", "Text15", "Text16",
    "Text17", "Text18", "Text19", "Text20", "Text21", "Text22", "Text23", "Text24", "Text25",
    "Text27", "Text28", "Text29", "Text30", "Text32", "Text33", "Text34", "Text35", "Text31",
    "Text36", "Text37", "Text38", "Text39", "Text40", "Text41", "Text42"};

void Clear_Depth_Fields(DepthFieldTexts& texts) {
  for (const std::string_view control : kClearOrder) texts[std::string(control)].clear();
}

namespace {

// The fields of layers 3, 4 and 5: velocities, true velocity, the intercept
// times and critical distances of the refractor on its top, thickness, depth.
const std::array<std::vector<std::string_view>, 3> kLayerFields = {{
    {"Text4", "Text9", "Text14", "Text37", "Text38", "Text18", "Text46", "Text47", "Text23",
     "Text29", "Text33"},
    {"Text5", "Text10", "Text15", "Text39", "Text40", "Text19", "Text48", "Text49", "Text24",
     "Text30", "Text34"},
    {"Text6", "Text11", "Text16", "Text41", "Text42", "Text20", "Text50", "Text51", "Text25",
     "Text35"},
}};

std::string text_of(const DepthFieldTexts& texts, std::string_view control) {
  const auto it = texts.find(std::string(control));
  return it == texts.end() ? std::string() : it->second;
}

std::string control_name(int number) {
  return "Text" + std::to_string(number);
}

double tenths(double value) {
  return korvane::whole_part(10 * value) / 10;
}

OptionalNumber* element(std::vector<OptionalNumber>& values, int shot) {
  if (shot < 0 || static_cast<std::size_t>(shot) >= values.size()) return nullptr;
  return &values[static_cast<std::size_t>(shot)];
}

Array2D<OptionalNumber>& table_of(ProjectModel& model, DepthValue value) {
  switch (value) {
    case DepthValue::kInterceptA:
      return model.Intercept_A;
    case DepthValue::kInterceptB:
      return model.Intercept_B;
    case DepthValue::kCriticalDistanceA:
      return model.Critical_Distance_A;
    default:
      return model.Critical_Distance_B;
  }
}

}  // namespace

std::vector<std::string_view> Layer_Fields_Above(double layer_count) {
  std::vector<std::string_view> fields;
  if (layer_count != 2 && layer_count != 3 && layer_count != 4) return fields;
  for (int layer = static_cast<int>(layer_count) + 1; layer <= 5; ++layer) {
    const auto& row = kLayerFields[static_cast<std::size_t>(layer - 3)];
    fields.insert(fields.end(), row.begin(), row.end());
  }
  return fields;
}

std::optional<std::string> Apply_Layer_Count(DepthFieldTexts& texts) {
  const double n = Field_Number(texts, "Text21");
  if (n > 5) return std::string("Impossible layer value");
  for (const std::string_view control : Layer_Fields_Above(n)) texts[std::string(control)].clear();
  return std::nullopt;
}

bool Is_Mean_Field(std::string_view control) {
  for (int k = 17; k <= 25; ++k)
    if (k != 21 && control == control_name(k)) return true;
  return false;
}

double Field_Number(const DepthFieldTexts& texts, std::string_view control) {
  return korvane::leading_number(text_of(texts, control));
}

void Display_Shot_Values(ProjectModel& model, int shot, InterpretationState& state,
                         std::string_view mode, DepthFieldTexts& texts) {
  Clear_Depth_Fields(texts);
  if (shot == 0) return;
  if (!model.Velocity_A.contains(shot, kLayers) || !model.Velocity_B.contains(shot, kLayers))
    return;

  // Layers 1 and 2 always have a velocity on both sides.
  for (int k = 1; k <= 2; ++k) {
    int16_t& a = model.Velocity_A(shot, k);
    int16_t& b = model.Velocity_B(shot, k);
    if (a == 0 && b == 0) a = b = k == 1 ? 300 : 700;
    if (a == 0 && b > 0) a = b;
    if (b == 0 && a > 0) b = a;
  }
  const auto layer_sum = [&](int k) {
    return static_cast<int>(model.Velocity_A(shot, k)) + model.Velocity_B(shot, k);
  };
  int n = 5;
  if (layer_sum(5) < 100) n = 4;
  if (layer_sum(4) < 100) n = 3;
  if (layer_sum(3) < 100) n = 2;
  state.Nb_Layers = static_cast<int16_t>(n);
  texts["Text21"] = korvane::number_text(n);
  Apply_Layer_Count(texts);

  if (const OptionalNumber* depth = element(model.Shot_Depth, shot))
    texts["Text26"] = korvane::number_text(value_of(*depth));
  if (const OptionalNumber* elevation = element(model.Shot_Elevation, shot))
    texts["Text1"] = korvane::number_text(value_of(*elevation));

  for (const DepthField& field : kDepthFields) {
    const std::string control(field.control);
    const int k = field.number;
    if (field.value == DepthValue::kVelocityA || field.value == DepthValue::kVelocityB) {
      const double v = field.value == DepthValue::kVelocityA ? model.Velocity_A(shot, k)
                                                             : model.Velocity_B(shot, k);
      if (field.shown == DepthShownAs::kPadded) {
        texts[control] = korvane::number_text(v);
      } else if (n >= k && (field.shown == DepthShownAs::kPlainFromLayer || v > 0)) {
        texts[control] = korvane::plain_text(v);
      }
    } else {
      texts[control] =
          korvane::number_text(tenths(value_of(table_of(model, field.value)(shot, k))));
    }
  }

  for (int k = 1; k <= kRefractors; ++k) {
    if (k > 1 && n <= k) continue;
    texts[control_name(16 + k)] =
        korvane::plain_text(Mean_Intercept_Time(model, shot, k).value_or(0));
    texts[control_name(21 + k)] =
        korvane::plain_text(Mean_Critical_Distance(model, shot, k).value_or(0));
  }

  if (mode != "Calcul") return;  // the result fields stay empty
  for (int k = 1; k <= kLayers; ++k) {
    const double v = Layer_Velocity(state, k);
    // The whole part of the velocity as computed to a millionth, so that
    // 1499.9999999997 (1500 through a sine and an arcsine) shows as 1500.
    if (v > 0 && (k <= 2 || n >= k))
      texts[control_name(11 + k)] =
          korvane::number_text(korvane::whole_part(korvane::nearest(v * 1e6) / 1e6));
  }
  std::array<double*, 5> z = {nullptr, &state.Z1, &state.Z2, &state.Z3, &state.Z4};
  for (int k = 1; k <= 4; ++k) {
    const double hundredths = korvane::nearest(*z[k] * 100);
    if (hundredths >= -32768 && hundredths <= 32767) *z[k] = hundredths / 100;
  }
  double depth = 0;
  for (int k = 1; k <= 4; ++k) {
    depth += *z[k];
    if (k > 1 && n <= k) continue;
    if (*z[k] > 0) texts[control_name(26 + k)] = korvane::number_text(*z[k]);
    texts[control_name(31 + k)] = korvane::number_text(depth);
  }
}

void Store_Shot_Values(const DepthFieldTexts& texts, int shot, ProjectModel& model,
                       InterpretationState& state) {
  if (OptionalNumber* elevation = element(model.Shot_Elevation, shot))
    *elevation = Field_Number(texts, "Text1");
  if (OptionalNumber* depth = element(model.Shot_Depth, shot))
    *depth = Field_Number(texts, "Text26");
  for (const DepthField& field : kDepthFields) {
    const double value = Field_Number(texts, field.control);
    switch (field.value) {
      case DepthValue::kVelocityA:
      case DepthValue::kVelocityB: {
        Array2D<int16_t>& table =
            field.value == DepthValue::kVelocityA ? model.Velocity_A : model.Velocity_B;
        if (const auto whole = korvane::to_int16(value)) table(shot, field.number) = *whole;
        break;
      }
      default:
        table_of(model, field.value)(shot, field.number) = value;
    }
  }
  if (state.Store_Mode == "PARTIE") {
    state.Store_Mode.clear();
    return;
  }
  for (int k = 1; k <= kRefractors; ++k)
    model.Shot_Thickness(shot, k) = Field_Number(texts, control_name(26 + k));
}

}  // namespace kv16
