#pragma once
// The `TPointeur` window, the main window of picker ("QuorPointer 1.1"): one
// SEG-2 film shown as wiggle traces side by side under a strip of trace
// numbers, with the "Traces" and "Tools" groups, the time and trace readout and
// the menus of loading, saving, picking, editing, zoom and printing.

#include <QMainWindow>
#include <QString>

#include <filesystem>
#include <vector>

#include "platform/canvas_target.h"
#include "platform/canvas_types.h"
#include "recordtools/picker/picker_settings.h"
#include "recordtools/picker/picker_state.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QSpinBox;

namespace korvane {
class CanvasWidget;
}

namespace picker {

class TKillBox;
class TInverseBox;
class TMuteYBox;
class TMutePBox;
class TZoomBox;
class TZOption;
class TChkPoint;

inline constexpr const char* kPickerCaption = "QuorPointer 1.1";

class TPointeur : public QMainWindow {
  Q_OBJECT

 public:
  explicit TPointeur(PickerState& state = picker_state(), QWidget* parent = nullptr);
  ~TPointeur() override;

  PickerState& state() { return state_; }
  korvane::CanvasWidget* image() const { return Image; }
  korvane::CanvasWidget* strip() const { return TrSelect; }

  // Reads the film at `path` into the state and prepares the window; stepping
  // is 0 for "&Load Film", 1 for a step to a neighbouring film (it only
  // changes how the range is chosen). A failed read reports the error and
  // leaves the previous film, its path and its picks as they were; false then.
  bool Read_Film(const QString& path, int stepping);
  // "&Load Film" after the dialog: the film, its pick file and its number.
  bool load_film(const QString& path);
  // Draws the print page of the current film (no confirmation, no dialog);
  // what was drawn, in page pixels.
  std::vector<korvane::Primitive> print_to(korvane::CanvasTarget& page);
  // The settings as the controls hold them, for the quit step.
  PickerSettings current_settings() const;

 public slots:
  void mChargerClick();
  void mSauverClick();
  void mImpressionClick();
  void mQuitterClick();
  void mKillTraceClick();
  void mMuteClick();
  void mMutePolyClick();
  void mSauveFBPClick();
  void mChargerFBPClick();
  void mZoomClick();
  void mAfficher1Click();
  void mAfficher2Click();
  void mFitInWindowClick();
  void mNormalise1Click();
  void mNormalise2Click();
  void mSauveFBPAutoClick();
  void mSauveFilmAutoClick();
  void mKillTraceAutoClick();
  void mInverserClick();
  void mInformationsClick();
  void mCheckPointingClick();
  void mAideClick();
  void FilmgClick();
  void FilmdClick();
  void TracegClick();
  void TracedClick();
  void InterveditKeyPress();
  void GainEditChange();
  void ScrollImgScroll();
  void ZoomClick();
  void ImagePaint();
  void TrSelectPaint();
  void ImageMouseDown(double x, double y);
  void ImageMouseMove(double x, double y);
  void ImageMouseUp(double x, double y);
  void TrSelectMouseDown(double x, double y);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // The quit question and, on Yes, the quit steps (automatic saves,
  // settings); true on Yes.
  bool confirm_quit();
  void build_menus();
  void build_controls();
  void apply_settings(const PickerSettings& settings);
  void enable_film_controls(bool on);
  void set_display_mode_checked(DisplayMode mode);
  void set_ratio_checked(FilmRatio ratio);
  FilmRatio ratio() const;
  void set_indicator(QLabel* label, bool on);
  void read_picks_of_film();
  void show_film_number();
  void step_film(int step);
  // Writes the film to `target`, reporting failures; true when nothing failed.
  bool write_film_reporting(const QString& target);
  bool write_picks_reporting(const QString& target);
  // A path chosen in a pick-file dialog; a bare name is taken in the film's
  // folder.
  std::filesystem::path beside_film(const std::filesystem::path& chosen) const;
  // The overlay: cursor mark, mute window, polygon and its rubber band.
  void draw_marks();
  int free_width() const;
  void layout_after_film();

  PickerState& state_;
  bool quitting_ = false;
  int mouse_x_ = -1;
  int mouse_y_ = -1;

  QAction* mCharger = nullptr;
  QAction* mSauver = nullptr;
  QAction* mImpression = nullptr;
  QAction* mQuitter = nullptr;
  QAction* mKillTrace = nullptr;
  QAction* mMute = nullptr;
  QAction* mMutePoly = nullptr;
  QAction* mSauveFBP = nullptr;
  QAction* mChargerFBP = nullptr;
  QAction* mZoom = nullptr;
  QAction* mAfficher1 = nullptr;
  QAction* mAfficher2 = nullptr;
  QAction* mFitInWindow = nullptr;
  QAction* mNormalise1 = nullptr;
  QAction* mNormalise2 = nullptr;
  QAction* mSauveFBPAuto = nullptr;
  QAction* mSauveFilmAuto = nullptr;
  QAction* mKillTraceAuto = nullptr;
  QAction* mInverser = nullptr;
  QAction* mInformations = nullptr;
  QAction* mCheckPointing = nullptr;
  QAction* mAide = nullptr;
  QMenu* file_menu_ = nullptr;
  QMenu* reflexion_menu_ = nullptr;
  QMenu* refraction_menu_ = nullptr;
  QMenu* options_menu_ = nullptr;
  QMenu* tools_menu_ = nullptr;

  QGroupBox* Grptrace = nullptr;
  QLabel* FilmNo = nullptr;
  QPushButton* Filmg = nullptr;
  QPushButton* Filmd = nullptr;
  QLineEdit* Intervedit = nullptr;
  QPushButton* Traceg = nullptr;
  QPushButton* Traced = nullptr;
  QLabel* AFBPTxt = nullptr;
  QLabel* AFilmTxt = nullptr;
  QLabel* AKillTxt = nullptr;
  QGroupBox* Grpoutil = nullptr;
  QSpinBox* GainEdit = nullptr;
  QCheckBox* Zoom = nullptr;
  QCheckBox* Airelim = nullptr;
  QComboBox* Polchx = nullptr;
  QScrollBar* ScrollImg = nullptr;
  QLabel* AffTemps = nullptr;
  QLabel* AffTrace = nullptr;
  korvane::CanvasWidget* TrSelect = nullptr;
  korvane::CanvasWidget* Image = nullptr;

  TKillBox* kill_box_ = nullptr;
  TInverseBox* inverse_box_ = nullptr;
  TMuteYBox* mute_y_box_ = nullptr;
  TMutePBox* mute_p_box_ = nullptr;
  TZoomBox* zoom_box_ = nullptr;
  TZOption* zoom_option_ = nullptr;
  TChkPoint* check_point_ = nullptr;
};

}  // namespace picker
