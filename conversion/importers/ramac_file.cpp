#include "conversion/importers/ramac_file.h"

#include "conversion/importers/importer_common.h"

namespace conversion {

RamacHeader read_ramac_header(std::string text) {
  auto keyword = [&text](std::string_view name) { return header_keyword(text, name); };
  RamacHeader header;
  header.samples = keyword("SAMPLES:");
  header.traces = keyword("LAST TRACE:");
  header.interval = keyword("TIME INTERVAL:");
  header.window = keyword("TIMEWINDOW:");
  header.spacing = keyword("DISTANCE INTERVAL:");
  return header;
}

}  // namespace conversion
