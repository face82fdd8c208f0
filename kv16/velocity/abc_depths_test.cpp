#include "kv16/velocity/abc_depths.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "kv16/traveltime/test_lines.h"

namespace kv16 {
namespace {

using namespace receiver_row;

double cos_critical(double upper, double lower) {
  return std::cos(std::asin(upper / lower));
}

struct Receiver {
  double total = 0;  // row 1
  double it1 = 0;    // row 6
  double it2 = 0;    // row 9
  std::vector<double> v;
};

ProjectModel receivers(const std::vector<Receiver>& list) {
  ProjectModel model = test_lines::make_line(static_cast<int>(list.size()), 5, {0});
  const int rows[] = {kV1, kV2, kV3, kV4};
  for (std::size_t i = 0; i < list.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    model.Receiver_Table(kDelayTime, r) = static_cast<float>(list[i].total);
    model.Receiver_Table(kIT1, r) = static_cast<float>(list[i].it1);
    model.Receiver_Table(kIT2, r) = static_cast<float>(list[i].it2);
    for (std::size_t k = 0; k < list[i].v.size(); ++k) {
      model.Receiver_Table(rows[k], r) = static_cast<float>(list[i].v[k]);
    }
  }
  return model;
}

double row(const ProjectModel& model, int row_number, int receiver = 1) {
  return model.Receiver_Table(row_number, receiver);
}

TEST(AbcDepths, TwoLayers) {
  ProjectModel model = receivers({{.total = 20, .v = {500, 2000}}});
  const AbcDepths out = Compute_ABC_Depths(model, 2, 0);
  EXPECT_NEAR(row(model, kBedrockDepth), 5.164, 5e-4);
  EXPECT_FLOAT_EQ(row(model, kE1), 5.16f);  // cut, not rounded
  EXPECT_EQ(row(model, kE2), 0);
  EXPECT_NEAR(out.greatest_depth, 5.164, 5e-4);
  EXPECT_FALSE(out.message);
}

TEST(AbcDepths, BuriedShotsAddHalfTheirDepth) {
  // A 10 m refractor (500 over 2000 m/s) under shots 2 m deep: the times
  // from the buried end shots to surface receivers give the delay
  // t_AC + t_BC - t_AB = (2 z - h) cos(i) / V1.
  const double z = 10, h = 2, length = 120, x = 45;
  const double term = (2 * z - h) * cos_critical(500, 2000) / 500 * 1000;  // ms
  const double t_ac = x / 2.0 + term;
  const double t_bc = (length - x) / 2.0 + term;
  const double t_ab = length / 2.0 + term;
  ProjectModel model = receivers({{.total = t_ac + t_bc - t_ab, .v = {500, 2000}}});
  Compute_ABC_Depths(model, 2, h);
  EXPECT_NEAR(row(model, kBedrockDepth), 10.0, 1e-4);
  EXPECT_NEAR(row(model, kE1), 10.0, 0.011);
}

// 500 / 1500 / 3000 m/s, layers 3 and 7.5 m thick, shots `h` deep.
Receiver three_layer_receiver(double h) {
  const double it1 = (2 * 3 - h) * cos_critical(500, 1500) / 500 * 1000;
  const double total =
      ((2 * 3 - h) * cos_critical(500, 3000) / 500 + 2 * 7.5 * cos_critical(1500, 3000) / 1500) *
      1000;
  return {.total = total, .it1 = it1, .v = {500, 1500, 3000}};
}

TEST(AbcDepths, ThreeLayersStripLayerOnesTimeAgainstTheDeeperRefractor) {
  ProjectModel model = receivers({three_layer_receiver(0)});
  Compute_ABC_Depths(model, 3, 0);
  EXPECT_NEAR(row(model, kE1), 3.0, 0.011);
  // The deepest refractor at 10.5 m (7.95 m thick with layer 1's own
  // intercept in its place), in row 2 as well.
  EXPECT_NEAR(row(model, kBedrockDepth), 10.5, 1e-4);
  EXPECT_NEAR(row(model, kE2), 10.5, 0.1);

  // The same line shot 2 m deep: delays 7.54 and 16.55 ms.
  const Receiver buried = three_layer_receiver(2);
  EXPECT_NEAR(buried.it1, 7.54, 0.005);
  EXPECT_NEAR(buried.total, 16.55, 0.005);
  model = receivers({{.total = 16.55, .it1 = 7.54, .v = {500, 1500, 3000}}});
  Compute_ABC_Depths(model, 3, 2);
  EXPECT_NEAR(row(model, kE1), 3.0, 0.011);
  EXPECT_FLOAT_EQ(row(model, kE2), 10.5f);
}

// Depths that come out a hair below a tenth (4.1999..., 15.4999...) are
// not cut down to the tenth below.
TEST(AbcDepths, ModelDepthsKeepTheirTenths) {
  struct Row {
    double h;
    float e1, e2;
  };
  const Row rows[] = {{0, 4.2f, 15.5f}, {1.5, 4.2f, 15.5f}, {3, 4.2f, 15.5f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.h);
    // 400 / 1800 / 3500 m/s, layers 4.2 and 11.3 m thick, shots h deep.
    const double it1 = (2 * 4.2 - r.h) * cos_critical(400, 1800) / 400 * 1000;
    const double total = ((2 * 4.2 - r.h) * cos_critical(400, 3500) / 400 +
                          2 * 11.3 * cos_critical(1800, 3500) / 1800) *
                         1000;
    ProjectModel model = receivers({{.total = total, .it1 = it1, .v = {400, 1800, 3500}}});
    Compute_ABC_Depths(model, 3, r.h);
    EXPECT_FLOAT_EQ(row(model, kE1), r.e1);
    EXPECT_FLOAT_EQ(row(model, kE2), r.e2);
    EXPECT_NEAR(row(model, kBedrockDepth), 15.5, 15.5 * 0.005);
  }
}

TEST(AbcDepths, FourLayers) {
  // 500 / 1500 / 3000 / 5000 m/s, layers 3, 5 and 8 m thick.
  const std::vector<double> v = {500, 1500, 3000, 5000};
  const std::vector<double> z = {3, 5, 8};
  std::vector<double> t(3, 0);
  for (std::size_t k = 0; k < 3; ++k) {
    for (std::size_t j = 0; j <= k; ++j)
      t[k] += 2 * z[j] * cos_critical(v[j], v[k + 1]) / v[j] * 1000;
  }
  ProjectModel model = receivers({{.total = t[2], .it1 = t[0], .it2 = t[1], .v = v}});
  const AbcDepths out = Compute_ABC_Depths(model, 4, 0);
  EXPECT_NEAR(row(model, kE1), 3, 0.011);
  EXPECT_NEAR(row(model, kE2), 8, 0.1);
  EXPECT_NEAR(row(model, kE3), 16, 0.1);
  EXPECT_NEAR(row(model, kBedrockDepth), 16, 1e-4);
  EXPECT_NEAR(out.greatest_depth, 16, 1e-4);
}

TEST(AbcDepths, ReceiversWithoutADepth) {
  ProjectModel model = receivers({{.total = 0, .v = {500, 2000}},
                                  {.total = -3, .v = {500, 2000}},
                                  {.total = 20, .v = {500, 0}},  // no lower velocity
                                  {.total = 20, .v = {500, 2000}},
                                  {.total = 20, .v = {2500, 2000}}});  // inversion
  for (int r = 1; r <= 5; ++r) {
    for (const int row_number : {kBedrockDepth, kE1, kE2, kE3}) {
      model.Receiver_Table(row_number, r) = 99;  // the previous run's depths
    }
  }
  const AbcDepths out = Compute_ABC_Depths(model, 2, 0);
  for (const int r : {1, 2, 3, 5}) {
    for (const int row_number : {kBedrockDepth, kE1, kE2, kE3}) {
      EXPECT_EQ(row(model, row_number, r), 0) << r << " " << row_number;
    }
  }
  EXPECT_NEAR(row(model, kBedrockDepth, 4), 5.164, 5e-4);  // not the previous receiver's
  EXPECT_EQ(out.without_depth, (std::vector<int>{3, 5}));
  ASSERT_TRUE(out.message);  // one for the run
  EXPECT_EQ(out.message->place, MessagePlace::kBox);

  // Layer counts the method does not take leave every row 0.
  for (const int layers : {1, 5}) {
    Compute_ABC_Depths(model, layers, 1.5);
    EXPECT_EQ(row(model, kE1, 4), 0) << layers;
    EXPECT_EQ(row(model, kBedrockDepth, 4), 0) << layers;
  }
}

}  // namespace
}  // namespace kv16
