#include "conversion/hub/editor_window.h"

#include <QMenuBar>
#include <QTextEdit>

#include <string>

#include "conversion/hub/hub_helpers.h"
#include "platform/dialogs.h"
#include "shared/file_read.h"
#include "shared/file_tests.h"
#include "shared/rtf_text.h"
#include "shared/text_encoding.h"

namespace conversion {
namespace {

QString program_title_text() {
  return QString::fromUtf8(kProgramTitle.data(), static_cast<qsizetype>(kProgramTitle.size()));
}

}  // namespace

EditorWindow::EditorWindow(ConversionState& state) : state_(state) {
  setObjectName("editor");
  setWindowTitle("Text editor");
  RichTextBox1 = new QTextEdit(this);
  RichTextBox1->setObjectName("RichTextBox1");
  RichTextBox1->setAcceptRichText(true);
  setCentralWidget(RichTextBox1);
  commands_ = std::make_unique<EditorCommands>(*RichTextBox1);
  menu_ = add_utility_menu(*menuBar(), *commands_);
  resize(640, 480);
  Form_Load();
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::Form_Load() {
  const std::string& path = state_.Edit_File;
  if (path.empty() || !korvane::file_exists(path)) {
    korvane::message_box(QString::fromStdString(path) + " file does not exists ",
                         korvane::Buttons::kOk, korvane::Icon::kNone, program_title_text());
    return;
  }
  const korvane::Result<std::string> bytes = korvane::read_whole_file(path);
  if (!bytes) {
    korvane::message_box(QString::fromStdString(bytes.error().detail), korvane::Buttons::kOk,
                         korvane::Icon::kCritical, program_title_text());
    return;
  }
  std::string text;
  if (korvane::looks_like_rtf(*bytes)) {
    korvane::Result<std::string> plain = korvane::rtf_plain_text(*bytes);
    // A damaged RTF file is still shown, as the text it holds.
    text = plain ? std::move(*plain) : korvane::decode_text(*bytes);
  } else {
    text = korvane::decode_text(*bytes);
  }
  QString shown = QString::fromStdString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  RichTextBox1->setPlainText(shown);
  setWindowTitle(QString::fromStdString(path));
}

}  // namespace conversion
