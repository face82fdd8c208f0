#pragma once
// The GRM analysis window `GRM` ("GRMethod"): the velocity-analysis and
// time-depth curves of the generalized reciprocal method for a range of XY
// spacings, drawn on the travel-time chart or printed. Modal; its third
// choice closes it and asks the frame for the GRM depth window.

#include <QDialog>

#include "kv16/depth/grm_analysis.h"
#include "kv16/depth/grm_chart_hooks.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kv16 {

class GrmWindow : public QDialog {
  Q_OBJECT

 public:
  explicit GrmWindow(DepthChartHooks hooks, QWidget* parent = nullptr);

  // The load: holds the colouring by velocity off, then refuses with "First,
  // you must determine Delay Times" when no receiver has an offset-shot time
  // (false: the window must not be shown) or puts the controls back.
  bool Form_Load();
  // True after Calcul with "Depth computation": the window closed itself and
  // the GRM depth window is to open.
  bool depth_requested() const { return depth_requested_; }

 public slots:
  void Command1_Click();  // Calcul
  void Command2_Click();  // Print
  void Command4_Click();  // Quit
  void Text1_Change();
  void Text2_Change();

 public:
  void done(int result) override;

 private:
  void draw(GrmFunction function, bool printing);
  void even_rule(QLineEdit* box);

  DepthChartHooks hooks_;
  int GRM_Choice_ = 1;
  bool depth_requested_ = false;
  bool unloaded_ = true;
  QRadioButton* Option1_ = nullptr;
  QRadioButton* Option2_ = nullptr;
  QRadioButton* Option3_ = nullptr;
  QLineEdit* Text1_ = nullptr;
  QLineEdit* Text2_ = nullptr;
  QLineEdit* Text3_ = nullptr;
  QPushButton* Command1_ = nullptr;
  QPushButton* Command2_ = nullptr;
  QPushButton* Command4_ = nullptr;
};

}  // namespace kv16
