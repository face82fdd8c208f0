#pragma once
// The entries of conversion's start window: every button and option it
// shows, disables or hides, with its captions, help text and what a click on
// it does. The window builds its controls from this table and its dispatcher
// acts by it; nothing here shows a window.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "conversion/hub/conversion_state.h"

namespace conversion {

enum class EntryKind { kButton, kOption };

// How the entry stands in the window's design; nothing changes it later.
enum class EntryState {
  kVisible,   // shown and usable (when what it opens exists)
  kDisabled,  // shown greyed
  kHidden,    // never shown
};

// Where an entry sits: the tool tab, the visible option frame, or one of the
// two option frames that are never shown.
enum class EntryPlace { kGeneralTab, kFrame1, kRadarFrame, kReverseFrame };

enum class EntryAction {
  kNone,           // never acts
  kWindow,         // sets `mode` (when not kNone) and shows `target`
  kTool,           // runs the action registered as `target`
  kAsciiQuestion,  // asks which ASCII importer, then shows it
  kLaunch,         // starts the outside program `launch`
};

enum class Launch { kNone, kSu2Seg2, kPicker, kPickery, kRename };

struct HubEntry {
  std::string_view name;  // object name of the control
  std::string_view caption;
  std::string_view hover_caption = {};  // taken for good when the mouse first passes; empty: none
  std::string_view help = {};           // shown in the help box; lines end with CR LF
  std::string_view tool_tip = {};
  EntryKind kind = EntryKind::kButton;
  EntryState state = EntryState::kVisible;
  EntryPlace place = EntryPlace::kGeneralTab;
  int column = 0;  // 0 left, 1 right
  int row = 0;     // from the top of its column
  EntryAction action = EntryAction::kNone;
  ConversionMode mode = ConversionMode::kNone;
  std::string_view target = {};  // window or tool name
  Launch launch = Launch::kNone;
  // Turns bold under the mouse (the help-less Info and Quit buttons are not
  // entries of this table).
  bool bolds = true;
};

// Every entry, the tool buttons first, then the options in dispatch order.
std::span<const HubEntry> hub_entries();
// The entry of that object name; nullptr for none.
const HubEntry* hub_entry(std::string_view name);

// The question of "ASCII to SU", its title kCheckTitle, proposed answer "1".
inline constexpr std::string_view kAsciiQuestion =
    "Type 1 to convert many ASCII file with 1 channel/ file, >1 for one ASCII file merging many "
    "channels";
// The ASCII importer the answer asks for: "XASCII2SU" for an answer that
// reads as the number 1 ("1", "1.0", " 1"), "ASCII2SU" for any other answer,
// a text that is no number and a cancel (nullopt) included.
std::string_view ascii_window(const std::optional<std::string>& answer);

// The path of an outside program of the program folder as the launchers look
// for it: `relative` ("SU2SEG2.EXE", "The Rename/rename.exe") as written,
// else its file name in any case, else that name without ".EXE" in any case;
// only a program that may be run counts. nullopt when none is there.
std::optional<std::filesystem::path> find_outside_program(const std::filesystem::path& folder,
                                                          std::string_view relative);

}  // namespace conversion
