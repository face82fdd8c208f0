#pragma once
// The start window's "ZIP files": each chosen file into an archive of its
// own beside it (zip_archive.h), one box per file. Registered as the tool
// "zip".

#include "conversion/hub/conversion_state.h"

namespace conversion {

// Cancel does nothing. For each file, in the dialog's order: "<path> has
// been zipped" once its archive is closed, or a box naming the file and the
// reason; the next file after the box is closed.
void Command5_Click(ConversionState& state = conversion::state());

}  // namespace conversion
