#pragma once
// The "Profile parameters" page of kv16's main window: the plot title, the
// explosion depth, the total time, the end shot and the line length, the
// gridding and quality choices, the output choice and its file, and the
// labels written on the profile (`remark_grid`, section 8 of the project
// file). The page reads and writes kv16's program-wide state
// (program_state.h); the sections work fills its choices in.

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QTableWidget;

namespace kv16 {

class ProfileParametersPage : public QWidget {
  Q_OBJECT

 public:
  explicit ProfileParametersPage(QWidget* parent = nullptr);

  // The choices, as start-up lists them.
  void fill_lists();
  void set_plot_title(const QString& title);
  void set_explosion_depth_text(const QString& text);
  void clear_total_time();
  // Text25, the total time, as the delay-time window moves its line.
  void set_total_time_text(const QString& text);
  // Combo4, the coloured section's grid source, by its text ("Grid using
  // ABC data"); a text that is not in the list changes nothing.
  void set_grid_source(const QString& text);
  // Text25 (total time), Text16 (end shot 1) and Text6 (line length) from
  // the project.
  void show_project_values();
  // Fills remark_grid from the project's labels (section 8 of its file).
  void affiche_remark_grid();

  double explosion_depth() const { return explosion_depth_; }
  int display_quality() const { return display_quality_; }

  void Combo3_Click();
  void Combo4_Click();
  void Combo5_Click();
  void Text23_Change();
  // A cell of remark_grid edited: its text goes into the project's labels.
  void remark_grid_Change(int row, int column);

 private:
  double explosion_depth_ = 0;
  int display_quality_ = 1;
  QComboBox* Combo3_ = nullptr;
  QComboBox* Combo4_ = nullptr;
  QComboBox* Combo5_ = nullptr;
  QFrame* Frame2_ = nullptr;
  QCheckBox* Check12_ = nullptr;
  QLineEdit* Text14_ = nullptr;
  QLineEdit* Text23_ = nullptr;
  QLineEdit* Text25_ = nullptr;
  QLineEdit* Text16_ = nullptr;  // End_Shot_1
  QLineEdit* Text6_ = nullptr;   // Line_Length
  QLineEdit* Text35_ = nullptr;
  QTableWidget* remark_grid_ = nullptr;
};

}  // namespace kv16
