// kv16's settings file: any bytes give settings (a value that does not
// convert keeps its field and is reported), and settings written back read
// the same.

#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "kv16/project/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv16;
  korvane::Profile profile = korvane::Profile::from_text(korvane::fuzz::as_text(data, size));
  Settings settings;
  (void)read_settings(profile, settings);
  // The counts are kept as kv16 writes them (a project may hold more than 72
  // shots); no array is sized from them until a project opens.
  korvane::fuzz::expect(settings.project.Nb_Shots >= 0, "the shot count is never negative");
  korvane::fuzz::expect(settings.project.Nb_Geophones >= 0, "the receiver count is never negative");
  (void)read_su_programs_folder(profile);

  // Written into the same file and read again, the settings are those read.
  if (write_settings(settings, "/opt/korvane", profile).has_value()) {
    Settings again;
    (void)read_settings(korvane::Profile::from_text(profile.text()), again);
    korvane::fuzz::expect(again.project.Nb_Shots == settings.project.Nb_Shots &&
                              again.project.Nb_Geophones == settings.project.Nb_Geophones,
                          "written counts read back");
  }
  return 0;
}
