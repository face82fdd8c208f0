// The `add` window: its tabs, the join, the stations and the hand-over to
// crossview.
#include "tablejoin/join_window.h"

#include "shared/text_util.h"

#include <QEventLoop>
#include <QHeaderView>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/key_filter.h"
#include "platform/process.h"
#include "platform/window_helpers.h"
#include "shared/associated_program.h"
#include "shared/atomic_file.h"
#include "shared/numbers.h"
#include "shared/text_util.h"
#include "tablejoin/editor_window.h"
#include "tablejoin/file_names.h"
#include "tablejoin/join.h"

namespace tablejoin {

using korvane::Answer;
using korvane::Buttons;
using korvane::ErrorCode;
using korvane::Icon;

namespace {

// Headings of row 0 of Join_Grid, columns 1 to 11.
constexpr const char* kJoinHeadings[] = {"Station", "X",  "Y",  "Z",  "V1", "E1",
                                         "V2",      "E2", "V3", "E3", "V4"};
constexpr int kJoinColumns = 12;

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

std::string ss(const QString& text) {
  return text.toStdString();
}

QLabel* label(const char* name, const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  return b;
}

QLineEdit* box(const char* name, const QString& text, QWidget* parent) {
  auto* b = new QLineEdit(text, parent);
  b->setObjectName(name);
  return b;
}

QTableWidget* grid(const char* name, QWidget* parent) {
  auto* g = new QTableWidget(parent);
  g->setObjectName(name);
  korvane::grid_set_size(*g, 2, 2);
  korvane::grid_set_fixed(*g, 1, 1);
  g->horizontalHeader()->setDefaultSectionSize(64);  // room for the thirteen fields
  return g;
}

void message(const std::string& text, Icon icon = Icon::kNone, const QString& title = {}) {
  korvane::message_box(qs(text), Buttons::kOk, icon, title);
}

// The file dialog of the window: cancelling gives no path.
std::optional<QString> choose_file(const std::string& folder, const char* title,
                                   const char* filter) {
  korvane::FileDialogOptions options;
  options.title = title;
  options.initial_folder = qs(folder);
  options.file_name = "*.CSV";
  options.filter = filter;
  options.must_exist = true;
  return korvane::open_file_dialog(options);
}

// Puts `table` into the data cells of `g` (rows and columns from 1), the
// fixed row and column keeping their texts.
void fill_data_cells(QTableWidget& g, const Table& table, int min_columns) {
  std::size_t widest = 0;
  for (const korvane::CsvRow& row : table) widest = std::max(widest, row.size());
  const int columns = std::max<int>(min_columns, static_cast<int>(widest) + 1);
  korvane::grid_set_size(g, static_cast<int>(table.size()) + 1, columns);
  for (int r = 1; r < g.rowCount(); ++r) {
    const korvane::CsvRow& row = table[static_cast<std::size_t>(r - 1)];
    for (int c = 1; c < columns; ++c) {
      const std::size_t cell = static_cast<std::size_t>(c - 1);
      korvane::grid_set_text(g, r, c, cell < row.size() ? qs(row[cell]) : QString());
    }
  }
}

}  // namespace

AddServices desktop_services() {
  AddServices services;
  services.associated_program = [](std::string_view ext) {
    return korvane::GetAssociatedExecutable(ext);
  };
  services.open_document = [](const QString& path) { return korvane::open_document(path); };
  return services;
}

Add::Add(AddServices services, QWidget* parent) : QWidget(parent), services_(std::move(services)) {
  setObjectName("add");
  setWindowTitle("Addition de fichiers CSV");
  korvane::set_program_title(kMsgTitle);
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName("SSTab1");
  SSTab1->addTab(build_selection_tab(), "File selection");
  SSTab1->addTab(build_output_tab(), "Output file");
  SSTab1->addTab(build_stations_tab(), "Stations X Y Z ");
  SSTab1->setGeometry(0, 0, 780, 520);
  setFixedSize(780, 520);
  korvane::keep_on_screen(this);

  for (QPushButton* b : {Command1, Command3, Command5, Command7, Command9, Command10}) {
    b->setEnabled(false);
  }
  connect(Command1, &QPushButton::clicked, this, &Add::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &Add::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &Add::Command3_Click);
  connect(Command5, &QPushButton::clicked, this, &Add::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &Add::Command6_Click);
  connect(Command7, &QPushButton::clicked, this, &Add::Command7_Click);
  connect(Command8, &QPushButton::clicked, this, &Add::Command8_Click);
  connect(Command9, &QPushButton::clicked, this, &Add::Command9_Click);
  connect(Command10, &QPushButton::clicked, this, &Add::Command10_Click);
  // Command4 "Output file" has no action.
}

Add::~Add() {
  delete editor_.data();
}

Editor* Add::editor() const {
  return editor_.data();
}

QWidget* Add::build_selection_tab() {
  auto* tab = new QWidget;
  auto* intro = label("Label4",
                      "Module servant à grouper des fichiers CSV résultant des calculs de vitesses "
                      "et profondeur de KORVANE",
                      tab);
  intro->setWordWrap(true);
  intro->setGeometry(16, 12, 740, 40);

  Command2 = button("Command2", "First file to add", tab);
  Text1 = box("Text1", " ", tab);
  Text4 = box("Text4", " ", tab);
  Command3 = button("Command3", "Last file to add", tab);
  Text2 = box("Text2", " ", tab);
  Text7 = box("Text7", " ", tab);
  Command4 = button("Command4", "Output file", tab);
  Text3 = box("Text3", " ", tab);
  Text8 = box("Text8", " ", tab);
  const std::array<std::array<QWidget*, 3>, 3> rows = {
      {{Command2, Text1, Text4}, {Command3, Text2, Text7}, {Command4, Text3, Text8}}};
  for (int i = 0; i < 3; ++i) {
    const int y = 64 + 40 * i;
    rows[i][0]->setGeometry(16, y, 140, 28);
    rows[i][1]->setGeometry(166, y, 480, 28);
    rows[i][2]->setGeometry(656, y, 100, 28);
  }

  label("Label1", "Tolérance vitesse", tab)->setGeometry(16, 196, 150, 24);
  Text5 = box("Text5", "100", tab);
  Text5->setGeometry(166, 196, 80, 24);
  label("Label2", "Tolerance épaisseur", tab)->setGeometry(16, 228, 150, 24);
  Text6 = box("Text6", "1", tab);
  Text6->setGeometry(166, 228, 80, 24);
  korvane::install_key_filter(Text5, "0123456789");
  korvane::install_key_filter(Text6, ".0123456789");

  Command1 = button("Command1", "GO , add now CSV files", tab);
  Command5 = button("Command5", "Average station having same number", tab);
  Command10 = button("Command10", "Remove same station number", tab);
  Command7 = button("Command7", "Draw profile", tab);
  int y = 272;
  for (QPushButton* b : {Command1, Command5, Command10, Command7}) {
    b->setGeometry(16, y, 300, 30);
    y += 38;
  }
  ProgressBar1 = new QProgressBar(tab);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setValue(0);
  ProgressBar1->setGeometry(16, 432, 740, 20);
  return tab;
}

QWidget* Add::build_output_tab() {
  auto* tab = new QWidget;
  Join_Grid = grid("Join_Grid", tab);
  Join_Grid->setGeometry(8, 8, 760, 420);
  Command8 = button("Command8", "Edit grid with EXCEL", tab);
  Command8->setGeometry(8, 438, 200, 30);
  Command6 = button("Command6", "Save Grid", tab);
  Command6->setGeometry(220, 438, 140, 30);
  return tab;
}

QWidget* Add::build_stations_tab() {
  auto* tab = new QWidget;
  Command9 = button("Command9", "Enter XYZ station coordinates", tab);
  Command9->setGeometry(8, 8, 260, 30);
  Station_Grid = grid("Station_Grid", tab);
  Station_Grid->setGeometry(8, 46, 460, 420);
  label("Label5", "Stations à contrôler, passage 2 à 3 terrains", tab)
      ->setGeometry(480, 46, 290, 24);
  RichTextBox1 = new QTextEdit(tab);
  RichTextBox1->setObjectName("RichTextBox1");
  RichTextBox1->setGeometry(480, 74, 290, 360);
  Label3 = label("Label3", QString(), tab);
  Label3->setGeometry(8, 470, 760, 20);
  return tab;
}

Table Add::join_table() const {
  Table table;
  for (int r = 1; r < Join_Grid->rowCount(); ++r) {
    korvane::CsvRow row;
    for (int c = 1; c < Join_Grid->columnCount(); ++c) {
      row.push_back(ss(korvane::grid_text(*Join_Grid, r, c)));
    }
    table.push_back(std::move(row));
  }
  return table;
}

void Add::show_join_table(const Table& table) {
  fill_data_cells(*Join_Grid, table, kJoinColumns);
  for (int r = 1; r < Join_Grid->rowCount(); ++r) {
    korvane::grid_set_text(*Join_Grid, r, 0, " " + QString::number(r));
  }
}

std::string Add::table_path() const {
  return state_.Joined_Path.empty() ? ss(Text3->text()) : state_.Joined_Path;
}

void Add::show_output_tab() {
  SSTab1->setCurrentIndex(1);
}

bool Add::save_table(const std::string& path) {
  if (!written_.may_replace(qs(path))) return false;
  korvane::Status saved = korvane::write_file_atomically(path, table_text(join_table()));
  if (!saved) {
    message("Unable to record " + saved.error().detail, Icon::kCritical, kMsgTitle);
    return false;
  }
  written_.allow_rewrite(qs(path));
  message(path + " has been recorded", Icon::kInformation, kMsgTitle);
  return true;
}

void Add::Command2_Click() {
  const std::optional<QString> path =
      choose_file(state_.Join_Folder, "File selection", "File |*.CSV|File TXT |*.TXT|");
  if (!path) return;
  Text1->setText(*path);
  choose_first_file(state_, ss(*path));
  Command3->setEnabled(true);
  for (QPushButton* b : {Command1, Command5, Command10, Command7, Command9}) b->setEnabled(false);
}

void Add::Command3_Click() {
  const std::optional<QString> path =
      choose_file(state_.Join_Folder, "File selection", "File |*.CSV|File TXT |*.TXT|");
  if (!path) return;
  Text2->setText(*path);
  Command1->setEnabled(true);
  Text3->setText(qs(choose_last_file(state_, ss(*path))));
  Text4->setText(qs(korvane::plain_text(state_.First_Number)));
  Text7->setText(qs(korvane::plain_text(state_.Last_Number)));
  Text8->setText(qs(state_.File_Prefix));
}

void Add::Command1_Click() {
  const std::string out = ss(Text3->text());
  korvane::Result<JoinOutcome> joined =
      join_tables(state_, out, [this](const std::filesystem::path& path) {
        return written_.may_replace(qs(path.string()));
      });
  if (!joined && joined.error().code == ErrorCode::kCancelled) return;
  if (!joined) {
    const korvane::Error& error = joined.error();
    message(error.code == ErrorCode::kInvalidArgument
                ? out + " is one of the files to join: choose another output file"
                : "Unable to join the files: " + error.detail,
            Icon::kCritical, kMsgTitle);
    return;
  }
  if (joined->empty_file) {
    message(joined->empty_file->string() + " is empty", Icon::kCritical, kMsgTitle);
  }
  if (joined->joined.empty()) {
    if (!joined->empty_file) {
      message("No file joined: " + joined->first_looked_for.string() + " not found",
              Icon::kCritical, kMsgTitle);
    }
    return;
  }
  written_.allow_rewrite(qs(out));
  state_.Joined_Path = out;
  korvane::grid_set_size(*Join_Grid, 1, kJoinColumns);
  for (int c = 0; c < 11; ++c) korvane::grid_set_text(*Join_Grid, 0, c + 1, kJoinHeadings[c]);
  show_join_table(korvane::split_csv_text(joined->text));
  show_output_tab();
  Command9->setEnabled(true);
  Command5->setEnabled(true);
}

void Add::Command5_Click() {
  Table table = join_table();
  for (double station : average_stations(table)) {
    message(check_station_text(station));
    RichTextBox1->moveCursor(QTextCursor::End);
    RichTextBox1->insertPlainText(qs(korvane::number_text(station)) + "\n");
  }
  show_join_table(table);
  state_.Saved_Grid_Path =
      state_.Joined_Path.empty() ? drop_last(ss(Text3->text()), 3) + "csv" : state_.Joined_Path;
  if (!save_table(state_.Saved_Grid_Path)) return;
  Label3->setText(qs(state_.Saved_Grid_Path));
  show_output_tab();
  Command10->setEnabled(true);
}

void Add::Command10_Click() {
  const std::string fin = final_path(table_path());
  if (!written_.may_replace(qs(fin))) return;
  korvane::Status written = korvane::write_file_atomically(fin, final_table_text(join_table()));
  if (!written) {
    message("Unable to record " + written.error().detail, Icon::kCritical, kMsgTitle);
    return;
  }
  written_.allow_rewrite(qs(fin));
  Text3->setText(qs(fin));
  state_.Edit_File = fin;
  if (editor_) {
    editor_->raise();
    editor_->activateWindow();
  } else {
    editor_ = new Editor(state_);
    editor_->setAttribute(Qt::WA_DeleteOnClose);
    editor_->Form_Load();
    editor_->show();
  }
  Command7->setEnabled(true);
}

void Add::Command9_Click() {
  const std::optional<QString> path =
      choose_file(state_.Join_Folder, "CSV File selection",
                  "Station XYZ file |*.XYZ;*.CSV;*.TXT|File CSV |*.CSV|All|*.*|");
  if (!path) return;
  korvane::Result<Table> stations = read_station_file(ss(*path));
  if (!stations) {
    message("Unable to read " + stations.error().detail, Icon::kCritical, kMsgTitle);
    return;
  }
  korvane::WaitCursor hourglass;
  fill_data_cells(*Station_Grid, *stations, 5);
  const char* headings[] = {"Station", "X", "Y", "Z"};
  for (int c = 0; c < 4; ++c) korvane::grid_set_text(*Station_Grid, 0, c + 1, headings[c]);
  Table table = join_table();
  const CoordinateCoverage coverage = coordinate_coverage(table, *stations);
  match_coordinates(table, *stations);
  show_join_table(table);
  message(coordinates_report(coverage),
          coverage.missing.empty() ? Icon::kInformation : Icon::kExclamation, kMsgTitle);
  Command5->setEnabled(true);
}

void Add::Command6_Click() {
  const std::string path = table_path();
  if (state_.Joined_Path.empty() || korvane::trim(path).empty()) {
    message("There is no joined table to save yet: join the CSV files first", Icon::kExclamation,
            kMsgTitle);
    return;
  }
  state_.Saved_Grid_Path = path;
  save_table(state_.Saved_Grid_Path);
}

void Add::Command8_Click() {
  if (exchanging_) return;
  if (korvane::message_box("Do you want to edit the grid ( keep CSV format only), then save the "
                           "CSV and re-load the PXR to display corrections",
                           Buttons::kYesNo, Icon::kNone, kMsgTitle) != Answer::kYes) {
    return;
  }
  const std::string path = state_.Saved_Grid_Path;
  if (!path.empty()) {
    if (!written_.may_replace(qs(path))) return;
    korvane::Status saved = korvane::write_file_atomically(path, table_text(join_table()));
    if (!saved) {
      message("Unable to record " + saved.error().detail, Icon::kCritical, kMsgTitle);
      return;
    }
  }
  if (services_.associated_program("CSV").empty()) {
    message("You must install a EXCEL", Icon::kCritical, kMsgTitle);
  }
  if (path.empty() || !services_.open_document(qs(path))) {
    message("Unable to shell application EXCEL");
  }
  exchanging_ = true;
  if (services_.spreadsheet_wait.count() > 0) {
    QEventLoop wait;
    QTimer::singleShot(services_.spreadsheet_wait, &wait, &QEventLoop::quit);
    wait.exec();
  }
  exchanging_ = false;
  if (korvane::message_box("When the grid is edited, load the new grid ?", Buttons::kYesNo,
                           Icon::kNone, kMsgTitle) != Answer::kYes) {
    return;
  }
  if (korvane::Status clean = Normalise_Separators(path); !clean) {
    message("Unable to record " + clean.error().detail, Icon::kCritical, kMsgTitle);
    return;
  }
  korvane::Result<Table> edited = read_table_file(path);
  if (!edited) {
    message("Unable to read " + edited.error().detail, Icon::kCritical, kMsgTitle);
    return;
  }
  show_join_table(*edited);
}

void Add::Command7_Click() {
  if (!korvane::start_suite_program("crossview", {Text3->text()})) {
    message(ss("Unable to shell application:" + korvane::suite_program_path("crossview")));
  }
}

}  // namespace tablejoin
