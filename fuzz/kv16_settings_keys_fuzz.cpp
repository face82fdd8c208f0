// kv16's settings as the other readers take them: the project keys put into
// a project model (the keys read back as they went in, no array sized from
// the counts, which may say 32767 shots and receivers) and the velocity
// classes read alone, the same as the whole reading gives them.

#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "kv16/project/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using korvane::fuzz::expect;
  using namespace kv16;
  const korvane::Profile profile = korvane::Profile::from_text(korvane::fuzz::as_text(data, size));
  Settings settings;
  const korvane::Status read = read_settings(profile, settings);

  ProjectModel model;
  apply_project_keys(settings.project, model);
  expect(project_keys_of(model) == settings.project, "the project keys read back as they went in");
  expect(model.Picks.empty() && model.Receiver_Table.empty() && model.Shot_Position.empty(),
         "no array is sized from the settings' counts");

  VelocityClasses classes;
  const korvane::Status classes_read = read_velocity_classes(profile, classes);
  expect(classes == settings.velocity_classes, "the classes read alone are those of the whole");
  expect(classes_read.has_value() || !read.has_value(), "a bad class key is a bad settings key");
  return 0;
}
