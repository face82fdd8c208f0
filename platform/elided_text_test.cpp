#include "platform/elided_text.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

namespace korvane {
namespace {

TEST(ElidedText, APathThatDoesNotFitKeepsBothEndsAndItsWholeTextInTheToolTip) {
  const QString path = "/home/user/surveys/2026/north line/records/LINE1_flt.su";
  ElidedLabel label;
  label.resize(120, 20);
  label.set_elided_text(path);
  EXPECT_EQ(label.text(), path) << "the label keeps the whole text";
  EXPECT_EQ(label.toolTip(), path);
  const QString shown = elide_middle(path, label.fontMetrics(), 120);
  EXPECT_LE(label.fontMetrics().horizontalAdvance(shown), 120);
  EXPECT_TRUE(shown.startsWith("/h")) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(".su")) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QChar(0x2026))) << "cut in the middle";

  EXPECT_EQ(elide_middle(path, label.fontMetrics(), 2000), path) << "a text that fits";
}

}  // namespace
// Lines break at blanks where the next word would not fit; a word wider than
// the room stays whole; blanks inside a line are kept.
TEST(WrappedLines, BreakAtBlanksWhereTheNextWordDoesNotFit) {
  const QFont font;
  const QFontMetrics metrics(font);
  const QString caption = "Save and  display the Korvane file";
  const int wide = metrics.horizontalAdvance(caption) + 1;
  EXPECT_EQ(wrapped_lines(caption, metrics, wide), QStringList{caption});
  const int half = metrics.horizontalAdvance("Save and  display ");
  const QStringList lines = wrapped_lines(caption, metrics, half);
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines.front(), "Save and  display");
  for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), half);
  EXPECT_EQ(lines.join(' ').remove(' '), QString(caption).remove(' '));
  EXPECT_EQ(wrapped_lines("Unbreakable", metrics, 3), QStringList{"Unbreakable"});
  EXPECT_EQ(wrapped_lines("", metrics, 10), QStringList{""});
}

}  // namespace korvane
