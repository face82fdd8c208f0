#pragma once
// The depth computation window `Fcalcul` ("Depth Computation", class
// FcalculWindow): for the shot chosen with its scroll bar it shows the apparent
// velocities, intercept times and critical distances of both sides and, after a
// computation, the true velocities, thicknesses and depths under the shot. A
// click on a field chooses it for the next click on the travel-time chart
// (Pick_Target, mode "Calcul"); the chart then writes into it through the frame
// (write_field).
//
// The window keeps no values of its own: it works on the program-wide
// project model and interpretation state; the frame lends it the guarded
// project write and the travel-time redraw.

#include <QDialog>
#include <QRect>
#include <QString>

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "kv16/velocity/depth_fields.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace kv16 {

struct FcalculHooks {
  // The frame's one write of the project file; false when nothing was written.
  std::function<bool()> write_project;
  // Opens the project again when it holds no first-break time.
  std::function<void()> reload_if_no_picks;
  std::function<void()> draw_travel_times;
};

class FcalculWindow : public QDialog {
  Q_OBJECT

 public:
  explicit FcalculWindow(FcalculHooks hooks, QWidget* parent = nullptr);

  // Load: size, place at the middle of the main window `main_frame`
  // (pixels), captions, mode "Calcul", empty fields, topmost. The frame
  // calls it before each show.
  void Form_Load(const QRect& main_frame);

  // The chart's side: the number in the shot box Text52 (0 while the window
  // is not open), and the write of a field by its control name (false for
  // an unknown control or a closed window).
  double depth_shot() const;
  bool write_field(std::string_view control, const QString& text);

  // The controls by name, for the frame and the tests.
  QLineEdit* field(std::string_view control) const;
  QScrollBar* shot_scroll() const { return HScroll1_; }
  QCheckBox* auto_save() const { return Check1_; }
  QPushButton* save_button() const { return Command4_; }
  QFrame* value_frame() const { return Frame1_; }

 public slots:
  void HScroll1_Change();
  void Check1_Click();
  void Command1_Click();  // "&Intercept T"
  void Command2_Click();  // "Refresh"
  void Command3_Click();  // "&Critic. Dist."
  void Command4_Click();  // "&Save  "
  void Calcul_Par_Intercept();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

 private:
  void build();
  DepthFieldTexts texts() const;
  void show_texts(const DepthFieldTexts& texts);
  // The fields from and into the shot they show (shown_shot_), never the
  // program-wide current shot, which other windows move.
  void display_current_shot();
  void store_current_shot();
  // True, after the refusal box, when the shot of the scroll bar lies off
  // the line or no shot is shown.
  bool refuse_offset_shot();
  // True, after " No data..", when the side A velocities are all empty.
  bool refuse_no_data();
  bool offset_shot(int shot) const;
  void mark_unsaved();
  void field_clicked(const std::string& control);
  void layer_count_edited();
  void unload();

  FcalculHooks hooks_;
  std::map<std::string, QLineEdit*, std::less<>> fields_;
  QScrollBar* HScroll1_ = nullptr;
  QCheckBox* Check1_ = nullptr;
  QPushButton* Command1_ = nullptr;
  QPushButton* Command2_ = nullptr;
  QPushButton* Command3_ = nullptr;
  QPushButton* Command4_ = nullptr;
  QFrame* Frame1_ = nullptr;
  QLabel* side_b_label_ = nullptr;
  // The shot whose values the fields hold (0: none, or an offset shot).
  int shown_shot_ = 0;
  bool loaded_ = false;
};

}  // namespace kv16
