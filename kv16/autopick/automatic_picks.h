#pragma once
// The picks of the project taken from the `fbp` words of the SU file after an
// automatic-picking run: the SU file holds the traces of all shots in shot
// order, Nb_Geophones traces a shot.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "kv16/project/project_model.h"
#include "shared/result.h"
#include "shared/su_file.h"

namespace kv16 {

// Picks(s, g) = fbp / 10 ms of trace (s - 1) x Nb_Geophones + g (words[0] is
// trace 1), for shots 1 .. Nb_Shots and receivers 1 .. Nb_Geophones; a word 0
// gives 0 (no pick). A trace the file lacks (beyond the end of `words`) leaves
// its cell as it was, and cells outside Picks are skipped.
void picks_from_fbp_words(ProjectModel& model, std::span<const int16_t> words);

// The same for the traces first_trace .. first_trace + words.size() - 1 only
// (words[0] is trace first_trace): the picks of every other trace stay as
// they are, whatever their fbp words hold.
void picks_from_fbp_words(ProjectModel& model, int64_t first_trace, std::span<const int16_t> words);

// The picks of a range of traces as they stood before a picking pass or a
// reset rewrote them: their fbp words in the SU file and their cells of Picks.
struct KeptPicks {
  std::filesystem::path su_file;
  int64_t first_trace = 0;
  std::vector<int16_t> words;               // words[0] is trace first_trace
  std::vector<std::optional<float>> picks;  // Picks of each trace; none outside Picks
};

// The cells of Picks of traces first_trace .. first_trace + count - 1 (trace
// (s - 1) x Nb_Geophones + g is shot s, receiver g); no value for a trace
// outside Picks.
std::vector<std::optional<float>> trace_picks(const ProjectModel& model, int64_t first_trace,
                                              int64_t count);

// The picks the automatic picking replaced, newest last, so that the window
// can undo its passes one after the other back to the picks the record had
// before the first. At most kMaxKept are kept; the oldest goes first.
class PickHistory {
 public:
  static constexpr std::size_t kMaxKept = 1000;

  // Keeps the picks before a pass: `words_before` as the pass read them and
  // the model's Picks of those traces now (a pass writes Picks only after it
  // is kept). Nothing is kept when `words_after` equals `words_before` (a
  // pass that changed no word).
  void keep(const std::filesystem::path& su_file, int64_t first_trace,
            std::span<const int16_t> words_before, std::span<const int16_t> words_after,
            const ProjectModel& model);
  bool empty() const { return kept_.empty(); }
  std::size_t size() const { return kept_.size(); }
  void clear() { kept_.clear(); }

  // Puts the newest kept picks back: the fbp words into `su_file`, opened
  // for reading and writing, and the cells into Picks; then forgets them.
  // Picks kept for another file are dropped first (that record is gone).
  // kNotFound when nothing is kept for `su_file`; kOutOfRange, with nothing
  // written and the entry kept, when the file no longer holds those traces;
  // the file's errors.
  korvane::Status undo_last(const std::filesystem::path& su_file, ProjectModel& model);

 private:
  std::deque<KeptPicks> kept_;
};

// The trace (file numbering) that a run over first..last from `reference`
// processes last, as the window's "Processed trace" shows it: the backward
// pass ends on the first trace, so that is the last one unless the reference
// is the first trace itself (then only the forward pass runs).
int64_t last_processed_trace(int64_t reference, int64_t first_trace, int64_t last_trace);

}  // namespace kv16
