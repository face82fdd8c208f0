#include "platform/key_filter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace korvane {
namespace {

TEST(KeyFilter, DropsRefusedKeysOfABoxAndKeepsEditingKeys) {
  QLineEdit box;
  install_key_filter(&box, ".0123456789");
  QTest::keyClicks(&box, "1a2.5-x");
  EXPECT_EQ(box.text(), "12.5");
  QTest::keyClick(&box, Qt::Key_Backspace);
  EXPECT_EQ(box.text(), "12.");
}

TEST(KeyFilter, RefusedKeysReachTheHookOnce) {
  QLineEdit box;
  int refused = 0;
  install_key_filter(&box, "01", [&] { ++refused; });
  QTest::keyClicks(&box, "1a0.2");
  QTest::keyClick(&box, Qt::Key_Backspace);
  EXPECT_EQ(box.text(), "1");
  EXPECT_EQ(refused, 3);
}

TEST(KeyFilter, FiltersEveryCellEditorOfATable) {
  QTableWidget table(2, 2);
  install_cell_key_filter(&table, "-.0123456789");
  table.show();
  table.setItem(1, 1, new QTableWidgetItem());
  table.setCurrentCell(1, 1);
  table.editItem(table.item(1, 1));
  QApplication::processEvents();
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr) << "the cell editor is open";
  QTest::keyClicks(editor, "-12e.5");
  EXPECT_EQ(editor->text(), "-12.5");
}

}  // namespace
}  // namespace korvane
