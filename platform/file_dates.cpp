#include "platform/file_dates.h"

#include <QFileInfo>
#include <QLocale>

namespace korvane {

QString short_date_time_text(const QDateTime& when) {
  return QLocale::system().toString(when, QLocale::ShortFormat);
}

QString file_modified_text(const QString& path) {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists()) return {};
  return short_date_time_text(info.lastModified());
}

}  // namespace korvane
