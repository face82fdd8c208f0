// kv16's removal of a shot: from the model (the later shots move one place
// down) and from the SU record, rewritten whole without the shot's traces or
// left as it was, with no temporary file left beside it.
// Input: the shot (a byte), the receivers (0 to 16), the model's shots
// (0 to 8), then the SU file.

#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/input_fields.h"
#include "kv16/traveltime/shot_removal.h"

namespace {

// A model whose picks and shot positions name their cell, so that a move
// shows.
kv16::ProjectModel numbered_model(int shots, int receivers) {
  kv16::ProjectModel model;
  model.Nb_Shots = static_cast<int16_t>(shots);
  model.Nb_Geophones = static_cast<int16_t>(receivers);
  kv16::Size_Project_Arrays(model);
  for (int s = 1; s <= shots; ++s) {
    model.Shot_Position[static_cast<size_t>(s)] = s;
    model.Velocity_A(s, 1) = static_cast<int16_t>(s);
    for (int r = 1; r <= receivers; ++r) model.Picks(s, r) = static_cast<float>(100 * s + r);
  }
  return model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using korvane::fuzz::expect;
  korvane::fuzz::InputFields fields(data, size);
  const int shot = fields.byte();
  const int receivers = fields.byte() % 17;
  const int model_shots = fields.byte() % 9;

  kv16::ProjectModel model = numbered_model(model_shots, receivers);
  const kv16::ProjectModel before = model;
  if (!kv16::Remove_Shot_From_Model(model, shot)) {
    expect(shot < 1 || shot > model_shots, "a shot of the model is removed");
    expect(model == before, "a refused removal changes nothing");
  } else {
    expect(model.Nb_Shots == model_shots - 1, "one shot fewer");
    expect(model.Shot_Position.size() == before.Shot_Position.size() - 1, "one position fewer");
    for (int s = 1; s < model_shots; ++s) {
      const int from = s < shot ? s : s + 1;
      expect(model.Shot_Position[static_cast<size_t>(s)] == from && model.Velocity_A(s, 1) == from,
             "later shots move one place down");
      for (int r = 1; r <= receivers; ++r) {
        expect(model.Picks(s, r) == before.Picks(from, r), "picks move with their shot");
      }
    }
  }

  const auto folder = korvane::fuzz::fresh_folder("removal");
  const auto path = folder / "LINE.su";
  const std::string file(fields.rest());
  korvane::fuzz::write_file(path, file);
  const korvane::fuzz::SuLayout layout = korvane::fuzz::su_layout(file);
  const korvane::Status removed = kv16::Rewrite_SU(path.string(), shot, receivers);
  const std::string after = korvane::fuzz::file_text(path);
  expect(korvane::fuzz::folder_listing(folder) == "LINE.su|", "no temporary file is left");
  if (!removed) {
    expect(after == file, "a refused removal leaves the record as it was");
    expect(!layout.readable || shot < 1 || receivers < 1 ||
               static_cast<int64_t>(shot) * receivers > layout.whole_traces,
           "the shot of a record that holds it is removed");
    return 0;
  }
  const size_t first = layout.offset(static_cast<int64_t>(shot - 1) * receivers + 1);
  const size_t last_end = layout.offset(static_cast<int64_t>(shot) * receivers + 1);
  const size_t whole_end = layout.offset(layout.whole_traces + 1);
  expect(after == file.substr(0, first) + file.substr(last_end, whole_end - last_end),
         "the record keeps every other whole trace, byte for byte, in order");
  return 0;
}
