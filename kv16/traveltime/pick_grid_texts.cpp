#include "kv16/traveltime/pick_grid_texts.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "shared/numbers.h"

namespace kv16 {

namespace {

constexpr std::string_view kPickFormat = "###0.00";
constexpr std::string_view kValueFormat = "##00.00";

int shots_of(const ProjectModel& model) {
  return std::max<int>(0, model.Nb_Shots);
}
int receivers_of(const ProjectModel& model) {
  return std::max<int>(0, model.Nb_Geophones);
}

class TextTable {
 public:
  explicit TextTable(BuildgridTexts& texts) : texts_(texts) {}
  void set(int row, int column, std::string text) {
    texts_.cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(texts_.columns) +
                 static_cast<std::size_t>(column)] = std::move(text);
  }

 private:
  BuildgridTexts& texts_;
};

std::string receiver_text(const ProjectModel& model, int row, int receiver) {
  if (!model.Receiver_Table.contains(row, receiver)) return {};
  return korvane::format_pattern_single(model.Receiver_Table(row, receiver), kValueFormat);
}

std::string shot_text(const std::vector<OptionalNumber>& values, int shot) {
  const auto index = static_cast<std::size_t>(shot);
  if (index >= values.size()) return {};
  return korvane::format_pattern(value_of(values[index]), kValueFormat);
}

void store_shot_value(std::vector<OptionalNumber>& values, int shot, double value) {
  const auto index = static_cast<std::size_t>(shot);
  if (index < values.size()) values[index] = value;
}

}  // namespace

BuildgridTexts Buildgrid_Texts(const ProjectModel& model) {
  const int ns = shots_of(model);
  const int ng = receivers_of(model);
  BuildgridTexts texts{.rows = ng + 3, .columns = ns + 4, .cells = {}};
  texts.cells.assign(static_cast<std::size_t>(texts.rows) * static_cast<std::size_t>(texts.columns),
                     std::string());
  TextTable table(texts);

  for (int i = 1; i <= ng; ++i) table.set(i, 0, "Geo. " + korvane::number_text(i));
  table.set(ng + 1, 0, "Distance");
  table.set(ng + 2, 0, "Elevation");
  table.set(0, ns + 3, "Intercept");
  for (int j = 1; j <= ns; ++j) table.set(0, j, "Shot" + korvane::number_text(j));
  table.set(0, ns + 1, "Distance");
  table.set(0, ns + 2, "Elevation");

  for (int j = 1; j <= ns; ++j) {
    for (int i = 1; i <= ng; ++i) {
      if (model.Picks.contains(j, i)) {
        table.set(i, j, korvane::format_pattern_single(model.Picks(j, i), kPickFormat));
      }
    }
  }
  for (int i = 1; i <= ng; ++i) {
    table.set(i, ns + 1, receiver_text(model, receiver_row::kDistance, i));
    table.set(i, ns + 2, receiver_text(model, receiver_row::kElevation, i));
    table.set(i, ns + 3, receiver_text(model, receiver_row::kDelayTime, i));
  }
  for (int j = 1; j <= ns; ++j) {
    table.set(ng + 1, j, shot_text(model.Shot_Position, j));
    table.set(ng + 2, j, shot_text(model.Shot_Elevation, j));
  }
  return texts;
}

void Read_Buildgrid_Texts(const std::function<std::string(int, int)>& cell_text,
                          ProjectModel& model) {
  const int ns = shots_of(model);
  const int ng = receivers_of(model);
  // A cell that still shows the model's value is no edit: its value stays
  // as it is, since the text holds fewer digits than the model (a pick read
  // from the file as 42.230003 shows "42.23", which would read back as
  // 42.229999 and save as 42.22).
  const BuildgridTexts shown = Buildgrid_Texts(model);
  const auto edited = [&](int row, int column) -> std::optional<double> {
    const std::string text = cell_text(row, column);
    if (text == shown.at(row, column)) return std::nullopt;
    return korvane::leading_number(text);
  };
  for (int j = 1; j <= ns; ++j) {
    for (int i = 1; i <= ng; ++i) {
      if (!model.Picks.contains(j, i)) continue;
      if (const auto value = edited(i, j)) model.Picks(j, i) = static_cast<float>(*value);
    }
  }
  for (const auto& [row, column] :
       {std::pair{receiver_row::kDistance, ns + 1}, std::pair{receiver_row::kElevation, ns + 2}}) {
    for (int i = 1; i <= ng; ++i) {
      if (!model.Receiver_Table.contains(row, i)) continue;
      if (const auto value = edited(i, column)) {
        model.Receiver_Table(row, i) = static_cast<float>(*value);
      }
    }
  }
  for (int j = 1; j <= ns; ++j) {
    if (const auto value = edited(ng + 1, j)) store_shot_value(model.Shot_Position, j, *value);
    if (const auto value = edited(ng + 2, j)) store_shot_value(model.Shot_Elevation, j, *value);
  }
}

BuildgridSizes Buildgrid_Sizes(int nb_shots, int nb_geophones, int tab_width_twips,
                               int tab_height_twips) {
  BuildgridSizes sizes;
  const double available = korvane::nearest(static_cast<double>(tab_width_twips) - 5000);
  const double width = korvane::nearest(available / (std::max(0, nb_shots) + 3));
  sizes.column_width = std::max(800, static_cast<int>(width));
  const int wanted = (std::max(0, nb_geophones) + 2) * 200 + 400;
  const int limit = tab_height_twips - 2000;
  sizes.grid_height = std::min(wanted <= limit ? wanted : limit, 5800);
  return sizes;
}

}  // namespace kv16
