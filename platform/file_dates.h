#pragma once
// Dates as the user's system writes them, for printed pages that show when
// a file last changed (sheetout's and traceout's page headers).

#include <QDateTime>
#include <QString>

namespace korvane {

// A date and time in the system's short form (QLocale::system()).
QString short_date_time_text(const QDateTime& when);

// The last change of the file at `path` in that form; empty when the file
// cannot be seen.
QString file_modified_text(const QString& path);

}  // namespace korvane
