#pragma once
// The new-profile geometry window `rechinfo` (class RechinfoWindow): shown
// modally by the new-project wizard, it proposes the geometry of the line from
// the headers of the SU file (geophone spacing, first geophone, numbers of
// geophones and shots, shot depth, line length, offset shots, a table of shot
// positions and elevations), lets the user correct it, draws a sketch of the
// line and can be refilled from another SU file. The wizard reads answer() when
// the window is accepted; Cancel and the close box report kCancelled, so the
// wizard stops without touching the SU file.

#include <QDialog>
#include <QString>

#include "kv16/project/geometry_core.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace korvane {
class CanvasWidget;
}

namespace kv16 {

// How the window was left.
enum class RechinfoOutcome {
  kOpen,          // not closed yet
  kAccepted,      // OK with a geometry the wizard can build
  kCancelled,     // Cancel or the close box
  kTooManyShots,  // OK with more than 72 shots: "Maximum 72 shots" was shown
};

struct RechinfoInputs {
  QString su_file;                  // the SU file of the new line; may name no file
  double geophone_spacing = 5;      // the program's current spacing
  bool shot_geometry_valid = true;  // checks the offset box
};

class RechinfoWindow : public QDialog {
  Q_OBJECT

 public:
  explicit RechinfoWindow(const RechinfoInputs& inputs, QWidget* parent = nullptr);

  RechinfoOutcome outcome() const { return outcome_; }
  // The SU file in use (another one after "Another SU").
  const QString& su_file() const { return su_file_; }
  // The headers read last (ns, dt, trace count) for the wizard.
  const SuLineHeaders& headers() const { return headers_; }
  // The boxes and rows 1..Text4 of the shot table, as numbers.
  GeometryAnswer answer() const;

 public slots:
  void Form_Load();
  void Affichage();
  void Offset_or_Not();
  void dessine_squetch();
  void Check1_Click();
  void Check2_Click();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Text1_Change();
  void Text3_Change();
  void Profile2_MouseMove(double x);

 protected:
  void done(int result) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void write_table(const std::vector<ShotTableRow>& rows, bool resize);
  int twips_x(int twips) const;
  int twips_y(int twips) const;

  QString su_file_;
  double geophone_spacing_;
  bool shot_geometry_valid_;
  SuLineHeaders headers_;
  int Nb_Shot_Stations_ = 0;
  double last_shot_spacing_ = 0;  // kept when a spacing cannot be computed
  RechinfoOutcome outcome_ = RechinfoOutcome::kOpen;

  QLineEdit* Text1_ = nullptr;
  QLineEdit* Text2_ = nullptr;
  QLineEdit* Text3_ = nullptr;
  QLineEdit* Text4_ = nullptr;
  QLineEdit* Text5_ = nullptr;
  QLineEdit* Text6_ = nullptr;
  QLabel* Label2_ = nullptr;
  QCheckBox* Check1_ = nullptr;
  QCheckBox* Check2_ = nullptr;
  QTableWidget* DataGrid_ = nullptr;
  korvane::CanvasWidget* Profile2_ = nullptr;
  QWidget* panel_ = nullptr;
};

}  // namespace kv16
