#include "kv16/traveltime/pick_edit.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "shared/fbp.h"
#include "shared/numbers.h"
#include "shared/su_file.h"
#include "shared/su_header_words.h"

namespace kv16 {

std::optional<PickRef> Select_Pick(const ProjectModel& model, double distance, double time_ms) {
  std::optional<PickRef> found;
  for (int s = 1; s <= model.Nb_Shots; ++s) {
    for (int r = 1; r <= model.Nb_Geophones; ++r) {
      const double at = model.Receiver_Table(receiver_row::kDistance, r);
      const double pick = model.Picks(s, r);
      if (at - 3 < distance && distance < at + 3 && pick - 3 < time_ms && time_ms < pick + 3) {
        found = PickRef{static_cast<int16_t>(s), static_cast<int16_t>(r)};
      }
    }
  }
  return found;
}

korvane::Result<PickEdit> Plan_Pick_Edit(const ProjectModel& model, PickRef pick, double time_ms,
                                         int channels_per_record) {
  using korvane::ErrorCode;
  if (pick.shot < 1 || pick.shot > model.Nb_Shots || pick.receiver < 1 ||
      pick.receiver > model.Nb_Geophones) {
    return korvane::fail(ErrorCode::kOutOfRange, "shot " + korvane::plain_text(pick.shot) +
                                                     ", receiver " +
                                                     korvane::plain_text(pick.receiver));
  }
  if (channels_per_record != model.Nb_Geophones) {
    return korvane::fail(ErrorCode::kBadFormat,
                         korvane::plain_text(channels_per_record) + " channels, " +
                             korvane::plain_text(model.Nb_Geophones) + " receivers");
  }
  if (!std::isfinite(time_ms)) return korvane::fail(ErrorCode::kOutOfRange, "time");
  PickEdit edit;
  edit.pick = pick;
  edit.time_ms = static_cast<float>(time_ms);
  edit.cell = korvane::format_pattern(edit.time_ms, "##00.00");
  const std::optional<double> cell_value = korvane::whole_text_number(edit.cell);
  const korvane::Result<int16_t> word = korvane::fbp_from_ms(cell_value.value_or(0));
  if (!word) return korvane::fail(word.error().code, word.error().detail);
  edit.fbp = *word;
  edit.trace = static_cast<int64_t>(pick.shot - 1) * model.Nb_Geophones + pick.receiver;
  return edit;
}

korvane::Result<PickWordWrite> Apply_Pick_Edit(ProjectModel& model, const PickEdit& edit) {
  const auto word_write = [&]() -> korvane::Result<PickWordWrite> {
    std::error_code error;
    if (model.SU_File.empty() || !std::filesystem::exists(model.SU_File, error)) {
      return PickWordWrite::kNoRecord;
    }
    korvane::Result<korvane::SuFile> file =
        korvane::SuFile::open(model.SU_File, korvane::FileAccess::kReadWrite);
    if (!file && file.error().code == korvane::ErrorCode::kTruncated) {
      return PickWordWrite::kShortRecord;
    }
    if (!file) return korvane::fail(file.error().code, file.error().detail);
    if (edit.trace > file->trace_count()) return PickWordWrite::kShortRecord;
    const korvane::Status written = file->write_word(edit.trace, korvane::kWordFbp, edit.fbp);
    if (!written) return korvane::fail(written.error().code, written.error().detail);
    return PickWordWrite::kWritten;
  };
  korvane::Result<PickWordWrite> outcome = word_write();
  if (outcome) model.Picks(edit.pick.shot, edit.pick.receiver) = edit.time_ms;
  return outcome;
}

}  // namespace kv16
