#include "platform/file_date.h"

#include <gtest/gtest.h>

#include <QFile>

#include "shared/test_support.h"

namespace korvane {
namespace {

TEST(FileDates, LastChangeOfAFileInTheShortForm) {
  test_support::TempFolder folder;
  const QString path = QString::fromStdString((folder / "LINE1.KV5").string());
  test_support::write_file(path.toStdString(), "1 115 24\r\n");
  const QDateTime when(QDate(2026, 3, 14), QTime(9, 26));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
  file.close();

  const QString text = file_short_date_time_text(path);
  EXPECT_EQ(text, short_date_time_text(when));
  EXPECT_TRUE(text.contains("26")) << text.toStdString();  // the minutes at least
  EXPECT_EQ(file_date_time_text(path), "03/14/2026 09:26:00");

  EXPECT_TRUE(file_short_date_time_text(path + ".missing").isEmpty());
  EXPECT_TRUE(file_short_date_time_text(QString()).isEmpty());
  EXPECT_TRUE(file_date_time_text(path + ".missing").isEmpty());
}

}  // namespace
}  // namespace korvane
