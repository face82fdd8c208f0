// kv16's GRM file: loaded only when every line holds its count of numbers,
// else refused with the model untouched. The first input byte gives the
// project's receiver count, the rest is the file.

#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "kv16/project/grm_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv16;
  if (size == 0) return 0;
  ProjectModel model;
  model.Nb_Shots = 1;
  model.Nb_Geophones = static_cast<int16_t>(data[0] % 49);
  Size_Project_Arrays(model);
  const ProjectModel before = model;
  const auto path = korvane::fuzz::write_scratch_file("LINE.grm", {data + 1, size - 1});
  korvane::Result<GrmReadOutcome> read = Read_GRM_File(model, path);
  if (!read) {
    korvane::fuzz::expect(model == before, "a refused GRM file leaves the model as it was");
    return 0;
  }
  korvane::fuzz::expect(*read == GrmReadOutcome::kRead, "an existing GRM file is read");
  korvane::fuzz::expect(model.Nb_Geophones == before.Nb_Geophones,
                        "reading keeps the receiver count");
  return 0;
}
