// The text editors' find, font and print commands, on the offscreen
// platform. This program links the commands module alone.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QMainWindow>
#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <optional>
#include <string>
#include <vector>

#include "conversion/hub/editor_commands.h"
#include "platform/dialog_double.h"
#include "shared/test_support.h"

namespace conversion {
namespace {

using korvane::Answer;
using korvane::FontChoice;
using korvane::ScriptedDialogs;
using korvane::test_support::TempFolder;

TEST(FindPosition, FollowsTheCaretOrTheSelectionStart) {
  const QString long_text = QString(40000, u'x') + "station 17";
  struct Case {
    const char* what;
    QString text;
    QString answer;
    qsizetype start;
    qsizetype length;
    std::optional<qsizetype> expected;
  };
  const std::vector<Case> cases = {
      {"caret at 0", "baaa", "aa", 0, 0, 1},
      {"after the first match", "baaa", "aa", 1, 2, 2},
      {"after the second match", "baaa", "aa", 2, 2, std::nullopt},
      {"letter case counts", "ABC", "abc", 0, 0, std::nullopt},
      {"match at the very start", "abcabc", "abc", 0, 0, 0},
      {"caret inside the text", "abcabc", "abc", 2, 0, 3},
      {"beyond 16 bits", long_text, "station", 0, 0, 40000},
      {"empty answer", "baaa", "", 0, 0, std::nullopt},
      {"caret at the end", "baaa", "a", 4, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(find_position(c.text, c.answer, c.start, c.length), c.expected) << c.what;
  }
}

struct Editor {
  QMainWindow window;
  QTextEdit* box = nullptr;
  std::vector<QString> printed;
  EditorCommands commands;
  UtilityMenu menu;

  explicit Editor(const QString& text)
      : box(new QTextEdit(&window)),
        commands(*box, [this](const QTextDocument& document) {
          printed.push_back(document.toPlainText());
          return korvane::Status{};
        }) {
    box->setObjectName("RichTextBox1");
    window.setCentralWidget(box);
    box->setPlainText(text);
    menu = add_utility_menu(*window.menuBar(), commands);
    window.show();
    QApplication::setActiveWindow(&window);
  }
  void select(int start, int length) {
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
  }
  std::pair<int, int> selection() const {
    const QTextCursor cursor = box->textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
  }
};

TEST(EditorCommands, FindStepsThroughOverlappingMatchesThenBeeps) {
  Editor editor("baaa");
  ScriptedDialogs dialogs;
  for (int i = 0; i < 3; ++i) dialogs.expect_input(kFindPrompt, QString("aa"));
  editor.select(0, 0);
  editor.menu.Find->trigger();
  EXPECT_EQ(editor.selection(), std::make_pair(1, 2));
  EXPECT_TRUE(editor.box->hasFocus());
  editor.box->clearFocus();
  editor.commands.Find_Click();
  EXPECT_EQ(editor.selection(), std::make_pair(2, 2));
  EXPECT_TRUE(editor.box->hasFocus());
  EXPECT_EQ(dialogs.beeps(), 0);
  editor.box->clearFocus();
  editor.commands.Find_Click();
  EXPECT_EQ(editor.selection(), std::make_pair(2, 2)) << "a miss moved the selection";
  EXPECT_EQ(dialogs.beeps(), 1);
  EXPECT_TRUE(editor.box->hasFocus());

  ASSERT_EQ(dialogs.shown().size(), 3u);
  EXPECT_EQ(dialogs.shown()[0].title, kFindTitle);
  EXPECT_EQ(dialogs.shown()[0].default_text, "") << "the box proposed an answer";
}

TEST(EditorCommands, FindCancelledOrEmptyDoesNothing) {
  Editor editor("baaa");
  ScriptedDialogs dialogs;
  dialogs.expect_input(kFindPrompt, std::nullopt);
  dialogs.expect_input(kFindPrompt, QString());
  editor.select(1, 2);
  editor.commands.Find_Click();
  editor.commands.Find_Click();
  EXPECT_EQ(editor.selection(), std::make_pair(1, 2));
  EXPECT_EQ(dialogs.beeps(), 0);
}

TEST(EditorCommands, FontGoesOntoTheSelectionOnly) {
  Editor editor("abcd");
  const FontChoice chosen{.name = "Courier",
                          .size = 14,
                          .bold = true,
                          .italic = true,
                          .underline = true,
                          .strikethrough = true};
  ScriptedDialogs dialogs;
  dialogs.expect_font(chosen);
  editor.select(1, 2);
  editor.menu.Font->trigger();
  const QTextBlock block = editor.box->document()->firstBlock();
  for (int i = 0; i < 4; ++i) {
    QTextCursor at(editor.box->document());
    at.setPosition(block.position() + i + 1);  // the format of character i
    const QTextCharFormat format = at.charFormat();
    const bool inside = i == 1 || i == 2;
    EXPECT_EQ(format.fontFamilies().toStringList().value(0) == "Courier", inside) << i;
    EXPECT_EQ(format.fontPointSize() == 14, inside) << i;
    EXPECT_EQ(format.fontWeight() == QFont::Bold, inside) << i;
    EXPECT_EQ(format.fontItalic(), inside) << i;
    EXPECT_EQ(format.fontUnderline(), inside) << i;
    EXPECT_EQ(format.fontStrikeOut(), inside) << i;
  }
}

TEST(EditorCommands, FontWithoutSelectionGoesOntoWhatIsTypedNext) {
  Editor editor("abcd");
  ScriptedDialogs dialogs;
  dialogs.expect_font(FontChoice{.name = "Courier", .size = 14, .bold = true});
  editor.select(4, 0);
  editor.commands.Font_Click();
  editor.box->insertPlainText("XY");
  QTextCursor at(editor.box->document());
  at.setPosition(6);
  EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
  EXPECT_EQ(at.charFormat().fontPointSize(), 14);
  at.setPosition(4);
  EXPECT_NE(at.charFormat().fontWeight(), QFont::Bold) << "the text before the caret changed";
}

TEST(EditorCommands, FontCancelledChangesNoCharacter) {
  Editor editor("abcd");
  const QString before = editor.box->document()->toHtml();
  ScriptedDialogs dialogs;
  dialogs.expect_font(std::nullopt);
  editor.select(0, 4);
  editor.commands.Font_Click();
  EXPECT_EQ(editor.box->document()->toHtml(), before);
}

TEST(EditorCommands, PrintTakesTheSelectionOrTheWholeTextAndCancelPrintsNothing) {
  Editor editor("first line\nsecond line");
  ScriptedDialogs dialogs;
  dialogs.expect_printer(false);
  dialogs.expect_printer(true);
  dialogs.expect_printer(true);
  editor.select(6, 4);
  editor.commands.Print_Click();
  EXPECT_TRUE(editor.printed.empty()) << "a cancelled dialog printed";
  editor.menu.Print->trigger();
  editor.select(3, 0);
  editor.commands.Print_Click();
  ASSERT_EQ(editor.printed.size(), 2u);
  EXPECT_EQ(editor.printed[0], "line");
  EXPECT_EQ(editor.printed[1], "first line\nsecond line");
}

TEST(EditorCommands, MenuCarriesTheEntriesInOrderAndTakesOnesBetween) {
  QMainWindow window;
  QTextEdit box(&window);
  EditorCommands commands(box);
  const UtilityMenu menu = add_utility_menu(*window.menuBar(), commands, [](QMenu& m) {
    m.addAction("Replace text")->setObjectName("Replacement");
  });
  EXPECT_EQ(menu.menu->objectName(), "util");
  EXPECT_EQ(menu.menu->title(), "Utility");
  std::vector<std::pair<QString, QString>> entries;
  for (QAction* action : menu.menu->actions()) entries.emplace_back(action->objectName(), action->text());
  const std::vector<std::pair<QString, QString>> expected = {{"Find", "Find text"},
                                                             {"Replacement", "Replace text"},
                                                             {"Font", "Font selection"},
                                                             {"Print", "Print"}};
  EXPECT_EQ(entries, expected);
}

// Without a printer the text goes into a PDF; two pages of it, looked at as
// pictures.
TEST(EditorCommands, PrintsATwoPageTextIntoAPdf) {
  TempFolder folder("editor-print");
  QString text;
  for (int i = 1; i <= 90; ++i) text += QString("Station %1 offset %2 m\n").arg(i).arg(i * 5);
  QMainWindow window;
  QTextEdit* box = new QTextEdit(&window);
  window.setCentralWidget(box);
  box->setPlainText(text);
  EditorCommands commands(*box);
  const QString pdf = QString::fromStdString((folder / "text.pdf").string());
  ScriptedDialogs dialogs;
  dialogs.expect_printer(true);
  dialogs.expect_save_file(pdf);
  commands.Print_Click();
  ASSERT_TRUE(std::filesystem::exists(pdf.toStdString()));

  const QString prefix = QString::fromStdString((folder / "page").string());
  const int rc = QProcess::execute("pdftoppm", {"-r", "30", "-png", pdf, prefix});
  ASSERT_EQ(rc, 0) << "pdftoppm failed";
  const QImage first(prefix + "-1.png");
  const QImage second(prefix + "-2.png");
  ASSERT_FALSE(first.isNull());
  ASSERT_FALSE(second.isNull()) << "the text did not go onto a second page";
  EXPECT_FALSE(QImage(prefix + "-3.png").width() > 0) << "a third page";
  const auto has_ink = [](const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 128) return true;
    return false;
  };
  EXPECT_TRUE(has_ink(first));
  EXPECT_TRUE(has_ink(second));
}

}  // namespace
}  // namespace conversion
