#include "kv16/shell/delay_report.h"

#include "shared/atomic_file.h"
#include "shared/numbers.h"

namespace kv16 {
namespace {

constexpr const char* kLineEnd = "\r\n";

}  // namespace

std::string delay_report_text(const ProjectModel& model) {
  namespace row = receiver_row;
  const Array2D<float>& table = model.Receiver_Table;
  auto value = [&](int r, int receiver) {
    return table.contains(r, receiver) ? table(r, receiver) : 0.0f;
  };
  auto item = [](const char* label, float number) {
    return label + korvane::print_text_single(number);
  };
  std::string text;
  for (int receiver = 1; receiver <= model.Nb_Geophones; ++receiver) {
    text += "Receiver No " + korvane::number_text(receiver) + kLineEnd;
    if (value(row::kE1, receiver) > 0) {
      text += item("IT1=", value(row::kIT1, receiver)) +
              item("Depth 1=", value(row::kE1, receiver)) + kLineEnd;
    }
    if (value(row::kE2, receiver) > 0) {
      text += item("IT2=", value(row::kIT2, receiver)) +
              item("Depth 2=", value(row::kE2, receiver)) + kLineEnd;
    }
    text += item("IT=", value(row::kDelayTime, receiver)) +
            item("Rock depth=", value(row::kBedrockDepth, receiver)) + kLineEnd;
    text += item("V1=", value(row::kV1, receiver)) + item("V2=", value(row::kV2, receiver)) +
            item("V3=", value(row::kV3, receiver)) + kLineEnd;
    // Tenths of the elevation in 32 bits: every elevation a survey can have
    // is rounded, where 16 bits would stop at 3276.7.
    const float tenths = value(row::kElevation, receiver) * 10.0f;
    const double elevation = korvane::nearest(tenths) / 10.0;
    text += item("V4=", value(row::kV4, receiver)) + "Elevation=" + korvane::print_text(elevation) +
            kLineEnd;
    text += std::string("  ") + kLineEnd;
  }
  return text;
}

korvane::Result<std::filesystem::path> Write_Delay_Report(const ProjectModel& model,
                                                          const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / kDelayReportName;
  korvane::Status written = korvane::write_file_atomically(path, delay_report_text(model));
  if (!written) return korvane::fail(korvane::ErrorCode::kWriteFailed, path.string());
  return path;
}

}  // namespace kv16
