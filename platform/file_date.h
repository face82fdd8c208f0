#pragma once
// Dates as the suite's pages and titles show them.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace korvane {

// The last-modified date and time of the file at `path` as the running text
// of a printed page shows it: "MM/DD/YYYY hh:mm:ss" in local time; empty when
// the file cannot be found.
QString file_date_time_text(const QString& path);

// The same in the system's short date-time form (QLocale::system()), as
// sheetout's page header shows it; empty when the file cannot be found.
QString file_short_date_time_text(const QString& path);

// `when` in the system's short date-time form.
QString short_date_time_text(const QDateTime& when);

// `date` as ten characters "MM-DD-YYYY", the form of the plot titles.
QString title_date_text(const QDate& date);

}  // namespace korvane
