#pragma once
// The boxes of conversion's shared procedures, and the file dialog setup every
// window uses.

#include <QString>

#include <cstdint>
#include <filesystem>

#include "conversion/hub/conversion_state.h"
#include "conversion/hub/hub_helpers.h"
#include "platform/dialogs.h"
#include "shared/result.h"

namespace conversion {

// The title of conversion's checks, questions and reports (kCheckTitle).
QString check_title();

// Options of a file dialog of conversion: the window's title, filter and
// proposed name, starting in Current_Folder (empty: the dialog's own choice).
korvane::FileDialogOptions file_dialog(const QString& title, const QString& filter,
                                       const QString& file_name = {},
                                       const ConversionState& state = conversion::state());

// analyse_channels() with its questions, each titled kCheckTitle:
// - fldr of trace 1 is 0: "You must verify the Field Record Number (FLDR),
//   this value is missing. Use HEADER UTILITY to renumber files" (error box),
//   then it goes on;
// - 2 channels or fewer: "Confirm the number of channels per record",
//   proposing the channels found; the answer (Cancel or an empty text: 0,
//   which ends here) becomes the channels per record, and for an answer of 1
//   or more "Would you update header values with channel numbers ?" on Yes
//   renumbers fldr and tracf of every trace (Renumber_Channels) under the
//   hourglass.
// Sets `trace_count`, `channels` and `kind` (Nb_Samples of `state` too); on a
// file that cannot be read they are left as they were and the error returned
// without a box, as is a renumbering that fails.
korvane::Status Analyse_Channels(const std::filesystem::path& path, int32_t& trace_count,
                                 int16_t& channels, int16_t& kind,
                                 ConversionState& state = conversion::state());

}  // namespace conversion
