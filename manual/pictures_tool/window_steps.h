#pragma once
// The steps that open a window for its picture, read from the third field of
// a pictures.txt line. Steps are separated by " ; ":
//   tab TEXT            shows the main window's page whose tab reads TEXT
//   menu A > B > C      triggers the menu entry C of the menu B of the menu A
//   toolbar TEXT        triggers the toolbar entry whose text or tip is TEXT
//   button TEXT         clicks the visible button captioned TEXT (or named TEXT)
//                       in the window opened last, else in the main window
//   type NAME TEXT      types TEXT into the box or list named NAME (object
//                       name) of the window opened last, else the main window
//   scroll NAME VALUE   moves the scroll bar named NAME to VALUE ("max" and
//                       "min" for its ends)
//   main                the main window as it stands
//   answer TEXT         the answer to the next box the steps bring up: Yes,
//                       No, OK or Cancel for a message box, the text for an
//                       input box, a file name in the line's folder for a
//                       file dialog (boxes without an answer are closed)
// A step without a keyword is a menu path when it holds " > ", else a tab.
// The picture is the window the last step opened; after a step inside a
// window ("button", "type", "scroll", "answer") that window; the main window
// after a "tab" or "main" step.

#include <string>
#include <vector>

namespace korvane::manual {

enum class StepKind { kTab, kMenu, kToolbar, kButton, kMain, kAnswer, kType, kScroll };

struct WindowStep {
  StepKind kind = StepKind::kMain;
  std::vector<std::string> path{};  // the menu path, the one text, or a name and a value
};

std::vector<WindowStep> parse_steps(const std::string& how);

}  // namespace korvane::manual
