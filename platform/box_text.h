#pragma once
// The small conversions every window of the suite makes between its
// controls and the core's texts and numbers: UTF-8 texts to QString, the
// leading number of a box, and the message of a file error.

#include <QString>

#include <string>
#include <string_view>

#include "shared/result.h"

class QLineEdit;

namespace korvane {

// A UTF-8 text as a QString.
QString qs(std::string_view text);

// The leading number of the box's text (0 when it starts with none).
double box_value(const QLineEdit* box);
// The same as a 32-bit whole number (to_int32_or), 0 when out of range.
int box_number(const QLineEdit* box);

// The message of a failed file operation: the path, " : ", the error's code
// name, a blank and its detail.
QString file_error_text(const std::string& path, const Error& error);

}  // namespace korvane
