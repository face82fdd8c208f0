#pragma once
// The SU and SEG-Y utility windows of conversion.

namespace conversion {

class WindowRegistry;

// Adds "SEGY" (SEG-Y to SU), "SU2SGY" (SU to SEG-Y), "reversex" (channel
// order reversal), "Add_SU_files" (merging), "Add_file" (trace extraction),
// "Stack_Time" (appending in time), "substract" (subtraction), "FileSize"
// (file size calculator), "pick" (header-word reader, whose "Edit File"
// shows the registry's "editor"), "vibro" (vibrator sweep words) and
// "vibroseis" (vibroseis correlation) to the registry.
void register_suutil_windows(WindowRegistry& registry);

}  // namespace conversion
