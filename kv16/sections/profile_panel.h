#pragma once
// The line's side of the "First break times" page: the profile `Profile`
// below the pick grid with its read-out, the buttons "Refresh the Profile"
// and the elevation interpolation, the frame "Topography input" (real
// distances, XYZ files, the XYZ check in meshmaker) and the frame "Options"
// (the distance shift, the shot depth and the line length). The frame gives
// it the pick-grid page to place its controls on; the geometry is read from
// and written into the grid's cells (Read_Buildgrid, Fill_Buildgrid) and
// reaches the project file through Save_Geometry.

#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "kv16/traveltime/receiver_geometry.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace korvane {
class CanvasWidget;
}

namespace kv16 {

class PickGridPage;

// What the panel asks of the frame: the travel-time views drawn again from
// the model (which refills the grid), the project's Save As (false when
// cancelled or not written), the travel-time chart's pointer and the page
// shown. A hook left empty does nothing (a Save As fails).
struct ProfileFrameHooks {
  std::function<void()> redraw_travel_times;
  std::function<bool()> save_project_as;
  std::function<void(Qt::CursorShape)> set_chart_cursor;
  std::function<void(int)> show_tab;
  // After every store-and-save of the geometry, saved or not: what else
  // draws the line's geometry (the depth section) draws it again.
  std::function<void()> geometry_stored;
};

class ProfilePanel : public QObject {
  Q_OBJECT

 public:
  // Places the panel's controls on `page`, which owns the panel.
  explicit ProfilePanel(PickGridPage* page);

  void set_frame_hooks(ProfileFrameHooks hooks) { hooks_ = std::move(hooks); }

  // Draws the profile of the line from the project model and sets the
  // profile's elevation range to the line's extremes.
  void Dessine_profile();
  // The page was shown: the grid into the model, then the profile.
  void page_shown();
  // Text6 (line length) and Text16 (last distance shift) from the project.
  void show_project_values();
  void set_explosion_depth_text(const QString& text);
  double explosion_depth() const { return explosion_depth_; }

  void Command12_Click();
  void Command3_Click();
  void Option3_Click();
  void Option4_Click();
  // Real distances from the spacing along the ground.
  void Command11_Click();
  // The geophone and shot XYZ files.
  void Command7_Click();
  // meshmaker without a file.
  void Command9_Click();
  // The distance shift that puts end shot 1 at distance 0.
  void Command6_Click();
  // The two questions of the line length.
  void Text6_MouseDown();
  // Grid into the model, travel times drawn again, the project saved under
  // a chosen name; false when the save was cancelled or failed.
  bool Save_Geometry();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void write_cells(const std::vector<GridCellText>& cells);
  std::string cell_text(int row, int column) const;
  void place_column();
  // The file dialog and the check question of one XYZ file; empty when the
  // user cancelled.
  std::optional<QString> choose_xyz_file();
  void start_meshmaker(const QString& path);
  void update_command3_hover();

  PickGridPage* page_ = nullptr;
  QTableWidget* grid_ = nullptr;
  ProfileFrameHooks hooks_;
  double explosion_depth_ = 0;
  korvane::CanvasWidget* Profile_ = nullptr;
  QWidget* column_ = nullptr;
  QPushButton* Command12_ = nullptr;
  QPushButton* Command3_ = nullptr;
  QGroupBox* topography_ = nullptr;
  QRadioButton* Option3_ = nullptr;
  QRadioButton* Option4_ = nullptr;
  QPushButton* Command11_ = nullptr;
  QPushButton* Command7_ = nullptr;
  QPushButton* Command9_ = nullptr;
  QGroupBox* options_ = nullptr;
  QPushButton* Command6_ = nullptr;
  QLineEdit* Text16_ = nullptr;
  QLineEdit* Text23_ = nullptr;
  QLineEdit* Text6_ = nullptr;
};

}  // namespace kv16
