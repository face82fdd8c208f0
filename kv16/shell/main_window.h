#pragma once
// kv16's main window `QuorForm`, the frame of the program: the tab control
// SSTab1 with its five pages (each a window class of the subsystem that owns
// it), the menus and the toolbar and their dispatch, the layout, the
// start-up, the opening and saving of projects and the shut-down. It opens
// the other windows and wires the pages together through the signals they
// declare; the pages' controls and handlers live in the pages.
//
// The window works on kv16's program-wide state (program_state.h); every box
// goes through platform/dialogs.

#include <QMainWindow>
#include <QString>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kv16/shell/main_layout.h"
#include "kv16/shell/project_session.h"

class QAction;
class QMenu;
class QTabWidget;
class QToolBar;

namespace suheader {
class HeaderWindow;
class UpdateFldrWindow;
}

namespace kv16 {
class Breakfind;
class ExportCommands;
class EraseTTWindow;
class NewProjectWizard;
class ProjectFileTools;
class ChartClients;
class VelocityWindows;
struct VelocityWindowHooks;
struct FcalculHooks;
class PickGridPage;
class ProfilePanel;
class ProfileParametersPage;
class RecordPage;
class RulerWindow;
class SeismicProfilePage;
class SectionDisplay;
class DepthWindows;
class TravelTimePage;
class TravelTime2Window;
class UtilityScriptRunner;
enum class PrintLanguage;
enum class LaunchEntry;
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
  // The tab pages.
  TravelTimePage& travel_time_page() { return *travel_; }
  PickGridPage& pick_grid_page() { return *pick_grid_; }
  RecordPage& record_page() { return *record_; }
  ProfileParametersPage& profile_parameters_page() { return *parameters_; }
  SeismicProfilePage& seismic_profile_page() { return *section_; }
  const std::string& date_text() const { return date_text_; }
  double explosion_depth() const;
  int display_quality() const;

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
  // Clears the chart and the section and shows the travel-time tab.
  void Clear_All_Plots();
  void Back_To_Dromo();

  // --- Depth windows (main_window_depth.cpp) ------------------------------
  // The delay-time, ABC, results, GRM and phantoming windows and the depth
  // section, opened from the entries and the toolbar.
  DepthWindows& depth_windows() { return *depth_; }
  // "Print computation", and the quick interpretation's "Save Grid".
  void show_results_window();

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
  void SSTab1_Click(int tab);

  // Menu "Frequency spectrum": shows the record and arms the spectrum rectangle.
  void FS_Click();
  // Opens the time ruler for the tab on show.
  void Show_Ruler();

  // --- Automatic picking (main_window_automatic_picking.cpp) --------------
  // "Start Automatic picking" on the travel-time page: opens the window
  // Breakfind, or unloads it when it is visible.
  void toggle_automatic_picking();
  // The automatic-picking window, built on first use.
  Breakfind* breakfind_window();

  // --- Second travel-time window (main_window_traveltime.cpp) -------------
  // Toolbar "Double": opens the window on the "Field Record" tab when it is
  // closed, closes it when it is open.
  void toggle_travel_time_2();
  // Built on first use; redrawn with every drawing of the main chart.
  TravelTime2Window* travel_time_2_window();
  // Shown on the "Field Record" tab while open, hidden on the others.
  void travel_time_2_tab_changed(int tab);
  // The segment fit the chart's depth-window release runs: the fit is drawn
  // on the chart and its complaint shown in a box (no quick-interpretation
  // window takes it here); the velocity, or none.
  std::optional<double> fit_chart_segment(int16_t shot, int16_t& first, int16_t& last);

  // --- Travel-time view commands (main_window_view.cpp) --------------------
  // "one color/ trace": one colour a shot, then the chart again.
  void color_1_Click();
  // "Multi screen", after the menu toggled its check mark: kept for the
  // settings file.
  void MultiScreen_Click();
  // "Time Shift": asks the hand-pick time shift of the record picking and
  // shows it in the entry's caption.
  void TShift_Click();
  // "Zero time on top", after the menu toggled its check mark: the chart again.
  void Zerop_Click();
  // "Travel time": the chart again on the "Travel Time" tab.
  void TT_Mnu_Click();
  // "Travel time and Delay": the chart again with the receivers' delay times.
  void TT_IT_MN_Click();
  // "Clear Screen" and "Save screen as BMP" of the Utility menu.
  void Clear_M_Click();
  void Copy_M_Click();

  // --- Interpretation windows (kv16/velocity/velocity_windows.h) -----------
  // The depth computation window and the velocity windows: built once, opened
  // from the entries connected in main_window_velocity_windows.cpp.
  VelocityWindows& velocity_windows() { return *velocity_windows_; }


  // --- Velocity colours and enlargement factors (main_window_chart_scale.cpp)
  // "color / velocity": colours by velocity class and opens Color_Cx.
  void color_2_Click();
  // "Enlargement factors" and the toolbar's "find": the Zoom window, on
  // the travel-time tab outside the depth sections.
  void ZZ_Click();
  // The toolbar's "No more zoom": factors 1, scroll bars back, redraw.
  void No_Zoom();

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

  // --- New project from SU records (main_window_new_project.cpp) and
  //     time-break correction (main_window_time_break.cpp) ----------------
  // The wizard of kv16/project/new_project_wizard.h: the SU file, its
  // geometry in rechinfo, the SU headers renumbered once the geometry is
  // accepted, the picks from the fbp words, the project saved beside the SU
  // file.
  void New_Project_From_SU();
  // Asks where the project goes (proposing Project_File) and writes it;
  // false when the user cancelled or the file could not be written. A
  // project created in this run without a path (a declined overwrite) is
  // saved here too.
  bool Save_Project_As();
  // Opens the time-break correction window Erase_TT, modeless.
  void Show_Erase_TT();
  EraseTTWindow* erase_tt_window();

  // --- SU header tools (main_window_suheader.cpp) ---------------------------
  // "Seismic Unix Header editing": Header, loaded and shown modally.
  void headerx_Click();
  suheader::HeaderWindow* header_window();
  // "Update trace number / record number": Update_FLDR, modal.
  void Fldrec_Click();
  suheader::UpdateFldrWindow* update_fldr_window();

  // --- Display options (main_window_toolbar.cpp) ----------------------------
  void Language_Click(PrintLanguage language);  // English_M .. Italian_M
  void Large_Mnu_Click();
  void Thin_Mnu_Click();
  // A cancelled colour dialog keeps the velocity-line colour.
  void Vel_line_Col_Mnu_Click();

  // --- Text exports (main_window_exports.cpp) ------------------------------
  // "Delay Depth computations" and the toolbar's "abc": the delay results CSV.
  void Record_Delay_Result();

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
  // ZZ and color_2 of "Display options" (main_window_chart_scale.cpp).
  void build_chart_scale_menus();
  // The export entries of main_window_exports.cpp, added to the File and
  // Processing menus.
  void build_export_menus();
  // The export dialogues on the open project, with the pick grid's cells and
  // the travel-time chart.
  ExportCommands export_commands();
  // The depth windows and their entries (main_window_depth.cpp).
  void build_depth_windows();
  // The coloured velocity section of main_window_sections.cpp.
  void build_sections();
  void open_notes_file();
  // Starts what the entry names (kv16/shell/launch.h); on failure shows the
  // entry's message. True when the program or document was started.
  bool launch(LaunchEntry entry);
  // The toolbar's "sum": the depth computation window, modeless.
  void toolbar_sum();
  // The chart's clients and the menu entries of the interpretation windows.
  void connect_chart_clients();
  // The menu entries and toolbar buttons of the velocity windows.
  void connect_velocity_windows();
  // What the velocity windows and the depth computation window borrow of
  // the frame.
  VelocityWindowHooks velocity_window_hooks();
  FcalculHooks fcalcul_hooks();
  // Opens the project again when it holds no first-break time.
  void reload_if_no_picks();
  void apply_layout(const MainLayout& layout);
  void fill_lists();
  void set_recent_captions(const std::array<std::string, 6>& captions);
  void set_check_marks();
  void show_splash();
  // Asks before unsaved changes are dropped; false when the user cancels.
  bool may_discard_changes();
  // The one path by which the window writes the project file: only a
  // project opened or created in this run is written (ProjectSession::
  // may_write); false, with its message shown, when the write failed.
  // The pick grid page's requests of the frame.
  void connect_pick_grid();
  bool write_project(const std::string& path);
  // The new-project wizard and the project-file entries KV57 and shiftFBP,
  // with what they borrow of the frame.
  void build_project_commands();
  void after_project_opened();
  // Check_File_Name: offers to remove the first blank of the path (the file
  // is renamed only on Yes) and makes a read-only file writable; gives the
  // path to read.
  std::string Check_File_Name(const std::string& path);
  // The closing sequence: the two questions, the settings, every window.
  void Form_Unload();
  void Unload_All_Forms();
  QAction* action(const char* name) const;
  // A page's control that the layout places, by its name.
  QWidget* laid_out(const char* name) const;
  // Automatic picking (main_window_automatic_picking.cpp).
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
  std::map<QString, QAction*> actions_;

  QTabWidget* SSTab1_ = nullptr;
  TravelTimePage* travel_ = nullptr;
  PickGridPage* pick_grid_ = nullptr;
  RecordPage* record_ = nullptr;
  ProfileParametersPage* parameters_ = nullptr;
  SeismicProfilePage* section_ = nullptr;
  SectionDisplay* section_display_ = nullptr;
  ProfilePanel* profile_ = nullptr;
  QToolBar* Toolbar1_ = nullptr;

  RulerWindow* RulerF_ = nullptr;

  // The new-project wizard, "Old KV4 to KV5" and "Time pick scale or shift".
  NewProjectWizard* new_project_ = nullptr;
  ProjectFileTools* project_tools_ = nullptr;

  // Time-break correction.
  EraseTTWindow* Erase_TT_ = nullptr;
  DepthWindows* depth_ = nullptr;

  // SU header tools.
  suheader::HeaderWindow* Header_ = nullptr;
  suheader::UpdateFldrWindow* Update_FLDR_ = nullptr;

  // Automatic picking.
  Breakfind* Breakfind_ = nullptr;

  // Second travel-time window.
  TravelTime2Window* Travel_Time_2_ = nullptr;

  // Interpretation windows and the chart's way to them.
  std::unique_ptr<ChartClients> chart_clients_;
  // The velocity windows and the depth computation window.
  VelocityWindows* velocity_windows_ = nullptr;

  // The Utility menu's Seismic Unix entries, one run at a time.
  std::unique_ptr<UtilityScriptRunner> su_runner_;
};

}  // namespace kv16
