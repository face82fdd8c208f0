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
}  // namespace korvane
