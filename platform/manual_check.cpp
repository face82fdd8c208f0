#include "platform/manual_check.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

namespace korvane::testing {

QStringList tab_captions(const QWidget& window) {
  QStringList captions;
  for (const QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
    for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i).remove('&').trimmed();
  }
  return captions;
}

void expect_manual_chapters(const QTextDocument& document,
                            const std::vector<ManualChapterCheck>& chapters) {
  ASSERT_FALSE(document.isEmpty()) << "no manual shown";
  QStringList headings;
  std::vector<QStringList> sections;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const int level = block.blockFormat().headingLevel();
    const QString text = block.text().trimmed();
    if (text.isEmpty()) continue;
    if (level == 1) {
      headings << text;
      sections.emplace_back();
    } else if (level == 2 && !sections.empty()) {
      sections.back() << text;
    }
  }
  QStringList expected;
  for (const ManualChapterCheck& chapter : chapters) expected << chapter.heading;
  ASSERT_EQ(headings.join(" | ").toStdString(), expected.join(" | ").toStdString())
      << "the chapters are the windows, in order";
  for (size_t i = 0; i < chapters.size(); ++i) {
    SCOPED_TRACE(chapters[i].heading.toStdString());
    for (const QString& section : chapters[i].sections) {
      EXPECT_TRUE(sections[i].contains(section))
          << "no section \"" << section.toStdString() << "\" in "
          << sections[i].join(" | ").toStdString();
    }
  }
}

void expect_shown_from_start(const QTextEdit& box) {
  EXPECT_EQ(box.textCursor().position(), 0) << "the cursor at the start";
  EXPECT_EQ(box.verticalScrollBar()->value(), 0) << "the beginning of the text shown";
}

}  // namespace korvane::testing
