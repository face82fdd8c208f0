#pragma once
// The window "TRACEOUT Drawing parameters" of traceout: three tabs (the
// layout fields and drawing options, the print preview with its output
// buttons, the printer and page set-up), laid out again each time the
// "Print preview" tab is chosen.

#include <QLabel>
#include <QSize>
#include <QString>
#include <QWidget>

#include "traceout/section_page.h"
#include "traceout/settings.h"
#include "traceout/traceout_state.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace korvane {
class PrintPreview;
}

namespace traceout {

inline constexpr const char* kWindowCaption = "TRACEOUT Drawing parameters";

// The decoration picture of the first tab: shown at its own 722 x 430
// pixels when there is room, scaled down with its proportions kept when not.
class PictureLabel : public QLabel {
 public:
  static constexpr QSize kPictureSize{722, 430};
  explicit PictureLabel(QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  int heightForWidth(int width) const override;
  bool hasHeightForWidth() const override;
};

class Parameters : public QWidget {
  Q_OBJECT

 public:
  explicit Parameters(TraceoutState& state, QWidget* parent = nullptr);
  ~Parameters() override;

  // Start-up with the program's command line (its arguments joined by
  // blanks; empty when none was given).
  void Form_Load(const QString& command_line);

  korvane::PrintPreview& preview() { return *vp_; }
  TraceoutState& values() { return state_; }
  // True while a section is being laid out.
  bool drawing() const { return drawing_; }
  // Number of layouts run to the end or abandoned, for the tests.
  int layouts() const { return layouts_; }

 public slots:
  void SSTab1_Click(int index);
  void Command2_Click();
  void Text1_DblClick();
  void Command3_Click();
  void Command13_Click();
  void combo1_Click(int index);
  void cmdPageSetup_Click();
  void cmdPrinterSetup_Click();
  void cmdPrint_Click();
  void Command11_Click();
  void Record_WMF_Click();
  void ListePolices_Click(int index);
  void Command14_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  QWidget* build_parameters_tab();
  QWidget* build_preview_tab();
  QWidget* build_setup_tab();
  void connect_fields();
  // Rounds a field to a whole number (halves to even, 16 bits).
  void round_field(QLineEdit* field);
  void Text8_Change();
  void apply_settings(const SettingsFields& fields);
  SettingsChecks checks() const;
  DocumentInput document_input() const;
  void DoDocument();
  void Choix_Fichier_SU();
  void clear_preview();
  void show_page_size();
  void set_crop();
  void picture_error(int number, const QString& description);

  TraceoutState& state_;
  bool drawing_ = false;
  int layouts_ = 0;

  QTabWidget* SSTab1 = nullptr;
  korvane::PrintPreview* vp_ = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLineEdit* Text2 = nullptr;
  QLineEdit* Text3 = nullptr;
  QLineEdit* Text4 = nullptr;
  QLineEdit* Text5 = nullptr;
  QLineEdit* Text6 = nullptr;
  QLineEdit* Text7 = nullptr;
  QLineEdit* Text8 = nullptr;
  QLineEdit* Text9 = nullptr;
  QLineEdit* Text10 = nullptr;
  QLineEdit* Text11 = nullptr;
  QLineEdit* Text12 = nullptr;
  QLineEdit* Text13 = nullptr;
  QLineEdit* Text14 = nullptr;
  QLineEdit* Text15 = nullptr;
  QLineEdit* Text16 = nullptr;
  QLineEdit* Text17 = nullptr;
  QLineEdit* Text18 = nullptr;
  QComboBox* combo1 = nullptr;
  QComboBox* ListePolices = nullptr;
  QComboBox* cmbPercent = nullptr;
  QComboBox* cmbZoomMode = nullptr;
  QCheckBox* Check1 = nullptr;
  QCheckBox* Check2 = nullptr;
  QCheckBox* Check3 = nullptr;
  QCheckBox* fold = nullptr;
  QCheckBox* topo = nullptr;
  QCheckBox* CDP = nullptr;
  QCheckBox* time = nullptr;
  QCheckBox* velocity = nullptr;
  QCheckBox* Egal = nullptr;
  QCheckBox* Inverse_trace = nullptr;
  QCheckBox* crop = nullptr;
  QCheckBox* Dead = nullptr;
  QCheckBox* chkPhysicalPage = nullptr;
  QCheckBox* chkShowGuides = nullptr;
  PictureLabel* Image1 = nullptr;
};

// The 722 x 430 picture of a small synthetic section in wiggle-and-area
// display that the first tab shows, drawn with the section's own displays.
QImage section_picture();

}  // namespace traceout
