#include "kv16/project/project_model.h"

#include <algorithm>

namespace kv16 {

std::optional<double> shot_position(const ProjectModel& model, int shot) {
  if (shot < 1 || shot > model.Nb_Shots) return std::nullopt;
  if (static_cast<std::size_t>(shot) >= model.Shot_Position.size()) return std::nullopt;
  return value_of(model.Shot_Position[static_cast<std::size_t>(shot)]);
}

double shot_position_or_zero(const ProjectModel& model, int shot) {
  return shot >= 0 ? value_of(model.Shot_Position[static_cast<std::size_t>(shot)]) : 0.0;
}

double distance_of(const ProjectModel& model, int receiver) {
  if (!model.Receiver_Table.contains(receiver_row::kDistance, receiver)) return 0;
  return model.Receiver_Table(receiver_row::kDistance, receiver);
}

double shot_thickness(const ProjectModel& model, int shot, int layer) {
  if (!model.Shot_Thickness.contains(shot, layer)) return 0;
  return value_of(model.Shot_Thickness(shot, layer));
}

void Size_Project_Arrays(ProjectModel& model) {
  const int shots = std::max<int>(model.Nb_Shots, 0);
  const int receivers = std::max<int>(model.Nb_Geophones, 0);
  const auto shot_count = static_cast<std::size_t>(shots) + 1;

  model.Picks = Array2D<float>(shots, receivers);
  model.Receiver_Table = Array2D<float>(kReceiverRows, receivers);
  model.GRM_Table = Array2D<OptionalNumber>(kGrmRows, receivers);
  model.Shot_Elevation.assign(shot_count, std::nullopt);
  model.Shot_Position.assign(shot_count, std::nullopt);
  model.Shot_Work.assign(shot_count, std::nullopt);
  model.Shot_Depth.assign(shot_count, std::nullopt);
  model.Velocity_A = Array2D<int16_t>(shots, kLayers);
  model.Velocity_B = Array2D<int16_t>(shots, kLayers);
  model.Intercept_A = Array2D<OptionalNumber>(shots, kRefractors);
  model.Intercept_B = Array2D<OptionalNumber>(shots, kRefractors);
  model.Critical_Distance_A = Array2D<OptionalNumber>(shots, kRefractors);
  model.Critical_Distance_B = Array2D<OptionalNumber>(shots, kRefractors);
  model.Shot_Thickness = Array2D<OptionalNumber>(shots, kRefractors);
}

void Release_Project_Arrays(ProjectModel& model) {
  model.Shot_Position.clear();
  model.Shot_Elevation.clear();
  model.Shot_Thickness = {};
  model.Picks = {};
  model.Receiver_Table = {};
  model.Intercept_B = {};
  model.Velocity_A = {};
  model.Velocity_B = {};
  model.Shot_Work.clear();
  model.Critical_Distance_A = {};
  model.Critical_Distance_B = {};
  model.Intercept_A = {};
  model.Shot_Depth.clear();
}

void Split_Project_Path(ProjectModel& model, std::string_view path) {
  if (path.empty()) return;
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  model.Project_Name = std::string(name.substr(0, name.size() >= 4 ? name.size() - 4 : 0));
  model.Project_Dir =
      slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string save_as_path(std::string_view chosen) {
  const std::size_t slash = chosen.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? chosen : chosen.substr(slash + 1);
  std::string path(chosen);
  if (name.find('.') == std::string_view::npos) path += ".KV5";
  return path;
}

}  // namespace kv16
