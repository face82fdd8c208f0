#pragma once
// The quick interpretation window `quick_interpret`, "Quick
// interpretation": one shot's curve with evenly spaced layer limits, which
// the user drags on the chart (mode "quick"); every drop refits each
// segment (Grid1 columns 1 to 4) and recomputes the thicknesses and depths
// under the shot (columns 5 and 6). "OK, SAVE" stores the grid as the
// shot's layer model and writes the project. Topmost while open.

#include <QDialog>

#include <cstdint>
#include <optional>

#include "kv16/traveltime/chart_clients.h"
#include "kv16/velocity/velocity_window_hooks.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kv16 {

class QuickTable;

class QuickInterpretWindow : public QDialog {
  Q_OBJECT

 public:
  // `show_results`: the results window, modal ("Save Grid"); empty
  // disables the button.
  QuickInterpretWindow(VelocityWindowHooks hooks, std::function<void()> show_results,
                       QWidget* parent = nullptr);

  // Load: topmost, placement, mode "quick", the lists (each first item
  // chosen, which draws the shot and its limits) and the grid.
  void Form_Load();
  void depart_quick();
  void affiche_grid();
  // The grid's value cells from `first_row` on from the chosen shot's stored
  // layers (empty where none is stored); affiche_grid fills the rows it adds.
  void show_shot_values(int first_row);
  // Refits the segments between the limits and recomputes the depths.
  void Quick_Segment_Velocities();
  void Quick_Layer_Depths();

  // The chart's side: the shot and layer count read as numbers (none while
  // the window is not open), and the side option chosen.
  std::optional<double> chart_shot() const;
  std::optional<double> chart_layer_count() const;
  void set_side(QuickSide side);

  QComboBox* shot_box() const { return Combo1_; }
  QComboBox* layer_box() const { return Combo2_; }
  QLineEdit* depth_box() const { return Text1_; }
  QLineEdit* first_box() const { return Text2_; }
  QLineEdit* last_box() const { return Text3_; }
  QRadioButton* side_option(int n) const;  // Option1 .. Option3
  QTableWidget* grid() const { return Grid1_; }
  QLabel* message_label() const { return Label4_; }
  QPushButton* save_button() const { return Command1_; }
  QPushButton* save_grid_button() const { return Command4_; }

 public slots:
  void Combo1_Click();
  void Combo2_Change();
  void Combo2_Click();
  void Option1_Click();
  void Option2_Click();
  void Command1_Click();  // "OK, SAVE"
  void Command2_Click();  // "Compute with grid values"
  void Command3_Click();  // "?"
  void Command4_Click();  // "Save Grid"

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  int layer_count() const;
  QuickTable table() const;
  void show_table(const QuickTable& table);
  void copy_side(int from_v, int from_it, int to_v, int to_it);

  VelocityWindowHooks hooks_;
  std::function<void()> show_results_;
  QComboBox* Combo1_ = nullptr;
  QComboBox* Combo2_ = nullptr;
  QLineEdit* Text1_ = nullptr;
  QLineEdit* Text2_ = nullptr;
  QLineEdit* Text3_ = nullptr;
  QRadioButton* Option_[3] = {};
  QTableWidget* Grid1_ = nullptr;
  QLabel* Label4_ = nullptr;
  QPushButton* Command1_ = nullptr;
  QPushButton* Command2_ = nullptr;
  QPushButton* Command3_ = nullptr;
  QPushButton* Command4_ = nullptr;
};

}  // namespace kv16
