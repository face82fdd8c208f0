#pragma once
// Test double of the dialogs: a test scripts, in order, the boxes it expects
// and their answers; each box shown is checked against the next expectation
// and answered from it. A box that does not fit the next expectation fails
// the running GoogleTest test with the box's kind and text and is refused
// (Cancel, else No, else OK; no value for the other kinds); the expectation
// stays in place for the next box. Expectations never met fail the test when
// the double goes away.
//
// A save dialog that asks before replacing (FileDialogOptions::
// overwrite_prompt) and whose scripted path names an existing file shows its
// replace confirmation next, which the test scripts with expect_replace right
// after the save expectation. Yes gives the path; No gives no path, as a user
// who says No and then cancels the dialog (the real dialog stays open on No).
//
//   ScriptedDialogs dialogs;
//   dialogs.expect_message("Save modification ?", Answer::kYes);
//   window.Command1_Click();
//   EXPECT_EQ(dialogs.shown().size(), 1u);

#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace korvane {

// How the scripted text is compared with the box's text (the prompt of an
// input box, the title of the other dialogs).
enum class Match { kExact, kContains };

// What the user changes in a confirmed printer or page set-up dialog; it is
// applied to program_printer() as the real dialog would.
struct PrinterChange {
  std::optional<QPageSize::PageSizeId> paper{};
  std::optional<QPageLayout::Orientation> orientation{};
  // The page set-up dialog's margins; the printer dialog keeps the margins.
  std::optional<MarginsMm> margins{};
  std::optional<QString> printer_name{};
};

// Applies `change` to program_printer(), as a confirmed dialog does.
void apply_printer_change(const PrinterChange& change);

// One box as the code under test showed it.
struct ShownBox {
  DialogKind kind = DialogKind::kMessage;
  QString title{};                 // resolved: the program title when the code gave none
  QString text{};                  // message text, input prompt, path to replace; else empty
  Buttons buttons = Buttons::kOk;  // message boxes and replace confirmations
  Icon icon = Icon::kNone;         // message boxes and replace confirmations
  int close_after_ms = 0;          // message boxes that close themselves
  QString default_text{};          // input boxes: the proposed answer
  FileDialogOptions file{};        // file dialogs: what the code asked for
  uint32_t initial_colour = 0;     // colour dialogs
  FontChoice initial_font{};       // font dialogs
  MarginsMm initial_margins{};     // page set-up dialogs
};

class ScriptedDialogs final : public DialogHandler {
 public:
  // Installs itself as the dialog handler; the destructor puts back the
  // handler it replaced. Doubles nest: the inner one answers while it lives.
  ScriptedDialogs();
  ~ScriptedDialogs() override;
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  // The answer must be one of the box's buttons, else the test fails.
  void expect_message(const QString& text, Answer answer, Match match = Match::kExact);
  // No answer: the user cancels.
  void expect_input(const QString& prompt, std::optional<QString> answer,
                    Match match = Match::kExact);
  // An empty `title` accepts any title. No path: the user cancels.
  void expect_open_file(std::optional<QString> path, const QString& title = {},
                        Match match = Match::kExact);
  // For a dialog that allows several files.
  void expect_open_files(std::optional<QStringList> paths, const QString& title = {},
                         Match match = Match::kExact);
  void expect_save_file(std::optional<QString> path, const QString& title = {},
                        Match match = Match::kExact);
  // The answer (Yes or No) to the replace confirmation of the save dialog
  // scripted before it; an empty `path` accepts the confirmation of any path.
  void expect_replace(Answer answer, const QString& path = {});
  void expect_colour(std::optional<uint32_t> bgr, const QString& title = {},
                     Match match = Match::kExact);
  void expect_font(std::optional<FontChoice> font, const QString& title = {},
                   Match match = Match::kExact);
  // The printer dialog, confirmed (true) or cancelled.
  void expect_printer(bool confirm, const QString& title = {}, Match match = Match::kExact);
  // The printer dialog, confirmed with a change of printer, paper or orientation.
  void expect_printer(const PrinterChange& change, const QString& title = {},
                      Match match = Match::kExact);
  // The page set-up dialog, confirmed with `change` (margins not given stay
  // as shown), or cancelled without one.
  void expect_page_setup(std::optional<PrinterChange> change, const QString& title = {},
                         Match match = Match::kExact);

  // Every box shown while this double was installed, in order, the
  // unexpected ones included.
  const std::vector<ShownBox>& shown() const { return shown_; }
  // Expectations not met yet.
  size_t pending() const { return expected_.size(); }
  // Beeps sounded while this double was installed; they are never scripted.
  int beeps() const { return beeps_; }

  Answer message_box(const MessageRequest& request) override;
  std::optional<QString> input_box(const InputRequest& request) override;
  std::optional<QStringList> open_file(const FileDialogOptions& options) override;
  std::optional<QString> save_file(const FileDialogOptions& options) override;
  std::optional<uint32_t> colour_dialog(const ColourRequest& request) override;
  std::optional<FontChoice> font_dialog(const FontRequest& request) override;
  bool printer_dialog(const QString& title) override;
  std::optional<MarginsMm> page_setup_dialog(const PageSetupRequest& request) override;
  void beep() override { ++beeps_; }

 private:
  struct Expectation {
    DialogKind kind = DialogKind::kMessage;
    QString text{};  // empty with a file, colour or font dialog: any title
    Match match = Match::kExact;
    Answer answer = Answer::kCancel;
    std::optional<QStringList> texts{};  // input answer (one item) or paths
    std::optional<uint32_t> colour{};
    std::optional<FontChoice> font{};
    bool multiple = false;                  // open-file dialog allowing several files
    std::optional<PrinterChange> change{};  // printer and page set-up dialogs
  };

  // Records the box and takes the next expectation when it fits; otherwise
  // fails the test and gives nothing.
  std::optional<Expectation> take(const ShownBox& box, bool multiple = false);

  DialogHandler* previous_;
  std::deque<Expectation> expected_;
  std::vector<ShownBox> shown_;
  int beeps_ = 0;
};

// Puts an empty ScriptedDialogs around every test, so that a box that no
// test expected fails the running test instead of waiting for a user. A test
// main registers it once:
//   testing::UnitTest::GetInstance()->listeners().Append(new StrictDialogs);
class StrictDialogs final : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo& test) override;
  void OnTestEnd(const testing::TestInfo& test) override;

 private:
  std::unique_ptr<ScriptedDialogs> guard_;
};

}  // namespace korvane
