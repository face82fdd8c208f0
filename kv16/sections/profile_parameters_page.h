#pragma once
// The "Profile parameters" page of kv16's main window: the elevation range
// of the profile and of the coloured sections (frame "Profile parameters"),
// the plot's look (frame "Graph option"), the interpolation between shots,
// the labels written on the profile (`remark_grid`, section 8 of the project
// file), the output choice and its file, the total time, and the button that
// builds the section. The page reads and writes kv16's program-wide state
// (program_state.h); the section builders read its values.

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kv16 {

class ProfileParametersPage : public QWidget {
  Q_OBJECT

 public:
  explicit ProfileParametersPage(QWidget* parent = nullptr);

  // The choices, as start-up lists them.
  void fill_lists();
  void set_plot_title(const QString& title);
  void clear_total_time();
  // Text25, the total time, as the delay-time window moves its line.
  void set_total_time_text(const QString& text);
  // Text27, Text33 and Text32 as a drawing of the depth section found them
  // (the section's highest and lowest elevations and its height); their own
  // change rules do not run.
  void set_elevation_texts(const QString& max, const QString& min, const QString& height);
  // Combo4, the coloured section's grid source, by its text ("Grid using
  // ABC data"); a text that is not in the list changes nothing.
  void set_grid_source(const QString& text);
  // Text25 (total time) from the project.
  void show_project_values();
  // Fills remark_grid from the project's labels (section 8 of its file).
  void affiche_remark_grid();
  // The page was shown: with a project open, the elevation range and the
  // top of the colour scale are computed from the line again.
  void page_shown();

  int display_quality() const { return display_quality_; }

  void Combo3_Click();
  void Combo4_Click();
  void Combo5_Click();
  // "Compute mini and maximum elevation".
  void Command19_Click();
  void Text27_Change();
  void Text32_Change();
  void Text26_Change();
  // A cell of remark_grid edited: its text goes into the project's labels.
  void remark_grid_Change(int row, int column);

 private:
  // The range of the line into Text27, Text32 and Text33.
  void Recherche_Alti_Mini_Maxi();

  int display_quality_ = 1;
  QGroupBox* parameters_frame_ = nullptr;
  QGroupBox* graph_frame_ = nullptr;
  QLineEdit* Text27_ = nullptr;
  QLineEdit* Text32_ = nullptr;
  QLineEdit* Text33_ = nullptr;
  QPushButton* Command19_ = nullptr;
  QComboBox* Combo3_ = nullptr;
  QComboBox* Combo4_ = nullptr;
  QComboBox* Combo5_ = nullptr;
  QFrame* Frame2_ = nullptr;
  QCheckBox* Check12_ = nullptr;
  QLineEdit* Text14_ = nullptr;
  QLineEdit* Text19_ = nullptr;
  QPushButton* Command14_ = nullptr;
  QCheckBox* Check15_ = nullptr;
  QLineEdit* Text29_ = nullptr;
  QCheckBox* slope_ = nullptr;
  QLineEdit* Text15_ = nullptr;
  QCheckBox* Check13_ = nullptr;
  QCheckBox* Check14_ = nullptr;
  QLineEdit* Text31_ = nullptr;
  QLineEdit* Text28_ = nullptr;
  QRadioButton* Option1_ = nullptr;
  QRadioButton* Option2_ = nullptr;
  QCheckBox* topog_ = nullptr;
  QLineEdit* Text26_ = nullptr;
  QLineEdit* Text25_ = nullptr;
  QLineEdit* Text34_ = nullptr;
  QPushButton* Command13_ = nullptr;
  QLineEdit* Text35_ = nullptr;
  QTableWidget* remark_grid_ = nullptr;
};

}  // namespace kv16
