#pragma once
// Checks of a manual as a window shows it, for the tests of the programs'
// Help entries: the chapters (heading level 1) are the windows the program
// opens, each headed by its title bar, and each chapter has a section
// (heading level 2) for every tab of its window.

#include <QString>
#include <QStringList>

#include <vector>

class QTextDocument;
class QTextEdit;
class QWidget;

namespace korvane::testing {

struct ManualChapterCheck {
  QString heading;       // the window's title bar, blanks around it removed
  QStringList sections;  // the section headings the chapter must hold
};

// The captions of every tab of every tab control of `window`, in order,
// blanks around them removed.
QStringList tab_captions(const QWidget& window);

// Fails the running test unless the chapters of `document` are exactly
// `chapters`' headings, in order, and each chapter holds a section for each
// of its `sections`; an empty document fails with "no manual shown".
void expect_manual_chapters(const QTextDocument& document,
                            const std::vector<ManualChapterCheck>& chapters);

// Fails the running test unless `box` shows the beginning of its text, its
// cursor at the start.
void expect_shown_from_start(const QTextEdit& box);

}  // namespace korvane::testing
