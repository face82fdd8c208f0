#pragma once
// The `add` window, tablejoin's start-up window ("Addition de fichiers CSV",
// class Add): the choice of the first and last file, the join, the station
// coordinates, the averaging and removal of repeated stations, the
// spreadsheet exchange and the start of crossview, on three tabs. The window
// reads its boxes and grids, hands the work to the core (file_names, join,
// stations) and shows the result.

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QWidget>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "platform/dialogs.h"
#include "shared/result.h"
#include "tablejoin/stations.h"
#include "tablejoin/tablejoin_state.h"

namespace tablejoin {

class Editor;

// What the window asks of the desktop, replaceable by tests.
struct AddServices {
  // The program associated with files of an extension ("CSV"); "" when none.
  std::function<std::string(std::string_view)> associated_program;
  // Opens a document in its associated program, without waiting.
  std::function<korvane::Status(const QString&)> open_document;
  // How long the spreadsheet exchange waits before asking to load the table
  // back; window events are processed meanwhile.
  std::chrono::milliseconds spreadsheet_wait{12000};
};

// The desktop's own services and the 12-second wait.
AddServices desktop_services();

class Add : public QWidget {
  Q_OBJECT

 public:
  explicit Add(AddServices services = desktop_services(), QWidget* parent = nullptr);
  ~Add() override;

  TablejoinState& state() { return state_; }
  // The editor window while it is open; null once it was closed.
  Editor* editor() const;

 public slots:
  void Command2_Click();   // "First file to add"
  void Command3_Click();   // "Last file to add"
  void Command1_Click();   // "GO , add now CSV files"
  void Command5_Click();   // "Average station having same number"
  void Command10_Click();  // "Remove same station number"
  void Command9_Click();   // "Enter XYZ station coordinates"
  void Command6_Click();   // "Save Grid"
  void Command8_Click();   // "Edit grid with EXCEL"
  void Command7_Click();   // "Draw profile"

 private:
  QWidget* build_selection_tab();
  QWidget* build_output_tab();
  QWidget* build_stations_tab();
  // The data cells of Join_Grid (rows from 1, columns from 1).
  Table join_table() const;
  // Puts `table` into the data cells of Join_Grid, numbering the rows in
  // column 0; the headings of row 0 stay.
  void show_join_table(const Table& table);
  // Saves the table to `path` and says so; false, said, when it fails, and
  // false, unsaid, when the user keeps a file that stands there.
  bool save_table(const std::string& path);
  // The table's file: the joined path, else the path in Text3.
  std::string table_path() const;
  void show_output_tab();

  AddServices services_;
  TablejoinState state_;
  bool exchanging_ = false;  // the spreadsheet exchange is waiting
  QPointer<Editor> editor_;  // deletes itself on close
  // The tables this window wrote in this run (joined, averaged, final), which
  // its later steps rewrite unasked; an older file of such a name is asked
  // about first.
  korvane::ReplaceConsent written_;

  QTabWidget* SSTab1 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLineEdit* Text2 = nullptr;
  QLineEdit* Text3 = nullptr;
  QLineEdit* Text4 = nullptr;
  QLineEdit* Text5 = nullptr;
  QLineEdit* Text6 = nullptr;
  QLineEdit* Text7 = nullptr;
  QLineEdit* Text8 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command6 = nullptr;
  QPushButton* Command7 = nullptr;
  QPushButton* Command8 = nullptr;
  QPushButton* Command9 = nullptr;
  QPushButton* Command10 = nullptr;
  QLabel* Label3 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QTableWidget* Join_Grid = nullptr;
  QTableWidget* Station_Grid = nullptr;
  QTextEdit* RichTextBox1 = nullptr;
};

}  // namespace tablejoin
