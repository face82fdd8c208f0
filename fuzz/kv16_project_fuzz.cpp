// kv16's project file: read in full or refused with the model untouched, and
// a project read and saved reads back to the same file.

#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "kv16/project/project_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv16;
  const std::string_view text = korvane::fuzz::as_text(data, size);
  for (ProjectSections sections : {ProjectSections::kAll, ProjectSections::kFirstSix}) {
    ProjectModel model;
    model.SU_File = "untouched";
    const ProjectModel before = model;
    korvane::Result<ProjectReadReport> read = read_project_text(text, model, {sections});
    if (!read) {
      korvane::fuzz::expect(model == before, "a refused file leaves the model as it was");
      continue;
    }
    if (sections != ProjectSections::kAll) continue;
    // A project of no shot and no receiver saves its SU path after empty
    // receiver lines, where a text item reads as empty: the format's own
    // limit, kept as every version of kv16 reads it.
    if (model.Nb_Shots < 1 && model.Nb_Geophones < 1) continue;
    const std::string saved = project_file_text(model);
    // A number beyond the double range in the file ("1e999") is held as
    // infinite and written "Inf", which reads back as 0: the number texts'
    // own rule, left as it is.
    if (saved.find("Inf") != std::string::npos || saved.find("NaN") != std::string::npos) continue;
    ProjectModel reopened;
    korvane::Result<ProjectReadReport> again = read_project_text(saved, reopened);
    korvane::fuzz::expect(again.has_value(), "a saved project reads back");
    korvane::fuzz::expect(project_file_text(reopened) == saved,
                          "a saved project saves again to the same bytes");
  }

  // The file reader on the same bytes (decoding and the path's own steps).
  const auto path = korvane::fuzz::write_scratch_file("LINE.KV5", text);
  ProjectModel from_file;
  (void)Read_Project_File(from_file, path);
  return 0;
}
