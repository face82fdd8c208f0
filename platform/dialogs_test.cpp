#include "platform/dialogs.h"

#include "platform/dialog_double.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

// Readable QString values in failure messages.
void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace korvane {

void PrintTo(const FileFilter& filter, std::ostream* out) {
  *out << '"' << filter.label.toStdString() << "\" {";
  for (const QString& pattern : filter.patterns) *out << " \"" << pattern.toStdString() << '"';
  *out << " }";
}

namespace {

// Sets the program title for one test and puts the old one back.
class ProgramTitle {
 public:
  explicit ProgramTitle(const QString& title) : previous_(program_title()) {
    set_program_title(title);
  }
  ~ProgramTitle() { set_program_title(previous_); }

 private:
  QString previous_;
};

// The failures that `body` reports, caught so that a test can look at them.
template <typename Body>
std::vector<std::string> failures_of(Body body) {
  testing::TestPartResultArray results;
  {
    testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    body();
  }
  std::vector<std::string> messages;
  for (int i = 0; i < results.size(); ++i)
    messages.push_back(results.GetTestPartResult(i).message());
  return messages;
}

TEST(ScriptedDialogs, AnswersAnExpectedYesNoBox) {
  ProgramTitle title("Korvane V.17 ");
  ScriptedDialogs dialogs;
  dialogs.expect_message("Save modification and close EXCEL ?", Answer::kYes);
  const Answer answer =
      message_box("Save modification and close EXCEL ?", Buttons::kYesNo, Icon::kQuestion);
  EXPECT_EQ(answer, Answer::kYes);
  EXPECT_EQ(dialogs.pending(), 0u);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  const ShownBox& box = dialogs.shown()[0];
  EXPECT_EQ(box.kind, DialogKind::kMessage);
  EXPECT_EQ(box.title, "Korvane V.17 ") << "a box without a title of its own takes the program's";
  EXPECT_EQ(box.buttons, Buttons::kYesNo);
  EXPECT_EQ(box.icon, Icon::kQuestion);
}

TEST(ScriptedDialogs, AnswersEveryKindInOrder) {
  ProgramTitle title("Korvane V.17 ");
  ScriptedDialogs dialogs;
  dialogs.expect_input("Enter geophone spacing", QString(" 5"));
  dialogs.expect_input("Time shift in ms", std::nullopt, Match::kContains);
  dialogs.expect_input("Enter shot station: ", QString());
  dialogs.expect_open_file(QString("/data/line1.su"), "Load ");
  dialogs.expect_open_files(QStringList{"/data/a.abm", "/data/b.abm"});
  dialogs.expect_save_file(std::nullopt, "Select a Korvane File ");
  dialogs.expect_colour(0x0000FFu);
  const FontChoice arial{.name = "Arial", .size = 10, .bold = true};
  dialogs.expect_font(arial);
  dialogs.expect_message("OK, Stack shots", Answer::kOk, Match::kContains);
  dialogs.expect_printer(true);
  dialogs.expect_printer(false);

  EXPECT_EQ(input_box("Enter geophone spacing", "Korvane 16.5", " 5"), QString(" 5"));
  EXPECT_EQ(input_box("Time shift in ms for picking FBP Minus=Up", {}, "0"), std::nullopt)
      << "Cancel is no answer";
  const auto empty = input_box("Enter shot station: ");
  ASSERT_TRUE(empty.has_value()) << "an empty answer is not a Cancel";
  EXPECT_EQ(*empty, "");
  EXPECT_EQ(open_file_dialog({.title = "Load ", .filter = "Seismic Unix (SU)|*.SU|"}),
            QString("/data/line1.su"));
  EXPECT_EQ(open_files_dialog({.title = "ABEM file selection"}),
            (QStringList{"/data/a.abm", "/data/b.abm"}));
  EXPECT_EQ(save_file_dialog({.title = "Select a Korvane File "}), std::nullopt);
  EXPECT_EQ(colour_dialog(0xFFFFFFu), 0x0000FFu);
  EXPECT_EQ(font_dialog(FontChoice{.name = "Courier"}), arial);
  EXPECT_EQ(message_box("OK, Stack shots  1 to  2 in line1.su", Buttons::kOk, Icon::kInformation),
            Answer::kOk);
  EXPECT_TRUE(printer_dialog());
  EXPECT_FALSE(printer_dialog()) << "Cancel of the printer dialog";

  EXPECT_EQ(dialogs.pending(), 0u);
  ASSERT_EQ(dialogs.shown().size(), 11u);
  EXPECT_EQ(dialogs.shown()[0].title, "Korvane 16.5") << "a title of its own is kept";
  EXPECT_EQ(dialogs.shown()[0].default_text, " 5");
  EXPECT_EQ(dialogs.shown()[1].title, "Korvane V.17 ");
  EXPECT_EQ(dialogs.shown()[3].file.filter, "Seismic Unix (SU)|*.SU|");
  EXPECT_FALSE(dialogs.shown()[3].file.allow_multiple);
  EXPECT_TRUE(dialogs.shown()[4].file.allow_multiple);
  EXPECT_EQ(dialogs.shown()[6].initial_colour, 0xFFFFFFu);
  EXPECT_EQ(dialogs.shown()[7].initial_font.name, "Courier");
}

TEST(ScriptedDialogs, UnexpectedBoxFailsTheTestWithItsText) {
  Answer answer = Answer::kYes;
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs dialogs;
        answer = message_box("Maximum 72 shots", Buttons::kYesNo, Icon::kCritical);
      },
      "unexpected message box \"Maximum 72 shots\"");
  EXPECT_EQ(answer, Answer::kNo) << "an unexpected Yes/No box is answered No";

  std::optional<QString> typed = QString("x");
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs dialogs;
        typed = input_box("Enter the first trace to keep (0=exit)", {}, "1");
      },
      "unexpected input box \"Enter the first trace to keep (0=exit)\"");
  EXPECT_EQ(typed, std::nullopt) << "an unexpected input box is cancelled";

  std::optional<QString> path = QString("x");
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs dialogs;
        path = save_file_dialog({.title = "New Korvane file"});
      },
      "unexpected save-file dialog \"New Korvane file\"");
  EXPECT_EQ(path, std::nullopt);
}

TEST(ScriptedDialogs, RefusesUnexpectedBoxesWithCancelElseNo) {
  struct Row {
    const char* name;
    Buttons buttons;
    Answer refusal;
  };
  const Row rows[] = {
      {.name = "OK only", .buttons = Buttons::kOk, .refusal = Answer::kOk},
      {.name = "OK/Cancel", .buttons = Buttons::kOkCancel, .refusal = Answer::kCancel},
      {.name = "Yes/No", .buttons = Buttons::kYesNo, .refusal = Answer::kNo},
      {.name = "Yes/No/Cancel", .buttons = Buttons::kYesNoCancel, .refusal = Answer::kCancel},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Answer answer = Answer::kYes;
    auto failures = failures_of([&] {
      ScriptedDialogs dialogs;
      answer = message_box("Quit parameters module ?", row.buttons);
    });
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_EQ(answer, row.refusal);
  }
}

TEST(ScriptedDialogs, BoxOutOfOrderFailsAndLeavesTheExpectation) {
  Answer answer = Answer::kOk;
  auto failures = failures_of([&] {
    ScriptedDialogs dialogs;
    dialogs.expect_input("Enter the End Shot 1 number", QString("2"));
    answer = message_box("Run RAYFRACT module ?", Buttons::kOkCancel);
  });
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_NE(failures[0].find("unexpected message box \"Run RAYFRACT module ?\""),
            std::string::npos);
  EXPECT_NE(failures[0].find("next expected: input box \"Enter the End Shot 1 number\""),
            std::string::npos)
      << failures[0];
  EXPECT_NE(failures[1].find("input box \"Enter the End Shot 1 number\" was never shown"),
            std::string::npos)
      << failures[1];
  EXPECT_EQ(answer, Answer::kCancel);
}

TEST(ScriptedDialogs, TextMustMatchAsScripted) {
  auto failures = failures_of([] {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Maximum 99 records", Answer::kOk);
    (void)message_box("Maximum 99 records ", Buttons::kOk);  // one blank too many
  });
  ASSERT_EQ(failures.size(), 2u) << "the box is unexpected and the expectation stays unmet";

  failures = failures_of([] {
    ScriptedDialogs dialogs;
    dialogs.expect_open_file(QString("/a.su"), "SU File selection");
    (void)open_file_dialog({.title = "SU file selection"});
  });
  EXPECT_EQ(failures.size(), 2u) << "file dialogs are known by their title, case included";
}

TEST(ScriptedDialogs, AnswerThatIsNotAButtonFails) {
  Answer answer = Answer::kOk;
  auto failures = failures_of([&] {
    ScriptedDialogs dialogs;
    dialogs.expect_message("No delay available !!!", Answer::kYes);
    answer = message_box("No delay available !!!", Buttons::kOk, Icon::kCritical);
  });
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("answer Yes is not a button"), std::string::npos) << failures[0];
  EXPECT_EQ(answer, Answer::kOk);
}

TEST(ScriptedDialogs, SeveralFilesExpectedButSingleDialogShownFails) {
  auto failures = failures_of([] {
    ScriptedDialogs dialogs;
    dialogs.expect_open_files(QStringList{"/a.dta", "/b.dta"});
    (void)open_file_dialog({.title = "ambrogeo file selection"});
  });
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_NE(failures[0].find("allowing several files"), std::string::npos) << failures[0];
}

TEST(ScriptedDialogs, NestedDoublesRestoreTheOuterOne) {
  ScriptedDialogs outer;
  outer.expect_message("outer", Answer::kOk);
  {
    ScriptedDialogs inner;
    inner.expect_message("inner", Answer::kOk);
    EXPECT_EQ(&dialog_handler(), &inner);
    (void)message_box("inner");
  }
  EXPECT_EQ(&dialog_handler(), &outer);
  (void)message_box("outer");
  EXPECT_EQ(outer.shown().size(), 1u);
}

// Acts on the next modal dialog as soon as it is shown, for the tests of the
// real Qt handler; a dialog still open after five seconds is closed, so that
// no test can hang on it.
void when_modal_shown(std::function<void(QWidget&)> act) {
  auto* poll = new QTimer;
  auto started = std::make_shared<QDeadlineTimer>(5000);
  QObject::connect(poll, &QTimer::timeout, [poll, started, act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr) {
      act(*modal);
    } else if (!started->hasExpired()) {
      return;
    }
    if (modal != nullptr && modal->isVisible()) modal->close();
    poll->deleteLater();
  });
  poll->start(10);
}

// Shows the real Qt dialogs for one test.
class RealDialogs {
 public:
  RealDialogs() : previous_(set_dialog_handler(nullptr)) {}
  ~RealDialogs() { set_dialog_handler(previous_); }

 private:
  DialogHandler* previous_;
};

TEST(QtDialogs, MessageBoxGivesTheButtonClicked) {
  RealDialogs real;
  struct Row {
    const char* name;
    Buttons buttons;
    QMessageBox::StandardButton click;
    Answer expected;
  };
  const Row rows[] = {
      {.name = "Yes",
       .buttons = Buttons::kYesNo,
       .click = QMessageBox::Yes,
       .expected = Answer::kYes},
      {.name = "No", .buttons = Buttons::kYesNo, .click = QMessageBox::No, .expected = Answer::kNo},
      {.name = "Cancel of three",
       .buttons = Buttons::kYesNoCancel,
       .click = QMessageBox::Cancel,
       .expected = Answer::kCancel},
      {.name = "OK of OK/Cancel",
       .buttons = Buttons::kOkCancel,
       .click = QMessageBox::Ok,
       .expected = Answer::kOk},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QString shown_text;
    QString shown_title;
    bool default_is_first = false;
    when_modal_shown([&](QWidget& modal) {
      auto* box = qobject_cast<QMessageBox*>(&modal);
      if (box == nullptr) return;
      shown_text = box->text();
      shown_title = box->windowTitle();
      const bool yes_first = row.buttons == Buttons::kYesNo || row.buttons == Buttons::kYesNoCancel;
      default_is_first =
          box->defaultButton() != nullptr &&
          box->defaultButton() == box->button(yes_first ? QMessageBox::Yes : QMessageBox::Ok);
      if (QAbstractButton* button = box->button(row.click)) button->click();
    });
    const Answer answer =
        message_box("line one\r\nline two", row.buttons, Icon::kQuestion, "Korvane 16.5");
    EXPECT_EQ(answer, row.expected);
    EXPECT_EQ(shown_text, "line one\nline two") << "CR LF shown as one line break";
    EXPECT_EQ(shown_title, "Korvane 16.5");
    EXPECT_TRUE(default_is_first) << "Yes or OK is the default button";
  }
}

TEST(QtDialogs, ABoxThatClosesItselfGivesItsFirstButton) {
  RealDialogs real;
  QElapsedTimer clock;
  clock.start();
  // Nobody clicks: the box's own timer closes it.
  EXPECT_EQ(message_box_closing("done", 100, Buttons::kOkCancel, Icon::kInformation, "report"),
            Answer::kOk);
  EXPECT_GE(clock.elapsed(), 100);
  EXPECT_LT(clock.elapsed(), 4000) << "closed by its timer, not by the test's five seconds";
  // A user who closes it first ends it at once, and the timer does nothing
  // afterwards.
  when_modal_shown([](QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) box->button(QMessageBox::Cancel)->click();
  });
  EXPECT_EQ(message_box_closing("done", 3000, Buttons::kOkCancel), Answer::kCancel);
}

TEST(ScriptedDialogs, RecordsTheDelayOfABoxThatClosesItself) {
  ScriptedDialogs dialogs;
  dialogs.expect_message("done", Answer::kOk);
  EXPECT_EQ(message_box_closing("done", 3000), Answer::kOk);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].close_after_ms, 3000);
}

TEST(QtDialogs, InputBoxTellsCancelFromEmpty) {
  RealDialogs real;
  QString proposed;
  when_modal_shown([&](QWidget& modal) {
    auto* box = qobject_cast<QInputDialog*>(&modal);
    if (box == nullptr) return;
    proposed = box->textValue();
    box->setTextValue(QString());
    box->accept();
  });
  EXPECT_EQ(input_box("Enter geophone spacing", "Korvane 16.5", " 5"), QString(""));
  EXPECT_EQ(proposed, " 5");

  when_modal_shown([](QWidget& modal) {
    if (auto* box = qobject_cast<QInputDialog*>(&modal)) box->reject();
  });
  EXPECT_EQ(input_box("Enter geophone spacing", "Korvane 16.5", " 5"), std::nullopt);
}

TEST(StrictDialogs, RefusesEveryBoxOfATestThatScriptedNone) {
  StrictDialogs strict;
  strict.OnTestStart(*testing::UnitTest::GetInstance()->current_test_info());
  Answer answer = Answer::kYes;
  EXPECT_NONFATAL_FAILURE(answer = message_box("Quit parameters module ?", Buttons::kOkCancel),
                          "unexpected message box \"Quit parameters module ?\"");
  EXPECT_EQ(answer, Answer::kCancel);
  {
    ScriptedDialogs scripted;
    scripted.expect_message("Maximum 72 shots", Answer::kOk);
    (void)message_box("Maximum 72 shots");
  }
  // The guard is back once the test's own double is gone.
  EXPECT_NONFATAL_FAILURE((void)input_box("Enter geophone spacing"), "Enter geophone spacing");
  DialogHandler* guard = &dialog_handler();
  strict.OnTestEnd(*testing::UnitTest::GetInstance()->current_test_info());
  EXPECT_NE(&dialog_handler(), guard);
}

TEST(FileFilter, ConvertsTheOldForm) {
  using Filters = std::vector<FileFilter>;
  struct Row {
    const char* name;
    const char* filter;
    Filters expected;
  };
  const Row rows[] = {
      {.name = "label and pattern pairs, final bar",
       .filter = "Seismic Unix (SU)|*.SU|All files|*.*|",
       .expected = {{"Seismic Unix (SU)", {"*.SU"}}, {"All files", {"*"}}}},
      {.name = "several patterns separated by semicolons",
       .filter = "SU files|*.su;*.SU|All files|*.*|",
       .expected = {{"SU files", {"*.su", "*.SU"}}, {"All files", {"*"}}}},
      {.name = "blanks around patterns dropped, label kept",
       .filter = "XYZ|*.txt| All|*.*|",
       .expected = {{"XYZ", {"*.txt"}}, {" All", {"*"}}}},
      {.name = "no final bar", .filter = "Bison 2 |*.DAT", .expected = {{"Bison 2 ", {"*.DAT"}}}},
      {.name = "label without patterns takes the ones it names",
       .filter = "Fichier Korvane *.KV5",
       .expected = {{"Fichier Korvane *.KV5", {"*.KV5"}}}},
      {.name = "blank label", .filter = " *.WMF", .expected = {{" *.WMF", {"*.WMF"}}}},
      {.name = "label naming no pattern shows every file",
       .filter = "Record |*.SU|Others",
       .expected = {{"Record ", {"*.SU"}}, {"Others", {"*"}}}},
      {.name = "empty pattern shows every file",
       .filter = "Anything||",
       .expected = {{"Anything", {"*"}}}},
      {.name = "empty label named after its patterns",
       .filter = "|*.a*|",
       .expected = {{"*.a*", {"*.a*"}}}},
      {.name = "empty filter", .filter = "", .expected = {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(parse_file_filter(row.filter), row.expected);
  }
  EXPECT_EQ(qt_name_filter({"SU files", {"*.su", "*.SU"}}), "SU files (*.su *.SU)");
}

TEST(FileFilter, MatchesNamesWithoutRegardToCase) {
  struct Row {
    const char* name;
    const char* file;
    QStringList patterns;
    bool matches;
  };
  const Row rows[] = {
      {.name = "upper-case pattern, lower-case name",
       .file = "line1.su",
       .patterns = {"*.SU"},
       .matches = true},
      {.name = "lower-case pattern, upper-case name",
       .file = "LINE1.SU",
       .patterns = {"*.su"},
       .matches = true},
      {.name = "mixed case", .file = "Line1.Su", .patterns = {"*.SU"}, .matches = true},
      {.name = "other extension", .file = "line1.sgy", .patterns = {"*.SU"}, .matches = false},
      {.name = "extension longer than the pattern",
       .file = "line1.sux",
       .patterns = {"*.SU"},
       .matches = false},
      {.name = "second pattern", .file = "a.SEG", .patterns = {"*.SU", "*.seg"}, .matches = true},
      {.name = "question mark is one character",
       .file = "rec01.dat",
       .patterns = {"rec??.DAT"},
       .matches = true},
      {.name = "question mark is not two",
       .file = "rec1.dat",
       .patterns = {"rec??.dat"},
       .matches = false},
      {.name = "all files, name without a dot",
       .file = "README",
       .patterns = {"*"},
       .matches = true},
      {.name = "filtered record",
       .file = "line1_FLT.SU",
       .patterns = {"*_flt.su"},
       .matches = true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(file_name_matches(row.file, row.patterns), row.matches);
  }
}

// Names the dialog's file model shows in `folder`, once it has read them
// (bounded wait: the model reads folders on a thread of its own).
QStringList shown_names(QFileDialog& dialog, const QString& folder, int expected_count) {
  auto* model = dialog.findChild<QFileSystemModel*>();
  if (model == nullptr) return {};
  QStringList names;
  QDeadlineTimer deadline(5000);
  while (!deadline.hasExpired()) {
    QCoreApplication::processEvents();
    const QModelIndex root = model->index(folder);
    names.clear();
    for (int i = 0; i < model->rowCount(root); ++i) {
      const QModelIndex index = model->index(i, 0, root);
      if (!model->isDir(index)) names.append(model->fileName(index));
    }
    if (names.size() >= expected_count) break;
    QThread::msleep(10);
  }
  names.sort();
  return names;
}

TEST(FileDialog, ShowsNamesOfEitherCase) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const char* name : {"line1.su", "LINE2.SU", "notes.txt", "README"}) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const QString path = QDir(folder.path()).canonicalPath();

  auto su = build_file_dialog({.title = "Load ",
                               .initial_folder = path,
                               .file_name = "*.SU",
                               .filter = "Seismic Unix (SU)|*.SU|All files|*.*|",
                               .filter_index = 1,
                               .must_exist = true},
                              FileDialogMode::kOpen);
  EXPECT_EQ(su->windowTitle(), "Load ");
  EXPECT_EQ(su->fileMode(), QFileDialog::ExistingFile);
  EXPECT_TRUE(su->testOption(QFileDialog::DontUseNativeDialog));
  EXPECT_EQ(shown_names(*su, path, 2), (QStringList{"LINE2.SU", "line1.su"}));

  auto all = build_file_dialog({.initial_folder = path,
                                .filter = "Seismic Unix (SU)|*.SU|All files|*.*|",
                                .filter_index = 2},
                               FileDialogMode::kOpen);
  EXPECT_EQ(shown_names(*all, path, 4),
            (QStringList{"LINE2.SU", "README", "line1.su", "notes.txt"}))
      << "All files shows names without a dot too";
}

TEST(FileDialog, SaveAsksBeforeReplacingUnlessTheCallerSaysNot) {
  auto plain = build_file_dialog({.title = "New Korvane file", .filter = "KV5 |*.KV5|"},
                                 FileDialogMode::kSave);
  EXPECT_EQ(plain->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_FALSE(plain->testOption(QFileDialog::DontConfirmOverwrite))
      << "a save dialog asks before replacing by default";
  auto silent = build_file_dialog({.overwrite_prompt = false}, FileDialogMode::kSave);
  EXPECT_TRUE(silent->testOption(QFileDialog::DontConfirmOverwrite));
  auto several = build_file_dialog({.allow_multiple = true}, FileDialogMode::kOpen);
  EXPECT_EQ(several->fileMode(), QFileDialog::ExistingFiles);
}

// A file with known bytes in a folder of its own.
struct ExistingFile {
  QTemporaryDir folder;
  QString path;
  explicit ExistingFile(const char* name = "LINE1.KV5") : path(folder.filePath(name)) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write("old");
  }
};

TEST(ScriptedDialogs, ScriptsTheReplaceConfirmationOfASaveDialog) {
  ExistingFile existing;
  const QString free_name = existing.folder.filePath("LINE2.KV5");
  struct Row {
    const char* name;
    QString path;
    bool overwrite_prompt;
    std::optional<Answer> replace;  // scripted answer; none: nothing scripted
    std::optional<QString> expected;
    size_t boxes;
  };
  const Row rows[] = {
      {.name = "existing file, Yes",
       .path = existing.path,
       .overwrite_prompt = true,
       .replace = Answer::kYes,
       .expected = existing.path,
       .boxes = 2},
      {.name = "existing file, No then Cancel",
       .path = existing.path,
       .overwrite_prompt = true,
       .replace = Answer::kNo,
       .expected = std::nullopt,
       .boxes = 2},
      {.name = "free name asks nothing",
       .path = free_name,
       .overwrite_prompt = true,
       .replace = std::nullopt,
       .expected = free_name,
       .boxes = 1},
      {.name = "caller that does not ask",
       .path = existing.path,
       .overwrite_prompt = false,
       .replace = std::nullopt,
       .expected = existing.path,
       .boxes = 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScriptedDialogs dialogs;
    dialogs.expect_save_file(row.path, "Select a Korvane File ");
    if (row.replace) dialogs.expect_replace(*row.replace);
    EXPECT_EQ(save_file_dialog(
                  {.title = "Select a Korvane File ", .overwrite_prompt = row.overwrite_prompt}),
              row.expected);
    EXPECT_EQ(dialogs.pending(), 0u);
    ASSERT_EQ(dialogs.shown().size(), row.boxes);
    if (row.boxes == 2) {
      const ShownBox& box = dialogs.shown()[1];
      EXPECT_EQ(box.kind, DialogKind::kReplaceConfirmation);
      EXPECT_EQ(box.text, existing.path);
      EXPECT_EQ(box.title, "Select a Korvane File ");
      EXPECT_EQ(box.buttons, Buttons::kYesNo);
    }
  }
}

TEST(ScriptedDialogs, UnscriptedReplaceConfirmationFailsAndGivesNoPath) {
  ExistingFile existing;
  std::optional<QString> path = QString("x");
  auto failures = failures_of([&] {
    ScriptedDialogs dialogs;
    dialogs.expect_save_file(existing.path);
    path = save_file_dialog({.title = "Select a JPG name "});
  });
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("unexpected replace confirmation \"" + existing.path.toStdString()),
            std::string::npos)
      << failures[0];
  EXPECT_NE(failures[0].find("expect_replace"), std::string::npos) << failures[0];
  EXPECT_EQ(path, std::nullopt) << "an unanswered confirmation is a No";

  failures = failures_of([&] {
    ScriptedDialogs dialogs;
    dialogs.expect_save_file(existing.folder.filePath("new.jpg"));
    dialogs.expect_replace(Answer::kYes);
    (void)save_file_dialog({.title = "Select a JPG name "});
  });
  ASSERT_EQ(failures.size(), 1u) << "a confirmation scripted for a free name is never shown";
  EXPECT_NE(failures[0].find("replace confirmation was never shown"), std::string::npos)
      << failures[0];

  failures = failures_of([&] {
    ScriptedDialogs dialogs;
    dialogs.expect_save_file(existing.path);
    dialogs.expect_replace(Answer::kOk);
    path = save_file_dialog({});
  });
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("answer OK is not a button"), std::string::npos) << failures[0];
  EXPECT_EQ(path, std::nullopt);
}

TEST(ConfirmReplace, AsksOnlyWhenSomethingStandsThere) {
  ProgramTitle title("Zaderav Adud irar Iduziri 1.0");
  ExistingFile existing("REC0X.SU");
  const QString question = " " + existing.path + " exists. Replace it ?";
  EXPECT_EQ(replace_question(existing.path), question);
  {
    ScriptedDialogs dialogs;
    EXPECT_TRUE(confirm_replace(existing.folder.filePath("free.SU")));
    EXPECT_TRUE(dialogs.shown().empty()) << "a free name is not asked about";
    EXPECT_TRUE(confirm_replace(existing.folder.path()));
    EXPECT_TRUE(dialogs.shown().empty()) << "a folder is never replaced: its write fails";
  }
  for (const Answer answer : {Answer::kYes, Answer::kNo}) {
    SCOPED_TRACE(answer_name(answer));
    ScriptedDialogs dialogs;
    dialogs.expect_message(question, answer);
    EXPECT_EQ(confirm_replace(existing.path), answer == Answer::kYes);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].buttons, Buttons::kYesNo);
    EXPECT_EQ(dialogs.shown()[0].icon, Icon::kQuestion);
    EXPECT_EQ(dialogs.shown()[0].title, "Zaderav Adud irar Iduziri 1.0");
  }
  // A dangling link names nothing that exists, yet writing there would
  // replace the link.
  const QString link = existing.folder.filePath("link.SU");
  ASSERT_TRUE(QFile::link(existing.folder.filePath("gone.SU"), link));
  ScriptedDialogs dialogs;
  dialogs.expect_message(replace_question(link), Answer::kNo);
  EXPECT_FALSE(confirm_replace(link));
}

TEST(ReplaceConsent, AsksAgainOnlyForPathsNotAgreedTo) {
  ExistingFile existing("LINE_FIN.CSV");
  const QString other = existing.folder.filePath("LINE.csv");
  {
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  ReplaceConsent consent;
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(replace_question(existing.path), Answer::kNo);
    EXPECT_FALSE(consent.may_replace(existing.path)) << "nothing agreed yet: the question";
  }
  consent.allow_rewrite(existing.path);
  consent.chosen_in_dialog(other);
  {
    ScriptedDialogs dialogs;
    EXPECT_TRUE(consent.may_replace(existing.path)) << "written by the window in this run";
    EXPECT_TRUE(consent.may_replace(QDir(existing.folder.path()).filePath("./LINE_FIN.CSV")))
        << "the same file under another spelling";
    EXPECT_TRUE(consent.may_replace(other)) << "agreed to in the save dialog";
    EXPECT_TRUE(dialogs.shown().empty());
  }
  // A name that was free when the dialog gave it: a file that appears there
  // later was never agreed to.
  const QString later = existing.folder.filePath("later.csv");
  consent.chosen_in_dialog(later);
  {
    QFile file(later);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  ScriptedDialogs dialogs;
  dialogs.expect_message(replace_question(later), Answer::kYes);
  EXPECT_TRUE(consent.may_replace(later));
}

}  // namespace
}  // namespace korvane
