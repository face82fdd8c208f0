#include "kv16/shell/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>

#include <algorithm>
#include <cmath>

#include "kv16/depth/depth_windows.h"
#include "kv16/project/program_state.h"
#include "kv16/project/window_title.h"
#include "kv16/record/record_page.h"
#include "kv16/record/ruler_window.h"
#include "kv16/sections/profile_panel.h"
#include "kv16/sections/profile_parameters_page.h"
#include "kv16/sections/seismic_profile_page.h"
#include "kv16/shell/project_session.h"
#include "kv16/shell/utility_su_runner.h"
#include "kv16/traveltime/pick_grid_page.h"
#include "kv16/traveltime/travel_time_page.h"
#include "platform/canvas_widget.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/window_helpers.h"
#include "shared/file_tests.h"
#include "shared/folders.h"
#include "shared/numbers.h"

namespace kv16 {

namespace {

// Design geometry in twips, in the coordinates of each control's tab page;
// the layout then sizes what it owns. The pages place their own controls.
constexpr TwipRect kSSTab1{.left = 120, .top = 60, .width = 14860, .height = 10020};

struct MenuEntry {
  const char* name;
  const char* caption;
};

// A menu entry with its keyboard shortcut.
struct ShortcutEntry {
  const char* name;
  const char* caption;
  const char* shortcut;  // "" for none
};

// Processing > "Velocity determination".
constexpr ShortcutEntry kVelocityEntries[] = {
    {"VelCalcul", "&Velocity with linear regression", "Ctrl+V"},
    {"VelCalName", "Velocity from point to point", ""},
    {"Vel2name", "True Velocity", "Ctrl+S"},
    {"v_r", "Velocity ruler", ""},
};
// Processing, between the two submenus.
constexpr ShortcutEntry kProcessingEntries[] = {
    {"dipc", "Dip computation", ""},
    {"IT_Compute", "Intercept time depth computation", "Ctrl+K"},
    {"PhantomName", "Phantom Trace", "Ctrl+Z"},
    {"QuickInterpretation", "Quick Interpretation", "Ctrl+E"},
};
// Processing > "Delay Times (ABC)".
constexpr ShortcutEntry kDelayEntries[] = {
    {"DTDetName", "De&lay Times det.", "Ctrl+L"},
    {"DepthName", "Depth Calculation", "Ctrl+I"},
    {"NEditABC", "Edit Delay times", ""},
    {"MnuDisplayelay", "Display Delay", ""},
};
constexpr MenuEntry kPrinterEntries[] = {
    {"Print_Comput", "Print computation"},
};
// Utility > "Language (Printed texts)".
constexpr MenuEntry kLanguageEntries[] = {
    {"English_M", "English"}, {"French_M", "Fran\u00e7ais"}, {"Spanish_M", "Spanish"},
    {"German_M", "German"},   {"Italian_M", "Italian"},
};
// Utility > "Display options" > "Travel time color": the curve colouring.
constexpr MenuEntry kCurveColourEntries[] = {
    {"color_1", "one color/ trace"},
    {"color_2", "color / velocity"},
};
// "Screen Display": the depth sections (main_window_depth.cpp enables them).
constexpr MenuEntry kDepthSectionEntries[] = {
    {"S2", "Depth with Intercept time"},
    {"S3", "Depth + ABC"},
    {"S4", "Depth + GRM"},
    {"S5", "Depth + ABC + GRM"},
};

struct ToolButton {
  const char* key;
  const char* tool_tip;
  QStyle::StandardPixmap icon;
};

constexpr ToolButton kToolButtons[] = {
    {"open", "Open existing KV5 File", QStyle::SP_DialogOpenButton},
    {"kv4", "Start a new traveltime", QStyle::SP_FileIcon},
    {"erase", "Move up/down a traveltime", QStyle::SP_ArrowUp},
    {"save", "Save KV5 File", QStyle::SP_DialogSaveButton},
    {"tosu", "Seismograph File conversion", QStyle::SP_DriveHDIcon},
    {"dromo", "Display travel time", QStyle::SP_DesktopIcon},
    {"Double", "Display dromo + field record", QStyle::SP_TitleBarNormalButton},
    {"edit", "EDIT travel time informations", QStyle::SP_FileDialogDetailedView},
    {"quick", "Quick interpretation", QStyle::SP_MediaSeekForward},
    {"fantom", "Fantoming travel time", QStyle::SP_MediaSkipForward},
    {"vitess1", "velocity / linear regression ", QStyle::SP_ArrowRight},
    {"velo2", "velocity / Straight line ", QStyle::SP_ArrowForward},
    {"ruler", "velocity reference line", QStyle::SP_ToolBarHorizontalExtensionButton},
    {"vitess3", "True velocity", QStyle::SP_MediaPlay},
    {"sum", "Thickness computation", QStyle::SP_FileDialogListView},
    {"print", "Print travel time or profile", QStyle::SP_FileDialogContentsView},
    {"drawing", "display profile", QStyle::SP_DirIcon},
    {"smallcap", "delay /ABC method", QStyle::SP_ArrowDown},
    {"GRM", "GRM Method", QStyle::SP_BrowserReload},
    {"abc", "Record abc result", QStyle::SP_DriveFDIcon},
    {"find", "Zoom", QStyle::SP_FileDialogInfoView},
    {"nozoom", "No more zoom", QStyle::SP_DialogResetButton},
    {"frequency", "SU enhancement", QStyle::SP_MediaVolume},
    {"herz", "Frequency spectrum", QStyle::SP_ComputerIcon},
    {"help", "Launch help file", QStyle::SP_DialogHelpButton},
    {"ruler2", "Display ruler", QStyle::SP_ToolBarVerticalExtensionButton},
    {"stop", "Exit Korvane", QStyle::SP_DialogCloseButton},
};

QRect to_pixels(const TwipRect& r, double tx, double ty) {
  return QRect(
      static_cast<int>(std::lround(r.left / tx)), static_cast<int>(std::lround(r.top / ty)),
      static_cast<int>(std::lround(r.width / tx)), static_cast<int>(std::lround(r.height / ty)));
}

TwipRect to_twips(const QRect& r, double tx, double ty) {
  return TwipRect{.left = static_cast<int>(std::lround(r.x() * tx)),
                  .top = static_cast<int>(std::lround(r.y() * ty)),
                  .width = static_cast<int>(std::lround(r.width() * tx)),
                  .height = static_cast<int>(std::lround(r.height() * ty))};
}

template <typename Widget>
Widget* place(Widget* widget, const char* name, const TwipRect& design) {
  widget->setObjectName(name);
  widget->setGeometry(to_pixels(design, 15, 15));
  return widget;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), su_runner_(std::make_unique<UtilityScriptRunner>()) {
  setObjectName("QuorForm");
  setWindowTitle("Korvane 16 [Dromo File]");
  setMinimumSize(kMinimumWindowWidthPixels, kMinimumWindowHeightPixels);
  build_menus();
  build_toolbar();
  build_launch_menus();
  build_toolbar_menus();
  build_chart_scale_menus();
  build_export_menus();
  build_tabs();
  build_project_commands();
  connect_chart_clients();
  build_depth_windows();
  build_sections();
  set_picture_redraws();
  resize(kMinimumWindowWidthPixels, kMinimumWindowHeightPixels);
  korvane::keep_on_screen(this);
}

void MainWindow::set_picture_redraws() {
  const auto chart = [this] {
    if (layout_redraw_for_mode(display_state().Mode_Affichage) == LayoutRedraw::kTravelTimes) {
      redraw_travel_time_views();
    }
  };
  connect(travel_, &TravelTimePage::redraw_needed, this, chart);
}

MainWindow::~MainWindow() = default;

void MainWindow::build_tabs() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  SSTab1_ = place(new QTabWidget(central), "SSTab1", kSSTab1);
  const char* captions[] = {"Travel Time", "First break times", "Field Record",
                            "Profile parameters", "Seismic Profile"};
  travel_ = new TravelTimePage;
  pick_grid_ = new PickGridPage;
  record_ = new RecordPage;
  parameters_ = new ProfileParametersPage;
  section_ = new SeismicProfilePage;
  QWidget* pages[5] = {travel_, pick_grid_, record_, parameters_, section_};
  for (int i = 0; i < 5; ++i) {
    pages[i]->setObjectName(QString("SSTab1_page%1").arg(i));
    SSTab1_->addTab(pages[i], captions[i]);
  }
  connect(travel_, &TravelTimePage::automatic_picking_requested, this,
          &MainWindow::toggle_automatic_picking);
  travel_->set_segment_fit([this](int16_t shot, int16_t& first, int16_t& last) {
    return fit_chart_segment(shot, first, last);
  });
  connect(record_, &RecordPage::picks_changed, this, &MainWindow::redraw_travel_time_views);
  connect(travel_, &TravelTimePage::chart_redraw_requested, this,
          &MainWindow::redraw_travel_time_views);
  connect(travel_, &TravelTimePage::pick_edited, this, [this] {
    write_project(project_model().Project_File);
    redraw_travel_time_views();
    if (su_context().Trace_Count > 0) record_->Display_Field_Record();
  });
  connect(record_, &RecordPage::project_save_requested, this,
          [this] { write_project(project_model().Project_File); });
  connect(SSTab1_, &QTabWidget::currentChanged, this, &MainWindow::SSTab1_Click);

  // The line's profile beside the pick grid.
  profile_ = new ProfilePanel(pick_grid_);
  ProfileFrameHooks profile_hooks;
  profile_hooks.redraw_travel_times = [this] { redraw_travel_time_views(); };
  profile_hooks.save_project_as = [this] { return Save_Project_As(); };
  profile_hooks.set_chart_cursor = [this](Qt::CursorShape shape) {
    travel_->set_chart_cursor(shape);
  };
  profile_hooks.show_tab = [this](int tab) { SSTab1_->setCurrentIndex(tab); };
  // geometry_stored: the depth section, once it is drawn on the "Seismic
  // Profile" page, is drawn again here.
  profile_->set_frame_hooks(std::move(profile_hooks));
  connect_pick_grid();
}

void MainWindow::connect_pick_grid() {
  PickGridFrameHooks hooks;
  hooks.backup_project = [this] {
    const std::string& project = project_model().Project_File;
    if (project.empty() || Backup_Project(project)) return true;
    korvane::message_box("The project could not be backed up; nothing was changed.",
                         korvane::Buttons::kOk, korvane::Icon::kCritical, app_title());
    return false;
  };
  hooks.write_project = [this] { return write_project(project_model().Project_File); };
  hooks.redraw = [this] {
    redraw_travel_time_views();
    profile_->Dessine_profile();
  };
  hooks.redraw_profile = [this] { profile_->Dessine_profile(); };
  hooks.record_text = [this] { return record_->record_label().toStdString(); };
  hooks.locate_record = [this] { return record_->Load_SU_File(); };
  hooks.save_project_as = [this] { return Save_Project_As(); };
  hooks.show_tab = [this](int tab) { SSTab1_->setCurrentIndex(tab); };
  hooks.reload_record = [this] { record_->Load_SU_File(project_model().SU_File); };
  pick_grid_->set_frame_hooks(std::move(hooks));
  pick_grid_->set_tool_options(
      sutools::ToolScriptOptions{.program_folder = korvane::program_folder(), .directory1 = {}});
  connect(pick_grid_, &PickGridPage::first_breaks_shifted, this,
          [this] { record_->Display_Field_Record(); });
}

QAction* MainWindow::action(const char* name) const {
  auto found = actions_.find(QString(name));
  return found == actions_.end() ? nullptr : found->second;
}

void MainWindow::build_menus() {
  auto add = [this](QMenu* menu, const char* name, const QString& caption) {
    QAction* entry = menu->addAction(caption);
    entry->setObjectName(name);
    actions_[QString(name)] = entry;
    return entry;
  };
  auto add_disabled = [&](QMenu* menu, const MenuEntry& entry) {
    add(menu, entry.name, entry.caption)->setEnabled(false);
  };

  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("File_Menu");
  connect(add(file, "T_Assembly", "New travel time"), &QAction::triggered, this,
          &MainWindow::New_Project_From_SU);
  connect(add(file, "NewDromoName", "Travel Time selection"), &QAction::triggered, this,
          &MainWindow::NewDromoName_Click);
  connect(add(file, "SaveName", "Save Data "), &QAction::triggered, this,
          &MainWindow::SaveName_Click);
  connect(add(file, "Save_As", "Save data As"), &QAction::triggered, this,
          &MainWindow::Save_As_Click);
  file->addSeparator();
  connect(add(file, "backup", "KV5 to *.BAK"), &QAction::triggered, this,
          &MainWindow::backup_Click);
  connect(add(file, "NBak", "*.BAK to *.KV5"), &QAction::triggered, this, &MainWindow::NBak_Click);
  add_disabled(file, {"KV57", "Old KV4 to KV5"});
  add_disabled(file, {"conver", "Other Seismograph file conversion"});
  connect(add(file, "SEG22SU", "SEG2 to SU conversion"), &QAction::triggered, this,
          &MainWindow::SEG22SU_Click);
  file->addSeparator();
  for (int k = 1; k <= 5; ++k) {
    const std::string name = "F" + std::to_string(k) + "_F";
    QAction* entry = add(file, name.c_str(), {});
    connect(entry, &QAction::triggered, this, [this, k] { Recent_Click(k); });
  }
  file->addSeparator();
  connect(add(file, "Fin_Mnu", "End"), &QAction::triggered, this, &MainWindow::Fin_Mnu_Click);

  auto add_with_shortcut = [&](QMenu* menu, const ShortcutEntry& entry) {
    QAction* item = add(menu, entry.name, QString::fromUtf8(entry.caption));
    item->setEnabled(false);
    if (*entry.shortcut != '\0') item->setShortcut(QKeySequence(entry.shortcut));
    return item;
  };
  auto submenu = [](QMenu* menu, const char* name, const char* caption) {
    QMenu* child = menu->addMenu(caption);
    child->setObjectName(name);
    return child;
  };

  QMenu* screen = menuBar()->addMenu("Screen Display");
  screen->setObjectName("Screen_Display_Menu");
  QAction* multi_screen = add(screen, "MultiScreen", "Multi screen");
  multi_screen->setCheckable(true);
  connect(multi_screen, &QAction::triggered, this, &MainWindow::MultiScreen_Click);
  connect(add(screen, "TShift", "Time Shift"), &QAction::triggered, this,
          &MainWindow::TShift_Click);
  QAction* zero_on_top = add(screen, "Zerop", "Zero time on top");
  zero_on_top->setCheckable(true);
  connect(zero_on_top, &QAction::triggered, this, &MainWindow::Zerop_Click);
  screen->addSeparator();
  for (const MenuEntry& entry : kDepthSectionEntries) add_disabled(screen, entry);
  screen->addSeparator();
  connect(add(screen, "TT_Mnu", "Travel time"), &QAction::triggered, this,
          &MainWindow::TT_Mnu_Click);
  connect(add(screen, "TT_IT_MN", "Travel time and Delay"), &QAction::triggered, this,
          &MainWindow::TT_IT_MN_Click);
  add_disabled(screen, {"theoric", "Superpose a computed curve"});

  QMenu* processing = menuBar()->addMenu("&Processing");
  processing->setObjectName("Processing_Menu");
  QMenu* velocity = submenu(processing, "Velocity_Menu", "Velocity determination");
  for (const ShortcutEntry& entry : kVelocityEntries) add_with_shortcut(velocity, entry);
  for (const ShortcutEntry& entry : kProcessingEntries) add_with_shortcut(processing, entry);
  QMenu* delay = submenu(processing, "Delay_Menu", "Delay Times (ABC)");
  for (const ShortcutEntry& entry : kDelayEntries) add_with_shortcut(delay, entry);
  add_with_shortcut(processing, {"GRM_mnu", "Generalized Reciprocal Method", "Ctrl+G"});

  QMenu* utility = menuBar()->addMenu("&Utility");
  utility->setObjectName("Utility_Menu");
  connect(add(utility, "headerx", "Seismic Unix Header editing"), &QAction::triggered, this,
          &MainWindow::headerx_Click);
  QMenu* traces = submenu(utility, "tm", "Trace management");
  connect(add(traces, "Fldrec", "Update trace number / record number"), &QAction::triggered, this,
          &MainWindow::Fldrec_Click);
  connect(add(traces, "FS", "Frequency spectrum"), &QAction::triggered, this,
          &MainWindow::FS_Click);
  add_disabled(utility, {"shiftFBP", "Time pick scale or shift"});
  QMenu* language = submenu(utility, "Langue_M", "Language (Printed texts)");
  for (const MenuEntry& entry : kLanguageEntries) {
    QAction* item = add(language, entry.name, QString::fromUtf8(entry.caption));
    item->setCheckable(true);
    item->setEnabled(false);
  }
  QMenu* options = submenu(utility, "do", "Display options");
  QMenu* line = submenu(options, "Vel_Line_Mnu", "Velocity line");
  add_disabled(line, {"Vel_line_Col_Mnu", "Line Color"});
  QMenu* width = submenu(line, "Large_Line", "Draw width");
  for (const MenuEntry& entry : {MenuEntry{"Large_Mnu", "Large"}, MenuEntry{"Thin_Mnu", "Thin"}}) {
    QAction* item = add(width, entry.name, entry.caption);
    item->setCheckable(true);
    item->setEnabled(false);
  }
  QMenu* colours = submenu(options, "TT_Color_Mnu", "Travel time color");
  for (const MenuEntry& entry : kCurveColourEntries) {
    QAction* item = add(colours, entry.name, entry.caption);
    item->setCheckable(true);
    // Each is enabled where its handler is connected.
    item->setEnabled(false);
  }
  action("color_1")->setEnabled(true);
  connect(action("color_1"), &QAction::triggered, this, &MainWindow::color_1_Click);
  connect(add(utility, "Copy_M", "Save screen as BMP"), &QAction::triggered, this,
          &MainWindow::Copy_M_Click);
  connect(add(utility, "Clear_M", "Clear Screen"), &QAction::triggered, this,
          &MainWindow::Clear_M_Click);
  // Created greyed; no code enables it.
  add_disabled(utility, {"Font_Mnu", "Font selection"});

  QMenu* printer = menuBar()->addMenu("P&rinter");
  for (const MenuEntry& entry : kPrinterEntries) add_disabled(printer, entry);
  QMenu* info = menuBar()->addMenu("&Info");
  connect(add(info, "Version_N", "Korvane Version Info"), &QAction::triggered, this,
          &MainWindow::Version_N_Click);
  QAction* help = add(info, "Mnu_Info", "Help file");
  help->setShortcut(Qt::Key_F1);
  connect(help, &QAction::triggered, this, &MainWindow::Mnu_Info_Click);
}

void MainWindow::build_toolbar() {
  Toolbar1_ = addToolBar("Toolbar1");
  Toolbar1_->setObjectName("Toolbar1");
  Toolbar1_->setMovable(false);
  Toolbar1_->addSeparator();
  for (const ToolButton& button : kToolButtons) {
    QAction* entry = Toolbar1_->addAction(style()->standardIcon(button.icon), button.key);
    entry->setObjectName(QString("Toolbar1_") + button.key);
    entry->setToolTip(button.tool_tip);
    entry->setStatusTip(button.tool_tip);
    const QString key = button.key;
    connect(entry, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
  }
  Toolbar1_->addSeparator();
  // "combo1": free room of 1500 twips at the right end; nothing is put on it.
  auto* placeholder = new QWidget(Toolbar1_);
  placeholder->setObjectName("combo1");
  placeholder->setFixedWidth(
      static_cast<int>(std::lround(1500 / std::max(1.0, korvane::twips_per_pixel_x(*this)))));
  Toolbar1_->addWidget(placeholder);
}

QWidget* MainWindow::laid_out(const char* name) const {
  // The layout sizes some of the pages' controls; it finds them by the
  // names the pages give them.
  return SSTab1_->findChild<QWidget*>(QString::fromLatin1(name));
}

MainLayout MainWindow::current_layout() const {
  const double tx = korvane::twips_per_pixel_x(*this);
  const double ty = korvane::twips_per_pixel_y(*this);
  auto twips = [&](const QWidget* widget) { return to_twips(widget->geometry(), tx, ty); };
  MainLayout layout;
  layout.window_width = static_cast<int>(std::lround(width() * tx));
  layout.window_height = static_cast<int>(std::lround(height() * ty));
  layout.SSTab1 = twips(SSTab1_);
  layout.Dromo = twips(laid_out("Dromo"));
  layout.EchelleY = twips(laid_out("EchelleY"));
  layout.EchelleX = twips(laid_out("EchelleX"));
  layout.VScroll1 = twips(laid_out("VScroll1"));
  layout.HScroll1 = twips(laid_out("HScroll1"));
  layout.Text1 = twips(laid_out("Text1"));
  layout.Grille_Shot = twips(laid_out("Grille_Shot"));
  layout.Buildgrid = twips(laid_out("Buildgrid"));
  layout.Profile = twips(laid_out("Profile"));
  layout.ecran = twips(laid_out("ecran"));
  layout.echelle3 = twips(laid_out("echelle3"));
  layout.size_grid = twips(laid_out("size_grid"));
  layout.HScroll2 = twips(laid_out("HScroll2"));
  layout.Text10 = twips(laid_out("Text10"));
  layout.dromo1 = twips(laid_out("dromo1"));
  layout.EchelleY1 = twips(laid_out("EchelleY1"));
  layout.Chart3D1 = twips(laid_out("Chart3D1"));
  layout.olectra_print = twips(laid_out("olectra_print"));
  layout.Command22 = twips(laid_out("Command22"));
  layout.Command8 = twips(laid_out("Command8"));
  return layout;
}

void MainWindow::apply_layout(const MainLayout& layout) {
  const double tx = korvane::twips_per_pixel_x(*this);
  const double ty = korvane::twips_per_pixel_y(*this);
  auto set = [&](QWidget* widget, const TwipRect& rect) {
    const QRect pixels = to_pixels(rect, tx, ty);
    if (widget->geometry() != pixels) widget->setGeometry(pixels);
  };
  set(SSTab1_, layout.SSTab1);
  set(laid_out("Dromo"), layout.Dromo);
  set(laid_out("Profile"), layout.Profile);
  set(laid_out("size_grid"), layout.size_grid);
  set(laid_out("VScroll1"), layout.VScroll1);
  set(laid_out("HScroll1"), layout.HScroll1);
  set(laid_out("EchelleY"), layout.EchelleY);
  set(laid_out("echelle3"), layout.echelle3);
  set(laid_out("EchelleX"), layout.EchelleX);
  set(laid_out("Text1"), layout.Text1);
  set(laid_out("ecran"), layout.ecran);
  set(laid_out("Text10"), layout.Text10);
  set(laid_out("HScroll2"), layout.HScroll2);
  set(laid_out("Buildgrid"), layout.Buildgrid);
  set(laid_out("Grille_Shot"), layout.Grille_Shot);
  set(laid_out("Chart3D1"), layout.Chart3D1);
  set(laid_out("dromo1"), layout.dromo1);
  set(laid_out("EchelleY1"), layout.EchelleY1);
  set(laid_out("olectra_print"), layout.olectra_print);
  set(laid_out("Command22"), layout.Command22);
  set(laid_out("Command8"), layout.Command8);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Form_Resize();
}

void MainWindow::Form_Resize() {
  if (SSTab1_ == nullptr || isMinimized()) return;
  // One resize draws each picture once: the pictures the layout resizes and
  // the redraws below wait for the batch's end, one run a key.
  const korvane::RedrawBatch batch;
  travel_->set_chart_cursor(Qt::WaitCursor);
  // On a screen smaller than the smallest window the window keeps to the
  // screen's room rather than to 1024 x 768.
  WindowMinimum minimum;
  if (const QSize room = korvane::room_on_screen(*this); !room.isEmpty()) {
    minimum = {.width = std::min(minimum.width, room.width()),
               .height = std::min(minimum.height, room.height())};
  }
  const MainLayout layout = layout_main_window(
      current_layout(), {korvane::twips_per_pixel_x(*this), korvane::twips_per_pixel_y(*this)},
      minimum);
  const double tx = korvane::twips_per_pixel_x(*this);
  const double ty = korvane::twips_per_pixel_y(*this);
  const int want_width = static_cast<int>(std::lround(layout.window_width / tx));
  const int want_height = static_cast<int>(std::lround(layout.window_height / ty));
  if (want_width > width() || want_height > height()) {
    // The window system lays the window out again, nested, at its new size.
    resize(std::max(want_width, width()), std::max(want_height, height()));
  }
  apply_layout(layout);
  korvane::RedrawBatch::add(profile_, [this] { profile_->Dessine_profile(); });
  switch (layout_redraw_for_mode(display_state().Mode_Affichage)) {
    case LayoutRedraw::kTravelTimes:
      korvane::RedrawBatch::add(travel_, [this] { redraw_travel_time_views(); });
      break;
    case LayoutRedraw::kSeismicProfile:
      depth_->redraw_seismic_profile();
      break;
    case LayoutRedraw::kNothing:
      break;
  }
  korvane::RedrawBatch::add(this, [this] { travel_->set_chart_cursor(Qt::CrossCursor); });
}

void MainWindow::fill_lists() {
  record_->fill_lists();
  parameters_->fill_lists();
}

double MainWindow::explosion_depth() const {
  return profile_->explosion_depth();
}

int MainWindow::display_quality() const {
  return parameters_->display_quality();
}

void MainWindow::SSTab1_Click(int tab) {
  if (tab == 1) profile_->page_shown();
  travel_time_2_tab_changed(tab);
  breakfind_tab_changed(tab);
  if (tab == 3) parameters_->page_shown();
}

void MainWindow::set_recent_captions(const std::array<std::string, 6>& captions) {
  for (int k = 1; k <= 5; ++k) {
    QAction* entry = action(("F" + std::to_string(k) + "_F").c_str());
    const QString caption = QString::fromStdString(captions[static_cast<std::size_t>(k)]);
    entry->setText(caption);
    entry->setVisible(!caption.isEmpty());
  }
}

void MainWindow::set_check_marks() {
  const Settings& values = settings();
  const std::pair<const char*, bool> languages[] = {{"English_M", values.language.Lang_English},
                                                    {"French_M", values.language.Lang_French},
                                                    {"German_M", values.language.Lang_German},
                                                    {"Italian_M", values.language.Lang_Italian},
                                                    {"Spanish_M", values.language.Lang_Spanish}};
  for (const auto& [name, flag] : languages) action(name)->setChecked(flag);
  action("color_1")->setChecked(!values.Color_By_Velocity);
  action("color_2")->setChecked(values.Color_By_Velocity);
  action("Large_Mnu")->setChecked(values.Line_Width == 2);
  action("Thin_Mnu")->setChecked(values.Line_Width != 2);
  action("MultiScreen")->setChecked(values.MultiScreen);
}

}  // namespace kv16
