#pragma once
// The picks of the project taken from the `fbp` words of the SU file after an
// automatic-picking run: the SU file holds the traces of all shots in shot
// order, Nb_Geophones traces a shot.

#include <cstdint>
#include <span>

#include "kv16/project/project_model.h"

namespace kv16 {

// Picks(s, g) = fbp / 10 ms of trace (s - 1) x Nb_Geophones + g (words[0] is
// trace 1), for shots 1 .. Nb_Shots and receivers 1 .. Nb_Geophones; a word 0
// gives 0 (no pick). A trace the file lacks (beyond the end of `words`) leaves
// its cell as it was, and cells outside Picks are skipped.
void picks_from_fbp_words(ProjectModel& model, std::span<const int16_t> words);

// The same for the traces first_trace .. first_trace + words.size() - 1 only
// (words[0] is trace first_trace): the picks of every other trace stay as
// they are, whatever their fbp words hold.
void picks_from_fbp_words(ProjectModel& model, int64_t first_trace,
                          std::span<const int16_t> words);

// The trace (file numbering) that a run over first..last from `reference`
// processes last, as the window's "Processed trace" shows it: the backward
// pass ends on the first trace, so that is the last one unless the reference
// is the first trace itself (then only the forward pass runs).
int64_t last_processed_trace(int64_t reference, int64_t first_trace, int64_t last_trace);

}  // namespace kv16
