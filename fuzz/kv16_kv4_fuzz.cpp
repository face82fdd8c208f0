// Older ".kv4" project files: converted into a current project file that kv16
// reads, or refused.

#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "kv16/project/kv4_file.h"
#include "kv16/project/project_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv16;
  korvane::Result<std::string> converted = convert_kv4_text(korvane::fuzz::as_text(data, size));
  if (!converted) return 0;
  ProjectModel model;
  korvane::fuzz::expect(read_project_text(*converted, model).has_value(),
                        "a converted file reads as a project file");
  return 0;
}
