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
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kv16/record/record_mouse.h"
#include "kv16/shell/main_layout.h"
#include "kv16/shell/project_session.h"

class QAction;
class QLabel;
class QPushButton;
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
class ElidedLabel;
}

namespace kv16 {
class Breakfind;
class EraseTTWindow;
class RecordDrawer;
class RulerWindow;
enum class PrintLanguage;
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
  // The core's Open_Project with the window's part: the checks' messages,
  // the blank and read-only checks, the caption, the boxes and labels of the
  // project, its record shown and the GRM warning. False when it was refused
  // (the project, its paths and the recent list are then as they were).
  bool open_and_display_project(const std::string& path);
  bool Choose_Project_File();
  // The core's Draw_Travel_Times on the chart, its scale strips and the pick
  // grid, which it then widens to show its columns; reopens the project first
  // when a loaded project has no shots.
  void redraw_travel_time_views();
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
  // Starts the SEG-2 converter fieldconv, without waiting for it.
  void Start_Fieldconv();
  // "SEG2 to SU conversion": writes the settings, then starts fieldconv.
  void SEG22SU_Click();
  void Buildgrid_Change(int row, int column);
  void Combo3_Click();
  void Combo4_Click();
  void Combo5_Click();
  void Text23_Change();
  void SSTab1_Click(int tab);

  // --- Field Record tab (main_window_record.cpp) ---------------------------
  // The one redraw of the record: copies Text9, Text10, HScroll2 and the
  // sample window into su_context() and draws the size grid, the traces with
  // their picks and the time scale of SU_File.
  void Display_Field_Record();
  // Lets the user choose an SU file (no dialog when `path` is given), reads
  // its geometry, numbers it when needed and shows its first record. False
  // when the user stopped or the file was refused (then nothing is drawn).
  bool Load_SU_File(const std::optional<std::string>& path = std::nullopt);
  // Finds the project's SU file (asking for another when it is missing) and
  // shows the record; false when none is shown.
  bool Locate_SU_File();
  // After a trace extraction: the extracted file becomes the record shown.
  void show_extracted_record(const std::string& path);
  void HScroll2_Change(int value);
  void Command23_Click();  // next shot
  void Command24_Click();  // previous shot
  void Command21_Click();  // refresh, no zoom
  void Command4_Click();   // zoom armed
  void Command17_Click();  // unzoom
  void Command18_Click();  // load a new SU file
  void Command10_Click();  // gain x 0.75
  void Command15_Click();  // gain x 2
  void Command25_Click();  // reverse polarity
  void Check3_Click();
  void clip_Click();
  void Combo1_Click();
  void Check6_Click();
  void Text11_Change();
  void Text21_KeyDown();
  // Leaving the station boxes: writes ep / tracl only when the user edited them.
  void Text13_Validate();
  void Text18_Validate();
  // A press on the size grid at x pixels from its left edge.
  void size_grid_MouseDown(Qt::MouseButton button, int x);
  // The pointer over the size grid at x pixels: its tool tip names the
  // column (Size_Grid_Column, 1 for the first trace), which becomes current.
  void size_grid_MouseMove(int x);
  void Picture5_Click();

  // --- Mouse and keys on the record, trace time shift, time ruler
  //     (main_window_record_mouse.cpp) ------------------------------------
  // Positions are user units of the picture: x trace band, y sample.
  void ecran_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);
  void ecran_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, double x, double y);
  void ecran_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);
  // `key`: Qt::Key value.
  void ecran_KeyDown(int key, Qt::KeyboardModifiers shift);
  void ecran_Resize();
  void echelle3_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x,
                          double y);
  void echelle3_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, double x,
                          double y);
  void echelle3_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);
  // Menu "Frequency spectrum": shows the record and arms the spectrum rectangle.
  void FS_Click();
  void Shift_Traces();
  void Combo6_Click();
  void Label22_Click();
  // Opens the time ruler for the tab on show.
  void Show_Ruler();
  // The mouse state of the record, for the menus that set it and for tests.
  RecordMouseState& record_mouse() { return record_mouse_; }

  // --- Automatic picking (main_window_breakfind.cpp) ---------------------
  // "Start Automatic picking": opens the window Breakfind, or unloads it
  // when it is visible.
  void Command5_Click();
  // The automatic-picking window, built on first use.
  Breakfind* breakfind_window();

  // --- Companion programs, the Utility menu's Seismic Unix entries and the
  //     delay report (main_window_launch.cpp) -------------------------------
  void Start_Superprint();
  void Print_rec_Click();
  void psetup_Click();
  void Edit_Mnu_Click();
  void filtr_Click();
  void Rev_Trace_Click();
  void tablejoin_Click();
  void dp_Click();
  void MF_Click();
  // Runs the tools to their end; switches the record only when the output is whole.
  void extrax_Click();
  void Resize_Click();
  void NEditABC_Click();
  // Info menu documents; a cancelled dialog opens nothing.
  void KVH_Click();
  void TESSALY_Click();
  void video_Click();
  void pps_Click();
  void web_Click();

  // --- New project from SU records and time-break correction
  //     (main_window_new_project.cpp, main_window_time_break.cpp) ----------
  // The wizard: the SU file, its geometry in rechinfo, the SU headers
  // renumbered once the geometry is accepted, the picks from the fbp words,
  // the project saved beside the SU file.
  void New_Project_From_SU();
  void T_Assembly_Click();
  // Asks where the project goes (proposing Project_File) and writes it;
  // false when the user cancelled or the file could not be written.
  bool Save_Project_As();
  // Opens the time-break correction window Erase_TT, modeless.
  void Show_Erase_TT();
  EraseTTWindow* erase_tt_window();

  // --- Display options, older project files, pick scaling and the checks of
  //     the depth and GRM entries (main_window_toolbar.cpp) -----------------
  void Language_Click(PrintLanguage language);  // English_M .. Italian_M
  void Large_Mnu_Click();
  void Thin_Mnu_Click();
  // A cancelled colour dialog keeps the velocity-line colour.
  void Vel_line_Col_Mnu_Click();
  // Show their message when the times they need are missing; their windows
  // come with the delay-time tools.
  void DepthName_Click();
  void GRM_mnu_Click();
  // "Display Delay": marks delay and intercept times over the chart as it is.
  void MnuDisplayelay_Click();
  // "Old KV4 to KV5": converts an older file; the open project is untouched.
  void KV57_Click();
  // "Time pick scale or shift": reads the chosen project and changes its
  // picks in memory (saved when the user saves).
  void shiftFBP_Click();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void build_tabs();
  // Gives every picture its redraw from the model, run after a resize (at
  // once on screen, else when the picture is next shown).
  void set_picture_redraws();
  void build_menus();
  void build_toolbar();
  // The entries of main_window_launch.cpp, added to the menus built before.
  void build_launch_menus();
  // The entries of main_window_toolbar.cpp, enabled and connected.
  void build_toolbar_menus();
  void open_notes_file();
  void start_reverse();
  // The toolbar's "GRM": asks for the total time while it is 0.
  void toolbar_grm();
  void apply_layout(const MainLayout& layout);
  // Widens the pick grid, within its tab page, to show its columns up to
  // the elevation column whole.
  void fit_buildgrid_width();
  void fill_lists();
  void set_recent_captions(const std::array<std::string, 6>& captions);
  void set_check_marks();
  // Fills remark_grid from the project's labels (section 8 of its file).
  void affiche_remark_grid();
  // A cell of remark_grid edited: its text goes into the project's labels.
  void remark_grid_Change(int row, int column);
  void show_splash();
  // Asks before unsaved changes are dropped; false when the user cancels.
  bool may_discard_changes();
  // The one path by which the window writes the project file: only a
  // project opened or created in this run is written (ProjectSession::
  // may_write); false, with its message shown, when the write failed.
  bool write_project(const std::string& path);
  // The wizard's work once the open project may be replaced; false when it
  // stopped, the caller then puts the previous project back.
  bool build_project_from_su();
  void after_project_opened();
  // Text25 (total time), Text16 (end shot 1) and Text6 (line length) from
  // the project.
  void show_project_values();
  // Check_File_Name: offers to remove the first blank of the path (the file
  // is renamed only on Yes) and makes a read-only file writable; gives the
  // path to read.
  std::string Check_File_Name(const std::string& path);
  // The closing sequence: the two questions, the settings, every window.
  void Form_Unload();
  void Unload_All_Forms();
  QAction* action(const char* name) const;
  // Field Record tab (main_window_record.cpp).
  void build_record_controls(QWidget* page);
  void place_record_controls();
  void set_record_window(int record);
  void Fill_Size_Grid();
  void Draw_Record_Traces();
  void Draw_Record_Picks();
  void Draw_Record_Time_Scale();
  // Sets SU_File and SU_File_Unfiltered and reads the geometry; false (with
  // its message shown) when the file cannot be used.
  bool read_record_file(const std::string& path, bool number_when_needed);
  // Mouse on the record (main_window_record_mouse.cpp).
  void build_record_mouse(QWidget* page);
  RecordWindow record_on_screen() const;
  RecordModes record_modes() const;
  PickCell pick_cell_of(int64_t trace) const;
  // Writes the pick into the files and Picks and redraws; a refusal is shown.
  void store_hand_pick(int64_t trace, double time_ms);
  void kill_trace(int64_t trace);
  void reverse_at(double x);
  void release_spectrum(double x, double y);
  void release_zoom(double x, double y);
  void draw_rubber_band(korvane::CanvasWidget* picture, double x1, double y1, double x2,
                        double y2, uint32_t fill, uint32_t outline);
  // Automatic picking (main_window_breakfind.cpp).
  void build_breakfind_button(QWidget* page);
  // Shows the automatic-picking window on the "Field Record" tab while it is
  // open, hides it on the others.
  void breakfind_tab_changed(int tab);
  // Moves the automatic-picking window beside the record.
  void place_beside_record(QWidget& window);

  ProjectSession session_;
  bool end_requested_ = false;
  // True while Form_Load runs.
  bool starting_ = false;
  bool unloaded_ = false;
  bool filling_grid_ = false;
  std::string date_text_;
  double explosion_depth_ = 0;
  int display_quality_ = 1;
  bool breakfind_open_ = false;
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
  QLineEdit* Text16_ = nullptr;  // End_Shot_1
  QLineEdit* Text6_ = nullptr;   // Line_Length
  QLineEdit* Text35_ = nullptr;
  QTableWidget* remark_grid_ = nullptr;
  korvane::CanvasWidget* dromo1_ = nullptr;
  korvane::CanvasWidget* EchelleY1_ = nullptr;
  QWidget* Chart3D1_ = nullptr;
  QToolBar* Toolbar1_ = nullptr;

  // Field Record tab controls and drawing state.
  std::unique_ptr<RecordDrawer> record_drawer_;
  QWidget* record_bar_ = nullptr;
  korvane::ElidedLabel* Label16_ = nullptr;
  QLineEdit* Text11_ = nullptr;
  QLineEdit* Text12_ = nullptr;
  QLineEdit* Text13_ = nullptr;
  QLineEdit* Text18_ = nullptr;
  QLineEdit* Text21_ = nullptr;
  QCheckBox* Check2_ = nullptr;
  QCheckBox* Check3_ = nullptr;
  QCheckBox* clip_ = nullptr;
  QCheckBox* Check6_ = nullptr;
  QCheckBox* Check7_ = nullptr;
  QPushButton* Command4_ = nullptr;
  QPushButton* Command10_ = nullptr;
  QPushButton* Command15_ = nullptr;
  QPushButton* Command17_ = nullptr;
  QPushButton* Command18_ = nullptr;
  QPushButton* Command21_ = nullptr;
  QPushButton* Command23_ = nullptr;
  QPushButton* Command24_ = nullptr;
  QPushButton* Command25_ = nullptr;
  QPushButton* Picture5_ = nullptr;
  // True once the user typed into the station box since the last redraw.
  bool Text13_edited_ = false;
  bool Text18_edited_ = false;

  // Mouse on the record, time shift and ruler.
  RecordMouseState record_mouse_;
  QCheckBox* Check16_ = nullptr;
  QPushButton* Label22_ = nullptr;
  RulerWindow* RulerF_ = nullptr;

  // Time-break correction.
  EraseTTWindow* Erase_TT_ = nullptr;

  // Automatic picking.
  QPushButton* Command5_ = nullptr;
  Breakfind* Breakfind_ = nullptr;
};

}  // namespace kv16
