#pragma once
// XYZ: meshmaker's main window. One XYZ point file at a time is read into the
// point table (tab "Data"), checked for its spacing, and shown as text
// ("Editor"); the manual stands on "Info". The chart tabs are drawn by
// Display_XY_Map, Display_Elevation_Map and Display_3D.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>

#include "meshmaker/chart_data.h"
#include "meshmaker/point_table.h"
#include "platform/dialogs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTextEdit;
class QFrame;

namespace korvane {
class ChartWidget;
class XyChartWidget;
class Chart3dWidget;
}  // namespace korvane

namespace meshmaker {

class PointTableModel;
class ScanMapWindow;

class XyzWindow final : public QWidget {
  Q_OBJECT

 public:
  // `command_line`: the program's arguments joined by blanks (empty: none),
  // taken whole as the path of the XYZ file to offer.
  explicit XyzWindow(QString command_line = {}, QWidget* parent = nullptr);
  ~XyzWindow() override;

  // Start-up: asks for the file, loads the manual and reads the file.
  void Form_Load();

  // Reads the file at `path` into the table, checks its spacing and redraws
  // the charts; nothing happens for an empty path.
  void Display_XYZ(const QString& path);
  // Shows, hides and refills the column-role boxes for the column count.
  void change_Nb_Col();
  // Saves the table as a station XYZ file under a name the user chooses;
  // false when nothing was written (cancelled, or the write failed).
  bool Save_Active_Grid();

  // Draw procedures of the chart tabs.
  void Display_XY_Map();
  void Display_Elevation_Map();
  void Display_3D();

  // Program-wide values of the window.
  const QString& XYZ_File() const { return xyz_file_; }
  const PointTable& table() const;
  int32_t Nb_Lines() const;
  int16_t XY_Factor() const { return xy_factor_; }
  int16_t Z_Factor() const { return z_factor_; }
  int16_t Angle_X() const { return angle_x_; }
  int16_t Angle_Y() const { return angle_y_; }
  int16_t Angle_Z() const { return angle_z_; }
  // The plot-box scales of the last 3D view, and how many times it was built.
  PlotBox plot_box() const { return plot_box_; }
  int display_3d_runs() const { return display_3d_runs_; }
  // The background-map window, made (hidden, with empty boxes) on first use.
  ScanMapWindow& scan_map();
  const std::optional<double>& Range_X() const { return range_x_; }
  const std::optional<double>& Range_Y() const { return range_y_; }

 public slots:
  void Command1_Click();
  void Combo10_Click();
  void Combo2_Click();
  void Combo3_Click();
  void Combo4_Click();
  void Combo5_Click();
  // The role boxes: the file is read again with the chosen roles.
  void Role_Click();
  // "BMP background": the background-map window, then the map again.
  void Command15_Click();
  // "Del. Line": removes the selected row; may save and read the file again.
  void Command2_Click();
  // "Interpolation": the interpolated point file of the file in Text1, then read.
  void Command3_Click();
  // "XY Smoothing": X and Y smoothed, the table saved, the map redrawn.
  void Command4_Click();
  // "Save XYZ  file".
  void Command5_Click();
  // "Save Grid": the table as shown, beside the file in Text1.
  void Command6_Click();
  // "Replace " on the editor's text.
  void Command7_Click();
  // "Save File": the editor's text.
  void Command12_Click();
  // "Info": the manual's tab.
  void Command13_Click();
  // "Elevation Shift" by the value of Text3.
  void Command14_Click();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* build_data_tab();
  QWidget* build_map_tab();
  QWidget* build_elevation_tab();
  QWidget* build_3d_tab();
  QWidget* build_editor_tab();
  QWidget* build_info_tab();
  // Filter_Key_Warn on the keys of `box`.
  void filter_keys(QWidget* box, std::string_view allowed);
  std::optional<QString> choose_file(std::string_view filter);
  void load_manual();
  // The factor of `box` when it is one of the five, else the message, the
  // box put back to `current` and `current` kept.
  int16_t checked_factor(QComboBox* box, int16_t current, const char* label);
  void rewrite_separators(const QString& path, bool semicolon);
  void message(const QString& text, korvane::Icon icon);
  enum class Axis { kX, kY, kZ };
  // A rotation button: the program's angle turned by the step, the view set to it.
  void rotate(Axis axis, bool forward);
  // The picture buttons: the save dialog, the SVG, the message.
  void save_chart(korvane::ChartWidget* chart, std::string_view suffix);
  // The print buttons: the question, then the chart on the printer.
  void print_chart(korvane::ChartWidget* chart, const char* prompt);
  void print_now(korvane::ChartWidget* chart);
  // The column roles the table is read with: fields 1 to 4 for a file of 4
  // columns, else the role boxes (0 for a box that names no column).
  ColumnRoles chosen_roles() const;
  // The "only station, X, Y and Z are kept" warning, for a file of more
  // than four columns.
  void warn_dropped_columns();
  // Fills the editor with the file's text when its tab is shown.
  void fill_editor();
  // The save dialog of the table and the editor; the chosen path, or none.
  std::optional<QString> choose_save_path();
  // Writes `bytes` to `path`, saying what went wrong when it fails.
  bool write_checked(const QString& path, std::string_view bytes);

  QString command_line_;
  QString xyz_file_;
  // The files named after the point file ("_z.txt", "_grd.txt") that this
  // window wrote in this run and rewrites unasked; an older file of such a
  // name is asked about first.
  korvane::ReplaceConsent derived_;
  int16_t xy_factor_ = 10;
  int16_t z_factor_ = 10;
  int16_t angle_x_ = 0;
  int16_t angle_y_ = 0;
  int16_t angle_z_ = 0;
  PlotBox plot_box_{};
  int display_3d_runs_ = 0;
  std::optional<double> range_x_;
  std::optional<double> range_y_;
  // The count the role boxes were last set up for by change_Nb_Col.
  std::optional<double> roles_count_;

  PointTableModel* model_ = nullptr;
  QTabWidget* Tab = nullptr;
  QPushButton* Command1 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLineEdit* Text2 = nullptr;
  QLineEdit* Text3 = nullptr;
  QLineEdit* Text4 = nullptr;
  QLineEdit* Text5 = nullptr;
  QLineEdit* Text13 = nullptr;
  QComboBox* Combo2 = nullptr;
  QComboBox* Combo3 = nullptr;
  QComboBox* Combo4 = nullptr;
  QComboBox* Combo5 = nullptr;
  QComboBox* Combo6 = nullptr;
  QComboBox* Combo7 = nullptr;
  QComboBox* Combo8 = nullptr;
  QComboBox* Combo9 = nullptr;
  QComboBox* Combo10 = nullptr;
  QLabel* Label13 = nullptr;
  QLabel* Label14 = nullptr;
  QLabel* Label15 = nullptr;
  QLabel* Label16 = nullptr;
  QTableView* Grid = nullptr;
  korvane::XyChartWidget* Chart2D1 = nullptr;
  korvane::XyChartWidget* Chart2D2 = nullptr;
  korvane::Chart3dWidget* Chart3D1 = nullptr;
  QPointer<ScanMapWindow> scan_map_;
  QPlainTextEdit* RichTextBox3 = nullptr;
  // The text of the file read last, put into the editor only when its tab is
  // shown (a large file would otherwise take most of the load's time).
  std::string editor_text_;
  bool editor_filled_ = true;
  // The table changed since the 3D view was last built: it is built again
  // when its tab is shown.
  bool three_d_stale_ = false;
  QLabel* Label19 = nullptr;
  QTextEdit* RichTextBox2 = nullptr;
};

}  // namespace meshmaker
