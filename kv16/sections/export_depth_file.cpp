#include "kv16/sections/export_depth_file.h"

#include <optional>

#include "kv16/sections/export_names.h"
#include "shared/numbers.h"

namespace kv16 {

using korvane::PrintLine;

std::string Depth_File_Name(std::string_view project_file) {
  return export_file_name(project_file, ".KVX");
}

std::string Shot_Depth_Report_Name(std::string_view project_file) {
  return export_file_name(project_file, "sht");
}

std::string Delay_File_Name(std::string_view project_file) {
  return project_stem_name(project_file, "_Delay.txt");
}

korvane::Result<std::string> Depth_File_Text(const ProjectModel& model) {
  constexpr int kRows[] = {receiver_row::kDistance, receiver_row::kElevation, receiver_row::kE1,
                           receiver_row::kE2, receiver_row::kBedrockDepth};
  std::string out;
  for (int j = 1; j <= model.Nb_Geophones; ++j) {
    PrintLine line;
    for (int row : kRows) {
      const std::optional<int16_t> value =
          korvane::to_int16(korvane::as_single(model.Receiver_Table(row, j)) * 100.0);
      if (!value) return korvane::fail(korvane::ErrorCode::kOutOfRange, std::to_string(j));
      line.number(*value);
    }
    out += line.str();
  }
  return out;
}

std::string Shot_Depth_Report_Text(const ProjectModel& model) {
  const int shots = model.Nb_Shots;
  const int receivers = model.Nb_Geophones;
  std::string out = "Intercept depth computation\r\n";
  out += "Receiver number, Receiver elevation, Receiver distances\r\n";
  const auto receiver_line = [&](auto value) {
    PrintLine line;
    for (int j = 1; j <= receivers; ++j) value(line, j).next_zone();
    out += line.str();
  };
  receiver_line([](PrintLine& line, int j) -> PrintLine& { return line.number(j); });
  receiver_line([&](PrintLine& line, int j) -> PrintLine& {
    return line.number_single(model.Receiver_Table(receiver_row::kElevation, j));
  });
  receiver_line([&](PrintLine& line, int j) -> PrintLine& {
    return line.number_single(model.Receiver_Table(receiver_row::kDistance, j));
  });
  out += "Depth\r\n";
  const auto shot_line = [&](auto value) {
    PrintLine line;
    for (int i = 1; i <= shots; ++i) value(line, i).next_zone();
    out += line.str();
  };
  shot_line([](PrintLine& line, int i) -> PrintLine& {
    return line.text("Shot n\u00b0" + korvane::number_text(i));
  });
  for (int layer = 1; layer <= 4; ++layer) {
    shot_line([&](PrintLine& line, int i) -> PrintLine& {
      return line.optional_number(model.Shot_Thickness(i, layer));
    });
  }
  const auto total = [&](int i) {
    return shot_thickness(model, i, 1) + shot_thickness(model, i, 2) + shot_thickness(model, i, 3) +
           shot_thickness(model, i, 4);
  };
  shot_line([&](PrintLine& line, int i) -> PrintLine& { return line.number(total(i)); });
  out += "Bed rock elevation\r\n";
  shot_line([&](PrintLine& line, int i) -> PrintLine& {
    const double bedrock =
        shot_thickness(model, i, 1) != 0 ? shot_value(model.Shot_Elevation, i) - total(i) : 0.0;
    return line.number(bedrock);
  });
  return out;
}

std::string Delay_File_Text(const ProjectModel& model) {
  std::string out;
  for (int j = 1; j <= model.Nb_Geophones; ++j) {
    PrintLine line;
    line.number(j).next_zone().number_single(model.Receiver_Table(receiver_row::kDelayTime, j));
    out += line.str();
  }
  return out;
}

}  // namespace kv16
