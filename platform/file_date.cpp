#include "platform/file_date.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

namespace korvane {

QString file_date_time_text(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return {};
  return info.lastModified().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
}

QString file_short_date_time_text(const QString& path) {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists()) return {};
  return short_date_time_text(info.lastModified());
}

QString short_date_time_text(const QDateTime& when) {
  return QLocale::system().toString(when, QLocale::ShortFormat);
}

QString title_date_text(const QDate& date) {
  return date.toString(QStringLiteral("MM-dd-yyyy"));
}

}  // namespace korvane
