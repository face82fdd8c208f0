#include "recordtools/picker/help_file.h"

#include "manual/book_sources.h"
#include "shared/file_read.h"

namespace picker {
namespace {

struct HelpContext {
  int context;
  const char* heading;
};

// The sections of the guide by help context; picker's one context is its main window's.
constexpr HelpContext kHelpContexts[] = {{kMainHelpContext, kPickerWindowTitles[0]}};

}  // namespace

HelpPlace help_place(const std::filesystem::path& program_folder, int context) {
  const std::filesystem::path folder = program_folder / "manual";
  HelpPlace place{.document = folder / "kv16.pdf", .page = 1};
  const auto index = korvane::read_whole_file(folder / "kv16.chapters");
  if (!index) return place;
  const auto entries = korvane::manual::read_index(*index);
  const char* heading = kPickerWindowTitles[0];
  for (const HelpContext& known : kHelpContexts) {
    if (known.context == context) heading = known.heading;
  }
  if (const auto page = korvane::manual::page_of(entries, heading)) place.page = *page;
  return place;
}

}  // namespace picker
