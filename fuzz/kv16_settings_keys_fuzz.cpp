// kv16's settings as the other readers take them: the project keys put into
// a project model (its arrays sized for the counts, the keys read back as
// they went in) and the velocity classes read alone, the same as the whole
// reading gives them.
//
// The counts are capped at kCountCap before they size the arrays: the model
// is sized from Array/Shot and Array/Receiver as they stand (up to 32767
// each, some gigabytes), which is left to its own mend; the cap keeps this
// target's memory to a few megabytes.

#include <algorithm>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "kv16/project/settings_file.h"

namespace {
constexpr int16_t kCountCap = 512;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using korvane::fuzz::expect;
  using namespace kv16;
  const korvane::Profile profile = korvane::Profile::from_text(korvane::fuzz::as_text(data, size));
  Settings settings;
  const korvane::Status read = read_settings(profile, settings);

  SettingsProjectKeys keys = settings.project;
  keys.Nb_Shots = std::min(keys.Nb_Shots, kCountCap);
  keys.Nb_Geophones = std::min(keys.Nb_Geophones, kCountCap);
  ProjectModel model;
  apply_project_keys(keys, model);
  expect(project_keys_of(model) == keys, "the project keys read back as they went in");
  expect(model.Picks.upper1() == keys.Nb_Shots && model.Picks.upper2() == keys.Nb_Geophones &&
             model.Receiver_Table.upper2() == keys.Nb_Geophones &&
             model.Shot_Position.size() == static_cast<size_t>(keys.Nb_Shots) + 1,
         "the arrays hold every shot and receiver of the counts");

  VelocityClasses classes;
  const korvane::Status classes_read = read_velocity_classes(profile, classes);
  expect(classes == settings.velocity_classes, "the classes read alone are those of the whole");
  expect(classes_read.has_value() || !read.has_value(), "a bad class key is a bad settings key");
  return 0;
}
