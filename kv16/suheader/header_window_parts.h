#pragma once
// What the files of the header window (header_window*.cpp) share: the
// constants of its grids, the texts of its boxes, and the small builders and
// boxes every tab uses. For those files only.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QString>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "kv16/project/window_title.h"
#include "kv16/suheader/header_block.h"
#include "platform/box_text.h"
#include "platform/dialogs.h"
#include "shared/numbers.h"
#include "shared/su_file.h"
#include "shared/su_header_words.h"

namespace suheader::window_parts {

using korvane::qs;

using korvane::qs;

inline constexpr int kGridRows = 93;
inline constexpr uint32_t kWrittenColour = 14737632;  // &H00E0E0E0
inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr uint32_t kFailedColour = 0xC0C0FF;  // light red: the write was refused

inline QString signed_text(double value) {
  return qs(korvane::number_text(value));
}
inline QString plain(double value) {
  return qs(korvane::plain_text(value));
}

inline void info_box(const QString& text) {
  korvane::message_box(text, korvane::Buttons::kOk, korvane::Icon::kInformation, kv16::app_title());
}
inline void error_box(const QString& text) {
  korvane::message_box(text, korvane::Buttons::kOk, korvane::Icon::kCritical, kv16::app_title());
}
inline bool confirmed(const QString& text) {
  return korvane::message_box(text, korvane::Buttons::kYesNo, korvane::Icon::kNone,
                              kv16::app_title()) == korvane::Answer::kYes;
}

// Lines each followed by CR LF, the last one too unless `last_open`.
inline QString lines(std::initializer_list<const char*> parts, bool last_open = false) {
  QString text;
  int k = 0;
  for (const char* part : parts) {
    text += QString::fromUtf8(part);
    if (++k < static_cast<int>(parts.size()) || !last_open) text += "\r\n";
  }
  return text;
}

inline QLineEdit* line_edit(QWidget* parent, const char* name, const QString& tip = {}) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  if (!tip.isEmpty()) edit->setToolTip(tip);
  return edit;
}
inline QPushButton* button(QWidget* parent, const char* name, const QString& caption,
                           const QString& tip = {}) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}
inline QCheckBox* check(QWidget* parent, const char* name, const QString& caption,
                        const QString& tip = {}) {
  auto* c = new QCheckBox(caption, parent);
  c->setObjectName(name);
  if (!tip.isEmpty()) c->setToolTip(tip);
  return c;
}
inline QLabel* label(QWidget* parent, const char* name, const QString& caption) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(name);
  return l;
}
inline QComboBox* combo(QWidget* parent, const char* name, const QString& tip) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setEditable(true);
  // A typed text never becomes an item: it is matched to the list's words
  // (HeaderWindow::typed_word_of).
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setToolTip(tip);
  return c;
}
inline QProgressBar* progress(QWidget* parent, const char* name) {
  auto* p = new QProgressBar(parent);
  p->setObjectName(name);
  p->setTextVisible(false);
  return p;
}

// The texts the word lists show before a word is chosen.
inline const QString kWordChangeDesignText = "Select here the header word";
inline const QString kExportDesignText = "1   Trace sequence number within line.";

inline void fill_list(QComboBox* box, korvane::WordList list) {
  box->clear();
  for (int k = 1; k <= korvane::kHeaderWordCount; ++k) {
    box->addItem(qs(korvane::word_list_item(list, k)));
  }
  box->setCurrentIndex(-1);
}

inline std::filesystem::path path_of(const QString& text) {
  return std::filesystem::path(text.toStdString());
}

// The word change wrote no word: says so, and why, instead of the update text.
inline void nothing_changed(const QString& path, const QString& reason) {
  korvane::message_box("Nothing was changed in " + path + ": " + reason + ".",
                       korvane::Buttons::kOk, korvane::Icon::kExclamation, kv16::app_title());
}

inline void warn_partial_trace(const korvane::SuFile& file) {
  const std::string warning = partial_trace_warning(file);
  if (warning.empty()) return;
  korvane::message_box(qs(warning), korvane::Buttons::kOk, korvane::Icon::kExclamation,
                       kv16::app_title());
}

}  // namespace suheader::window_parts
