#include "platform/file_date.h"

#include <QDateTime>
#include <QFileInfo>

namespace korvane {

QString file_date_time_text(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return {};
  return info.lastModified().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
}

QString title_date_text(const QDate& date) {
  return date.toString(QStringLiteral("MM-dd-yyyy"));
}

}  // namespace korvane
