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
#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kv16 {

// What the coloured section reads of the page when it is built and shown.
struct SectionControls {
  double elevation_max = 0;  // Text27
  double elevation_min = 0;  // Text33
  int source = 0;            // Combo4's item
  QString source_text;       // Combo4's text
  bool linear = false;       // Option1
  bool topography = false;   // topog
  bool slope = false;
  double smoothing = 0;      // Text26
  bool smooth_bedrock = false;  // Check12
  int display_quality = 1;
  std::string title;         // Text14
  double ratio = 0;          // Text15
  double maximum_velocity = 0;  // Text28
  double bedrock_thickness = 0;  // Text29
  double label_scale = 0;    // Text31
  bool shots = false;        // Check13
  bool geophones = false;    // Check14
  bool legend = false;       // Check15
  std::string colour_scale_file;  // Text19
  int output = -1;           // Combo3's item
  // Rows 1 to 9 of remark_grid: X, Y, vertical shift, text.
  std::vector<std::array<std::string, 4>> remarks;
};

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
  SectionControls section_controls() const;
  // Text26, as the curve builder corrects a smoothing factor of 0.
  void set_smoothing_text(const QString& text);
  // Text19, the level file of the colour scale.
  void set_colour_scale_text(const QString& text);
  void set_picture_name_visible(bool visible);

  // "Color scale select.": the level file chosen in an open dialog.
  void Command14_Click();
  // The section info text into Text34.
  void Text34_Click();

 signals:
  // "Display profile".
  void display_profile_clicked();

 public:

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
  bool eventFilter(QObject* watched, QEvent* event) override;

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
