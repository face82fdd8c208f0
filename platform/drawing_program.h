#pragma once
// The launcher of the user's drawing program (sheetout and traceout), into
// which the user pastes or opens the page picture.

#include <QString>

namespace korvane {

// Starts the program `stored_path` names, with no arguments and without
// waiting. While it holds fewer than 5 characters, says "You must locate
// your program" and asks for the program in an open dialog titled
// "Graphical tool selection", which takes only an executable file; the one
// chosen goes into `stored_path` (for the caller's settings) and is started.
// Cancel stores and starts nothing. A program that cannot be started gives
// "Unable to shell application:" followed by its path, and `stored_path`
// becomes empty so that the next click asks again. Boxes carry `title`.
void launch_drawing_program(const QString& title, QString& stored_path);

}  // namespace korvane
