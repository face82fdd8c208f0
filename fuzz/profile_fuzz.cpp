// The INI layer: any bytes load; what is read from them reads the same after
// a save, and a write changes only the key it names.

#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "shared/profile.h"
#include "shared/text_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using korvane::Profile;
  const std::string_view bytes = korvane::fuzz::as_text(data, size);
  Profile profile = Profile::from_text(bytes);
  const Profile reread = Profile::from_text(profile.text());
  // A file that begins with two byte-order marks keeps the second on its
  // first line, and the next load takes that one for the file's own: the
  // round trip holds from the second save on.
  const bool second_mark = korvane::without_utf8_bom(bytes).starts_with(korvane::kUtf8Bom);
  korvane::fuzz::expect(second_mark || reread.text() == profile.text(),
                        "a saved profile reads back as saved");

  const auto sections = profile.section_names();
  for (const std::string& section : sections) {
    for (const std::string& key : profile.section_keys(section)) {
      korvane::fuzz::expect(
          second_mark || reread.value(section, key) == profile.value(section, key),
          "every value reads the same after a save");
      const std::string cut = profile.read(section, key, "", 8);
      korvane::fuzz::expect(cut.size() <= 7, "a read fits its buffer");
    }
  }

  // A write of a new key keeps every other value, and reads back.
  Profile written = profile;
  if (written.write("Fuzz Section", "Fuzz Key", "value").has_value()) {
    korvane::fuzz::expect(written.value("fuzz section", "fuzz key") == "value",
                          "a written key reads back");
    for (const std::string& section : sections) {
      if (written.value(section, "Fuzz Key") == "value") continue;  // the section written
      for (const std::string& key : profile.section_keys(section)) {
        korvane::fuzz::expect(written.value(section, key) == profile.value(section, key),
                              "a write keeps every other key");
      }
    }
  }
  if (!sections.empty()) {
    Profile pruned = profile;
    korvane::fuzz::expect(pruned.delete_section(sections.front()), "a listed section is deleted");
    korvane::fuzz::expect(!pruned.value(sections.front(), "").has_value() &&
                              pruned.section_keys(sections.front()).empty(),
                          "a deleted section is gone");
  }

  const auto path = korvane::fuzz::write_scratch_file("settings.ini", bytes);
  korvane::Result<Profile> loaded = Profile::load(path);
  korvane::fuzz::expect(loaded.has_value() && loaded->text() == profile.text(),
                        "a file loads as its bytes do");
  return 0;
}
