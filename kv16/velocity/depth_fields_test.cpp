#include "kv16/velocity/depth_fields.h"

#include <set>

#include <gtest/gtest.h>

#include "kv16/traveltime/chart_clicks.h"

namespace kv16 {
namespace {

TEST(DepthFieldTable, AgreesWithTheChartAndLooksUpBothWays) {
  std::set<std::string_view> controls;
  for (const DepthField& field : kDepthFields) {
    EXPECT_EQ(Depth_Field_Control(field.code), field.control) << field.code;
    EXPECT_EQ(Depth_Field_By_Code(field.code), &field);
    EXPECT_EQ(Depth_Field_By_Control(field.control), &field);
    controls.insert(field.control);
  }
  EXPECT_EQ(controls.size(), kDepthFields.size());
  EXPECT_EQ(Depth_Field_By_Code("V6A"), nullptr);
  EXPECT_EQ(Depth_Field_By_Control("Text17"), nullptr);
  EXPECT_TRUE(Is_Mean_Field("Text23"));
  EXPECT_FALSE(Is_Mean_Field("Text21"));
}

DepthFieldTexts every_control_filled() {
  DepthFieldTexts texts;
  for (int k = 1; k <= 53; ++k) texts["Text" + std::to_string(k)] = "x";
  return texts;
}

TEST(DepthFields, ClearingKeepsCriticalDistancesAndTheWindowsOwnBoxes) {
  DepthFieldTexts texts = every_control_filled();
  Clear_Depth_Fields(texts);
  std::set<int> kept;
  for (int k = 1; k <= 53; ++k)
    if (!texts["Text" + std::to_string(k)].empty()) kept.insert(k);
  EXPECT_EQ(kept, (std::set<int>{43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53}));
}

TEST(DepthFields, LayerCountEmptiesTheLayersAboveIt) {
  struct Case {
    const char* count;
    std::set<int> emptied;
    bool message;
  };
  const Case cases[] = {
      {" 3",
       {5, 6, 10, 11, 15, 16, 19, 20, 24, 25, 30, 34, 35, 39, 40, 41, 42, 48, 49, 50, 51},
       false},
      {"4", {6, 11, 16, 20, 25, 35, 41, 42, 50, 51}, false},
      {"6", {}, true},
      {"5", {}, false},
      {"2.5", {}, false},
      {"", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    DepthFieldTexts texts = every_control_filled();
    texts["Text21"] = c.count;
    const auto message = Apply_Layer_Count(texts);
    EXPECT_EQ(message.has_value(), c.message);
    if (message) {
      EXPECT_EQ(*message, "Impossible layer value");
    }
    std::set<int> emptied;
    for (int k = 1; k <= 53; ++k)
      if (texts["Text" + std::to_string(k)].empty() && k != 21) emptied.insert(k);
    EXPECT_EQ(emptied, c.emptied);
  }
}

ProjectModel one_shot() {
  ProjectModel model;
  model.Nb_Shots = 2;
  model.Nb_Geophones = 24;
  Size_Project_Arrays(model);
  return model;
}

TEST(DisplayShotValues, CompletesTheUpperLayersAndCountsTheLayers) {
  ProjectModel model = one_shot();
  InterpretationState state;
  DepthFieldTexts texts;
  Display_Shot_Values(model, 1, state, "X", texts);
  EXPECT_EQ(texts["Text2"], " 300");
  EXPECT_EQ(texts["Text7"], " 300");
  EXPECT_EQ(texts["Text3"], " 700");
  EXPECT_EQ(texts["Text8"], " 700");
  EXPECT_EQ(texts["Text21"], " 2");
  EXPECT_EQ(state.Nb_Layers, 2);
  EXPECT_EQ(model.Velocity_A(1, 1), 300);
  EXPECT_EQ(model.Velocity_B(1, 2), 700);
  // A refractor never picked shows 0 on both sides and as its mean.
  EXPECT_EQ(texts["Text31"], " 0");
  EXPECT_EQ(texts["Text36"], " 0");
  EXPECT_EQ(texts["Text17"], "0");
  EXPECT_EQ(texts["Text18"], "");

  model.Velocity_A(2, 1) = 0;
  model.Velocity_B(2, 1) = 1200;
  model.Velocity_A(2, 2) = 2000;
  model.Velocity_B(2, 3) = 900;   // layer 3 on side B only
  model.Velocity_A(2, 5) = 4000;  // layer 5 without a layer 4: three layers
  model.Velocity_B(2, 5) = 4000;
  model.Intercept_A(2, 1) = 12.37;
  model.Intercept_A(2, 2) = 40.26;
  model.Intercept_B(2, 2) = 43.1;
  Display_Shot_Values(model, 2, state, "X", texts);
  EXPECT_EQ(texts["Text2"], " 1200");
  EXPECT_EQ(model.Velocity_A(2, 1), 1200);
  EXPECT_EQ(texts["Text21"], " 3");
  EXPECT_EQ(texts["Text4"], "0");
  EXPECT_EQ(texts["Text9"], "900");
  EXPECT_EQ(texts["Text6"], "");
  EXPECT_EQ(texts["Text31"], " 12.3");
  EXPECT_EQ(texts["Text17"], "12.3");
  EXPECT_EQ(texts["Text18"], "41.6");
  EXPECT_EQ(texts["Text19"], "");

  // Shot 0: emptied, nothing else.
  Display_Shot_Values(model, 0, state, "Calcul", texts);
  EXPECT_EQ(texts["Text2"], "");
}

TEST(DisplayShotValues, ResultsOnlyInCalculMode) {
  ProjectModel model = one_shot();
  model.Velocity_A(1, 3) = 3000;
  model.Velocity_B(1, 3) = 3000;
  InterpretationState state;
  state.V1 = 500.7;
  state.V2 = 1500;
  state.V3 = 3000;
  state.Z1 = 5.125;
  state.Z2 = 9.99499;
  DepthFieldTexts texts;
  Display_Shot_Values(model, 1, state, "X", texts);
  for (const char* control : {"Text12", "Text13", "Text14", "Text27", "Text28", "Text32", "Text33"})
    EXPECT_EQ(texts[control], "") << control;
  EXPECT_EQ(state.Z1, 5.125);

  Display_Shot_Values(model, 1, state, "Calcul", texts);
  EXPECT_EQ(texts["Text12"], " 500");
  EXPECT_EQ(texts["Text14"], " 3000");
  EXPECT_EQ(texts["Text15"], "");
  EXPECT_EQ(state.Z1, 5.12);  // 512.5 hundredths, half to even
  EXPECT_EQ(texts["Text27"], " 5.12");
  EXPECT_EQ(texts["Text28"], " 9.99");
  EXPECT_EQ(texts["Text32"], " 5.12");
  EXPECT_EQ(texts["Text33"], " 15.11");
  EXPECT_EQ(texts["Text34"], "");
}

TEST(StoreShotValues, FullAndPartialStores) {
  ProjectModel model = one_shot();
  model.Velocity_A(1, 2) = 1500;
  model.Shot_Thickness(1, 1) = 4;
  InterpretationState state;
  DepthFieldTexts texts;
  texts["Text1"] = " 101.5";
  texts["Text26"] = " 2";
  texts["Text2"] = " 500.5";  // halves to even
  texts["Text3"] = "40000";   // beyond 16 bits: the stored value stays
  texts["Text31"] = " 12.3";
  texts["Text45"] = "14.1";
  texts["Text27"] = " 6.16";
  state.Store_Mode = "PARTIE";
  Store_Shot_Values(texts, 1, model, state);
  EXPECT_EQ(state.Store_Mode, "");
  EXPECT_EQ(model.Shot_Thickness(1, 1), 4);
  EXPECT_EQ(value_of(model.Shot_Elevation[1]), 101.5);
  EXPECT_EQ(value_of(model.Shot_Depth[1]), 2);
  EXPECT_EQ(model.Velocity_A(1, 1), 500);
  EXPECT_EQ(model.Velocity_A(1, 2), 1500);
  EXPECT_EQ(model.Intercept_A(1, 1), 12.3);
  EXPECT_EQ(model.Critical_Distance_B(1, 1), 14.1);
  EXPECT_EQ(model.Intercept_B(1, 1), 0);  // an empty field stores 0

  Store_Shot_Values(texts, 1, model, state);
  EXPECT_EQ(model.Shot_Thickness(1, 1), 6.16);
  EXPECT_EQ(model.Shot_Thickness(1, 2), 0);

  // A shot outside the tables changes nothing.
  const ProjectModel before = model;
  Store_Shot_Values(texts, 9, model, state);
  EXPECT_EQ(model, before);
}

}  // namespace
}  // namespace kv16
