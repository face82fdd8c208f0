#pragma once
// The GRM depth window `GRM_depth` ("GRM  Depth computation"): one grid row
// per receiver with the offset-shot times, the GRM time-depth, the velocities
// of layers 1 to 3, the thicknesses of layers 1 and 2, the bedrock depth and
// elevation; CALCUL computes them, SAVE writes the GRM file, LoadGRM reads
// it back. Modal; created afresh at each opening.

#include <QDialog>
#include <functional>

#include "kv16/depth/grm_depths.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kv16 {

// What the main window lends the window. Empty hooks do nothing.
struct GrmDepthHooks {
  // Draws the depth section of the GRM results (mode "Profil4" is set).
  std::function<void()> draw_profile;
  std::function<void(Qt::CursorShape)> set_main_cursor;
  // The explosion depth of the "Profile parameters" page (Text23), as the
  // ABC window takes it: the shots' depth of the time-depth correction.
  std::function<double()> explosion_depth;
};

class GrmDepthWindow : public QDialog {
  Q_OBJECT

 public:
  explicit GrmDepthWindow(GrmDepthHooks hooks, QWidget* parent = nullptr);

  // Fills the grid from the model (offset-shot times, the shots' layer
  // values) and the total-time box; Save disabled.
  void Form_Load();

  QTableWidget* grid() const { return GRM_Grid_; }
  // The grid's texts, receiver rows only.
  GrmSheet sheet() const;

 public slots:
  void Command2_Click();  // CALCUL
  void Command1_Click();  // SAVE
  void Command5_Click();  // LoadGRM
  void Command3_Click();  // INFO
  void GRM_Grid_Click(int row, int column);
  void Text2_Change();

 private:
  void show_sheet(const GrmSheet& sheet);

  GrmDepthHooks hooks_;
  int16_t xy_ = 0;  // the XY of the last computation
  QTableWidget* GRM_Grid_ = nullptr;
  QLineEdit* Text2_ = nullptr;
  QLineEdit* Text3_ = nullptr;
  QPushButton* Command1_ = nullptr;
  QPushButton* Command2_ = nullptr;
  QPushButton* Command3_ = nullptr;
  QPushButton* Command4_ = nullptr;
  QPushButton* Command5_ = nullptr;
};

}  // namespace kv16
