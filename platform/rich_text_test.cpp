#include "platform/rich_text.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace korvane {
namespace {

TEST(RichText, ParagraphsKeepTheirHeadingLevelIndentsAndSpacing) {
  QTextDocument document;
  // "é" before the heading: positions in the document count characters, not
  // the bytes of the runs.
  ASSERT_TRUE(set_document_text(document,
                                "{\\rtf1\\ansi caf\\'e9\\par"
                                "{\\pard\\outlinelevel0\\sb240\\sa120\\b\\fs32 Chapter\\par}"
                                "\\pard\\li360\\fi-240\\bullet\\tab item\\par"
                                "\\pard\\outlinelevel1 Section\\par\\pard body}"));
  struct Row {
    const char* text;
    int heading_level;
    double left_margin, text_indent, top_margin, bottom_margin;
  };
  const Row rows[] = {
      {"caf\xC3\xA9", 0, 0, 0, 0, 0},
      {"Chapter", 1, 0, 0, 16, 8},
      {"\xE2\x80\xA2\titem", 0, 24, -16, 0, 0},
      {"Section", 2, 0, 0, 0, 0},
      {"body", 0, 0, 0, 0, 0},
  };
  QTextBlock block = document.begin();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    ASSERT_TRUE(block.isValid());
    EXPECT_EQ(block.text(), QString::fromUtf8(row.text));
    const QTextBlockFormat format = block.blockFormat();
    EXPECT_EQ(format.headingLevel(), row.heading_level);
    EXPECT_DOUBLE_EQ(format.leftMargin(), row.left_margin);
    EXPECT_DOUBLE_EQ(format.textIndent(), row.text_indent);
    EXPECT_DOUBLE_EQ(format.topMargin(), row.top_margin);
    EXPECT_DOUBLE_EQ(format.bottomMargin(), row.bottom_margin);
    block = block.next();
  }
  EXPECT_FALSE(block.isValid());
  // The heading keeps its character formatting.
  QTextCursor cursor(document.findBlockByNumber(1));
  cursor.movePosition(QTextCursor::Right);
  EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
  EXPECT_DOUBLE_EQ(cursor.charFormat().fontPointSize(), 16);
  EXPECT_EQ(document_headings(document, 1), std::vector<QString>{"Chapter"});
  EXPECT_EQ(document_headings(document, 2), std::vector<QString>{"Section"});
}

TEST(RichText, PlainTextHasNoHeadingsAndABadDocumentLeavesTheOld) {
  QTextDocument document;
  ASSERT_TRUE(set_document_text(document, "{\\rtf1\\outlinelevel0 Kept\\par}"));
  EXPECT_FALSE(set_document_text(document, "{\\rtf1\\outlinelevel0 cut {\\b"));
  EXPECT_EQ(document_headings(document, 1), std::vector<QString>{"Kept"});
  ASSERT_TRUE(set_document_text(document, "plain\r\ntext"));
  EXPECT_EQ(document.toPlainText(), "plain\ntext");
  EXPECT_TRUE(document_headings(document, 1).empty());
}

}  // namespace
}  // namespace korvane
