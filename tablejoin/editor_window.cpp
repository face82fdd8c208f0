#include "tablejoin/editor_window.h"

#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>
#include <QTextEdit>
#include <QToolBar>
#include <filesystem>

#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/rich_text.h"
#include "platform/window_helpers.h"
#include "shared/atomic_file.h"
#include "shared/file_read.h"
#include "shared/file_tests.h"
#include "shared/folders.h"
#include "shared/text_encoding.h"
#include "shared/text_util.h"

namespace tablejoin {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Buttons;
using korvane::Icon;

namespace {

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

// The toolbar's pictures, drawn here: an open folder, a disk, a printer, a stop sign.
QIcon button_image(const QString& key) {
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  if (key == "open") {
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(3, 8, 18, 12);
    p.drawRect(3, 5, 8, 3);
  } else if (key == "save") {
    p.setBrush(QColor(60, 90, 170));
    p.drawRect(3, 3, 18, 18);
    p.setBrush(Qt::white);
    p.drawRect(7, 3, 10, 7);
  } else if (key == "print") {
    p.setBrush(Qt::white);
    p.drawRect(7, 3, 10, 7);
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(3, 10, 18, 8);
    p.setBrush(Qt::white);
    p.drawRect(7, 15, 10, 6);
  } else {
    p.setBrush(QColor(200, 30, 30));
    const QPointF octagon[] = {{8, 2},   {16, 2}, {22, 8}, {22, 16},
                               {16, 22}, {8, 22}, {2, 16}, {2, 8}};
    p.drawPolygon(octagon, 8);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(7, 12, 17, 12);
  }
  return QIcon(pixmap);
}

}  // namespace

std::string saved_text(const QString& plain_text) {
  QString text = plain_text;
  text.replace(QChar::ParagraphSeparator, QChar('\n'));
  text.replace(QChar::LineSeparator, QChar('\n'));
  text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return text.toStdString();
}

Editor::Editor(TablejoinState& state, QWidget* parent) : QMainWindow(parent), state_(state) {
  setObjectName("editor");
  setWindowTitle("Ostrane text editor");
  area_ = new QWidget(this);
  setCentralWidget(area_);
  RichTextBox1 = new QTextEdit(area_);
  RichTextBox1->setObjectName("RichTextBox1");
  RichTextBox1->setFont(QFont("Arial", 10));
  RichTextBox1->document()->setDefaultFont(QFont("Arial", 10));

  QMenu* file = menuBar()->addMenu("File");
  file->setObjectName("File");
  QAction* open = file->addAction("Open", this, &Editor::open_Click);
  open->setObjectName("open");
  QAction* save = file->addAction("Save", this, &Editor::save_Click);
  save->setObjectName("save");
  QAction* save_as = file->addAction("Save as", this, &Editor::save_as_Click);
  save_as->setObjectName("save_as");
  commands_ = std::make_unique<conversion::EditorCommands>(*RichTextBox1);
  menu_ = conversion::add_utility_menu(*menuBar(), *commands_, [this](QMenu& menu) {
    QAction* replace = menu.addAction("Replace text", this, &Editor::Replacement_Click);
    replace->setObjectName("Replacement");
  });

  Toolbar1 = addToolBar("Toolbar1");
  Toolbar1->setObjectName("Toolbar1");
  connect(Toolbar1, &QToolBar::actionTriggered, this, &Editor::Toolbar1_ButtonClick);
  resize(720, 540);
  korvane::keep_on_screen(this);
}

Editor::~Editor() = default;

QAction* Editor::toolbar_button(const QString& key) const {
  for (QAction* action : Toolbar1->actions()) {
    if (action->data().toString() == key) return action;
  }
  return nullptr;
}

bool Editor::load_file(const std::string& path) {
  korvane::Result<std::string> bytes = korvane::read_whole_file(path);
  if (!bytes) return false;
  if (!korvane::set_document_text(*RichTextBox1->document(), *bytes)) {
    // A damaged RTF file is still shown, as the text it holds.
    RichTextBox1->setPlainText(qs(korvane::decode_text(*bytes)));
  }
  RichTextBox1->moveCursor(QTextCursor::Start);
  return true;
}

void Editor::Form_Load() {
  const std::string& path = state_.Edit_File;
  if (!korvane::file_exists(path)) {
    const std::string ext = fs::path(path).extension().string();
    if (korvane::same_nocase(ext, ".rtf")) {
      std::error_code ignored;
      fs::copy_file(korvane::program_folder() / "korvane.rtf", path, ignored);
    } else {
      korvane::message_box(qs(path + " does not exist"), Buttons::kOk, Icon::kExclamation);
    }
  }
  load_file(path);
  setWindowTitle(qs("Ostrane editor: " + path));

  Toolbar1->clear();
  Toolbar1->addSeparator();
  const struct {
    const char* key;
    const char* tip;
  } buttons[] = {{"open", "Open an history file"},
                 {"save", "Record the history file"},
                 {"print", "Print the history file"},
                 {"stop", "Exit file editor"}};
  for (const auto& b : buttons) {
    QAction* action = Toolbar1->addAction(button_image(b.key), b.key);
    action->setData(QString(b.key));
    action->setObjectName(QString("Toolbar1_") + b.key);
    action->setToolTip(b.tip);
    action->setStatusTip(b.tip);
    action->setWhatsThis(b.tip);
  }
  place_text_area();
}

void Editor::open_Click() {
  korvane::FileDialogOptions options;
  options.title = "Text selection";
  options.initial_folder = qs(state_.Join_Folder);
  options.file_name = "*.RTF";
  options.filter = "KORVANE history File |*.RTF|All files|*.*|";
  const std::optional<QString> path = korvane::open_file_dialog(options);
  if (!path) return;
  state_.Edit_File = path->toStdString();
  load_file(state_.Edit_File);
}

void Editor::save(const char* title, const char* filter) {
  korvane::FileDialogOptions options;
  options.title = title;
  options.initial_folder = qs(state_.Join_Folder);
  options.file_name = qs(state_.Edit_File);
  options.filter = filter;
  std::optional<QString> path = korvane::save_file_dialog(options);
  if (!path) return;
  // The editor saves plain text: over a formatted (RTF) file it would lose
  // the formatting, so another name is offered first.
  if (std::optional<std::string> other = plain_name_for_rtf(path->toStdString())) {
    const Answer answer = korvane::message_box(
        *path +
            " is a formatted history file: saving writes plain text and loses its "
            "formatting.\nSave the text as " +
            qs(*other) + " instead ?",
        Buttons::kYesNoCancel, Icon::kQuestion, kMsgTitle);
    if (answer == Answer::kCancel) return;
    if (answer == Answer::kYes) {
      if (!korvane::confirm_replace(qs(*other))) return;
      path = qs(*other);
    }
  }
  state_.Edit_File = path->toStdString();
  korvane::Status saved =
      korvane::write_file_atomically(state_.Edit_File, saved_text(RichTextBox1->toPlainText()));
  if (!saved) {
    korvane::message_box(qs("Unable to record " + saved.error().detail), Buttons::kOk,
                         Icon::kCritical, kMsgTitle);
  }
}

std::optional<std::string> plain_name_for_rtf(const std::string& path) {
  korvane::Result<std::string> bytes = korvane::read_whole_file(path);
  if (!bytes || !bytes->starts_with("{\\rtf")) return std::nullopt;
  return fs::path(path).replace_extension(".txt").string();
}

void Editor::save_Click() {
  save("RTF selection", "KORVANE Info file |*.RTF|Text files|*.txt|All files|*.*|");
}

void Editor::save_as_Click() {}

void Editor::Replacement_Click() {
  const QString find = korvane::input_box("Enter text to be replaced").value_or(QString());
  const QString replacement = korvane::input_box("Enter new text ").value_or(QString());
  if (find.isEmpty()) return;
  QString text = RichTextBox1->toPlainText();
  text.replace(find, replacement, Qt::CaseSensitive);
  RichTextBox1->setPlainText(text);
}

void Editor::Toolbar1_ButtonClick(QAction* button) {
  const QString key = button->data().toString();
  if (key == "open") {
    open_Click();
  } else if (key == "save") {
    save("Text selection", "KORVANE Info File |*.RTF|Text files|*.txt|All files|*.*|");
  } else if (key == "print") {
    commands_->Print_Click();
  } else if (key == "stop") {
    close();
  }
}

void Editor::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  place_text_area();
}

void Editor::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) place_text_area();
}

void Editor::place_text_area() {
  if (isMinimized()) return;
  const int width = static_cast<int>(this->width() - 600 / korvane::twips_per_pixel_x(*this));
  const int height = static_cast<int>(this->height() - 1750 / korvane::twips_per_pixel_y(*this));
  if (width <= 0 || height <= 0) return;
  RichTextBox1->setGeometry(0, 0, width, height);
}

}  // namespace tablejoin
