#pragma once
// kv16's main window `QuorForm`: the tab control SSTab1 with the travel-time
// chart, the pick grid, the field record, the profile parameters and the
// depth section; the menus and the toolbar; the start-up, the layout, the
// opening and saving of projects and the shut-down.
//
// The window works on kv16's program-wide state (program_state.h). Its
// handlers read controls, call the core code of kv16/shell and kv16/project
// and write the controls back; every box goes through platform/dialogs.

#include <QMainWindow>
#include <QString>

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kv16/shell/main_layout.h"
#include "kv16/shell/project_session.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QScrollBar;
class QTabWidget;
class QTableWidget;
class QToolBar;

namespace korvane {
class CanvasWidget;
}

namespace kv16 {

struct StartOptions {
  // The arguments after the program name.
  std::vector<std::string> args;
  // Where a relative project path on the command line starts from.
  std::filesystem::path current_folder = std::filesystem::current_path();
  // The user's decimal separator; no value: the system locale's.
  std::optional<QString> decimal_separator;
  // The date of the date text; no value: today.
  std::optional<std::array<int, 3>> today;  // year, month, day
};

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // Start-up: runs once, shows the window and ends with the command line's
  // project open or after the splash window has closed.
  void Form_Load(const StartOptions& options);

  // True once the user ended the program from the splash window: the
  // program stops at once, writing nothing.
  bool end_requested() const { return end_requested_; }
  const ProjectSession& session() const { return session_; }
  const std::string& date_text() const { return date_text_; }
  double explosion_depth() const { return explosion_depth_; }
  int display_quality() const { return display_quality_; }

  // The layout's view of the controls, in twips.
  MainLayout current_layout() const;

 public slots:
  void Form_Resize();
  // Opens the project at `path`; false when it was refused (the project, its
  // paths and the recent list are then as they were).
  bool Open_Project(const std::string& path);
  bool Choose_Project_File();
  void Draw_Travel_Times();
  void Clear_All_Plots();
  void Back_To_Dromo();
  void Dessine_profile();

  void NewDromoName_Click();
  void SaveName_Click();
  void Save_As_Click();
  void backup_Click();
  void NBak_Click();
  void Recent_Click(int entry);  // F1_F .. F5_F
  void Fin_Mnu_Click();
  void Version_N_Click();
  void Mnu_Info_Click();
  void Toolbar1_ButtonClick(const QString& key);
  void Start_Conversion_Program();
  void Buildgrid_Change(int row, int column);
  void Combo3_Click();
  void Combo4_Click();
  void Combo5_Click();
  void Text23_Change();
  void SSTab1_Click(int tab);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void build_tabs();
  void build_menus();
  void build_toolbar();
  void apply_layout(const MainLayout& layout);
  void fill_lists();
  void set_recent_captions(const std::array<std::string, 6>& captions);
  void set_check_marks();
  void affiche_remark_grid();
  void show_splash();
  // Asks before unsaved changes are dropped; false when the user cancels.
  bool may_discard_changes();
  bool write_project(const std::string& path);
  void after_project_opened();
  // The closing sequence: the two questions, the settings, every window.
  void Form_Unload();
  void Unload_All_Forms();
  QAction* action(const char* name) const;

  ProjectSession session_;
  bool end_requested_ = false;
  bool unloaded_ = false;
  bool filling_grid_ = false;
  std::string date_text_;
  double explosion_depth_ = 0;
  int display_quality_ = 1;
  bool breakfind_open_ = false;
  int polarity_sign_ = -1;
  std::map<QString, QAction*> actions_;

  QTabWidget* SSTab1_ = nullptr;
  korvane::CanvasWidget* Dromo_ = nullptr;
  korvane::CanvasWidget* EchelleY_ = nullptr;
  korvane::CanvasWidget* EchelleX_ = nullptr;
  QScrollBar* VScroll1_ = nullptr;
  QScrollBar* HScroll1_ = nullptr;
  QLineEdit* Text1_ = nullptr;
  QTableWidget* Grille_Shot_ = nullptr;
  QCheckBox* Check11_ = nullptr;
  QTableWidget* Buildgrid_ = nullptr;
  korvane::CanvasWidget* Profile_ = nullptr;
  korvane::CanvasWidget* ecran_ = nullptr;
  korvane::CanvasWidget* echelle3_ = nullptr;
  QTableWidget* size_grid_ = nullptr;
  QScrollBar* HScroll2_ = nullptr;
  QLineEdit* Text9_ = nullptr;
  QLineEdit* Text10_ = nullptr;
  QComboBox* Combo1_ = nullptr;
  QComboBox* Combo6_ = nullptr;
  QComboBox* Combo3_ = nullptr;
  QComboBox* Combo4_ = nullptr;
  QComboBox* Combo5_ = nullptr;
  QFrame* Frame2_ = nullptr;
  QCheckBox* Check12_ = nullptr;
  QLineEdit* Text14_ = nullptr;
  QLineEdit* Text23_ = nullptr;
  QLineEdit* Text25_ = nullptr;
  QLineEdit* Text35_ = nullptr;
  QTableWidget* remark_grid_ = nullptr;
  korvane::CanvasWidget* dromo1_ = nullptr;
  korvane::CanvasWidget* EchelleY1_ = nullptr;
  QWidget* Chart3D1_ = nullptr;
  QToolBar* Toolbar1_ = nullptr;
};

}  // namespace kv16
