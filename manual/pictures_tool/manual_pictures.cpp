// manual_pictures: the guide's pictures, taken by the programs themselves.
//
//   manual_pictures LINE_FOLDER GUIDE_FOLDER OUT_FOLDER
//
// Every picture a chapter of GUIDE_FOLDER names (`![…](pictures/NAME.png)`)
// is looked up in GUIDE_FOLDER/pictures.txt (NAME, program, the steps that
// open the window: see window_steps.h). The tool copies the sample line of
// LINE_FOLDER into a folder of its own, opens it in the program's main window
// at 1024 x 768 (offscreen), takes the steps and writes OUT_FOLDER/NAME.png.
// It ends with 1, naming each picture it could not make, when one is missing.
// With --list it prints the menu paths, toolbar entries and tabs of a
// program's main window instead, the names pictures.txt uses.
// Its settings and work files go to a temporary folder, never the user's.
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <clocale>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kv16/project/program_state.h"
#include "kv16/project/project_file.h"
#include "kv16/project/project_model.h"
#include "kv16/project/settings_file.h"
#include "kv16/shell/main_window.h"
#include "manual/book_sources.h"
#include "manual/pictures_tool/window_steps.h"
#include "platform/dialogs.h"
#include "recordtools/fieldconv/fieldconv_window.h"
#include "recordtools/picker/picker_window.h"
#include "shared/folders.h"

namespace fs = std::filesystem;
using korvane::manual::StepKind;
using korvane::manual::WindowStep;

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Answers the boxes with the answers the steps gave, in order, and every
// other box as a user who closes it would; keeps each box's text for the
// report of a picture that could not be made.
class ClosingDialogs final : public korvane::DialogHandler {
 public:
  korvane::Answer message_box(const korvane::MessageRequest& request) override {
    shown.push_back(request.text.toStdString());
    if (!answers.empty()) {
      const std::string a = answers.front();
      const std::pair<const char*, korvane::Answer> named[] = {
          {"Yes", korvane::Answer::kYes},
          {"No", korvane::Answer::kNo},
          {"OK", korvane::Answer::kOk},
          {"Cancel", korvane::Answer::kCancel}};
      for (const auto& [text, answer] : named) {
        if (a == text && korvane::answer_fits(request.buttons, answer)) {
          answers.pop_front();
          return answer;
        }
      }
    }
    return korvane::refusal_answer(request.buttons);
  }
  std::optional<QString> input_box(const korvane::InputRequest& request) override {
    shown.push_back(request.prompt.toStdString());
    return next_text();
  }
  std::optional<QStringList> open_file(const korvane::FileDialogOptions& options) override {
    shown.push_back("open dialog " + options.title.toStdString());
    const auto name = next_text();
    if (!name) return std::nullopt;
    return QStringList{QString::fromStdString((folder / name->toStdString()).string())};
  }
  std::optional<QString> save_file(const korvane::FileDialogOptions& options) override {
    shown.push_back("save dialog " + options.title.toStdString());
    return std::nullopt;
  }
  std::optional<uint32_t> colour_dialog(const korvane::ColourRequest&) override {
    return std::nullopt;
  }
  std::optional<korvane::FontChoice> font_dialog(const korvane::FontRequest&) override {
    return std::nullopt;
  }
  bool printer_dialog(const QString&) override { return false; }
  std::optional<korvane::MarginsMm> page_setup_dialog(const korvane::PageSetupRequest&) override {
    return std::nullopt;
  }
  void beep() override {}

  std::vector<std::string> shown;
  std::deque<std::string> answers;
  fs::path folder;  // where the file dialogs' answers are

 private:
  std::optional<QString> next_text() {
    if (answers.empty()) return std::nullopt;
    const QString text = QString::fromStdString(answers.front());
    answers.pop_front();
    return text;
  }
};

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

QString bare(QString text) {
  text.remove('&');
  return text.trimmed();
}

// The title bar's text: the window's title, or the program's name for a
// window without one, as the desktop shows it.
QString title_of(QWidget* window) {
  const QString title = window->windowTitle().trimmed();
  return title.isEmpty() ? QApplication::applicationDisplayName().trimmed() : title;
}

// The picture of a window: its client area under a title bar of its caption.
QImage picture_of(QWidget* window) {
  const QPixmap client = window->grab();
  const int bar = 26;
  QImage image(client.width(), client.height() + bar, QImage::Format_RGB32);
  image.fill(QColor(0xdc, 0xdc, 0xdc));
  QPainter p(&image);
  p.fillRect(QRect(0, 0, image.width(), bar), QColor(0x2f, 0x4f, 0x7f));
  p.setPen(Qt::white);
  QFont font = window->font();
  font.setBold(true);
  font.setPixelSize(13);
  p.setFont(font);
  p.drawText(QRect(8, 0, image.width() - 16, bar), Qt::AlignVCenter | Qt::AlignLeft,
             title_of(window));
  p.drawPixmap(0, bar, client);
  return image;
}

void settle(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

std::set<QWidget*> visible_windows() {
  std::set<QWidget*> windows;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible()) windows.insert(w);
  }
  return windows;
}

QWidget* new_window(const std::set<QWidget*>& before) {
  if (QWidget* modal = QApplication::activeModalWidget(); modal && !before.count(modal)) {
    return modal;
  }
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || before.count(w) || qobject_cast<QMenu*>(w)) continue;
    if (w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup) continue;
    return w;
  }
  return nullptr;
}

QAction* menu_action(QMenuBar* bar, const std::vector<std::string>& path) {
  if (!bar || path.empty()) return nullptr;
  QList<QAction*> actions = bar->actions();
  QAction* found = nullptr;
  for (const std::string& item : path) {
    found = nullptr;
    for (QAction* a : actions) {
      if (bare(a->text()) == QString::fromStdString(item).trimmed()) {
        found = a;
        break;
      }
    }
    if (!found) return nullptr;
    if (found->menu()) {
      emit found->menu()->aboutToShow();
      actions = found->menu()->actions();
    }
  }
  return found;
}

QAction* toolbar_action(QWidget* main, const std::string& text) {
  const QString wanted = QString::fromStdString(text);
  for (QToolBar* bar : main->findChildren<QToolBar*>()) {
    for (QAction* a : bar->actions()) {
      if (bare(a->text()) == wanted || a->toolTip().trimmed() == wanted ||
          a->objectName() == wanted) {
        return a;
      }
    }
  }
  return nullptr;
}

QAbstractButton* button_in(QWidget* window, const std::string& text) {
  if (!window) return nullptr;
  const QString wanted = QString::fromStdString(text);
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
    if (!b->isVisible()) continue;
    if (bare(b->text()) == wanted || b->objectName() == wanted) return b;
  }
  return nullptr;
}

bool select_tab(QWidget* main, const std::string& text) {
  for (QTabWidget* tabs : main->findChildren<QTabWidget*>()) {
    for (int i = 0; i < tabs->count(); ++i) {
      if (bare(tabs->tabText(i)) == QString::fromStdString(text)) {
        tabs->setCurrentIndex(i);
        return true;
      }
    }
  }
  return false;
}

// Types into the box or list named `name`, as a user does: the text, then
// Enter, then the focus leaves.
bool type_into(QWidget* window, const std::string& name, const std::string& text) {
  if (!window) return false;
  const QString value = QString::fromStdString(text);
  if (auto* box = window->findChild<QLineEdit*>(QString::fromStdString(name))) {
    box->setFocus();
    box->setText(value);
    emit box->textEdited(value);
    emit box->returnPressed();
    emit box->editingFinished();
    return true;
  }
  if (auto* list = window->findChild<QComboBox*>(QString::fromStdString(name))) {
    const int index = list->findText(value);
    if (index >= 0) {
      list->setCurrentIndex(index);
      emit list->activated(index);
    } else if (list->isEditable()) {
      list->setEditText(value);
    } else {
      return false;
    }
    return true;
  }
  return false;
}

bool scroll(QWidget* window, const std::string& name, const std::string& value) {
  if (!window) return false;
  auto* bar = window->findChild<QAbstractSlider*>(QString::fromStdString(name));
  if (!bar) return false;
  if (value == "max") {
    bar->setValue(bar->maximum());
  } else if (value == "min") {
    bar->setValue(bar->minimum());
  } else {
    bar->setValue(QString::fromStdString(value).toInt());
  }
  emit bar->sliderReleased();
  return true;
}

void close_window(QWidget* window) {
  if (auto* dialog = qobject_cast<QDialog*>(window)) {
    dialog->reject();
  }
  if (window) window->close();
}

struct Shot {
  std::string name;
  std::string heading;
};

class Photographer {
 public:
  Photographer(QWidget* main, fs::path out, ClosingDialogs& dialogs)
      : main_(main), out_(std::move(out)), dialogs_(dialogs) {}

  // Takes the steps, writes the picture and closes what the steps opened;
  // an error text, or empty.
  std::string take(const Shot& shot, const std::vector<WindowStep>& steps) {
    if (steps.empty()) return "no steps to open the window";
    dialogs_.shown.clear();
    dialogs_.answers.clear();
    windows_.clear();
    shot_ = &shot;
    steps_ = &steps;
    error_.clear();
    saved_ = false;
    run_from(0, nullptr);
    settle(100);
    if (!saved_ && error_.empty()) error_ = "no picture was taken";
    if (!error_.empty() && !dialogs_.shown.empty()) {
      error_ += "; boxes shown: " + join(dialogs_.shown);
    }
    return error_;
  }

 private:
  // Takes step i and the ones after it. A window a step shows modally is
  // found from inside its own event loop, where the next steps then run;
  // each window a step opened is closed once the steps after it are done.
  void run_from(size_t i, QPointer<QWidget> opened) {
    if (i == steps_->size() || !error_.empty() || saved_) return;
    const WindowStep& step = (*steps_)[i];
    const bool last = i + 1 == steps_->size();
    const std::set<QWidget*> before = visible_windows();
    QTimer watch;
    watch.setInterval(50);
    int ticks = 0;
    bool went_modal = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || before.count(modal)) return;
      if (++ticks < 3) return;
      watch.stop();
      went_modal = true;
      QPointer<QWidget> window = modal;
      windows_.push_back(window);
      if (last) {
        saved_ = save(modal, error_);
      } else {
        run_from(i + 1, window);
      }
      if (window) close_window(window);
    });
    watch.start();
    do_step(step);
    // A step that may open a window waits for it; typing and scrolling only
    // for the redraw.
    const bool opens = step.kind == StepKind::kMenu || step.kind == StepKind::kToolbar ||
                       step.kind == StepKind::kButton || step.kind == StepKind::kTab;
    settle(opens ? 150 : step.kind == StepKind::kAnswer ? 0 : 40);
    watch.stop();
    if (went_modal || !error_.empty() || saved_) return;
    QPointer<QWidget> shown = new_window(before);
    if (shown) {
      opened = shown;
      windows_.push_back(shown);
    }
    if (last) {
      // The window the last step opened; else, after a step inside a
      // window, that window; else the main window after a tab or "main".
      const bool in_window = step.kind == StepKind::kButton || step.kind == StepKind::kType ||
                             step.kind == StepKind::kScroll || step.kind == StepKind::kAnswer;
      if (step.kind == StepKind::kTab || step.kind == StepKind::kMain) {
        saved_ = save(main_, error_);
      } else if (shown) {
        saved_ = save(shown, error_);
      } else if (in_window) {
        QWidget* subject = top_window();
        saved_ = save(subject ? subject : main_, error_);
      } else {
        error_ = "the steps opened no window";
      }
    } else {
      run_from(i + 1, opened);
    }
    if (shown) close_window(shown);
  }

  // The newest window the steps opened that is still shown.
  QWidget* top_window() const {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
      if (*it && (*it)->isVisible()) return *it;
    }
    return nullptr;
  }

  // The first of the shown windows the steps opened, newest first, then the
  // main window, for which `found` gives something.
  template <typename Found>
  auto in_windows(Found found) const {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
      if (!*it || !(*it)->isVisible()) continue;
      if (auto result = found(it->data())) return result;
    }
    return found(main_);
  }

  void do_step(const WindowStep& step) {
    switch (step.kind) {
      case StepKind::kMain:
        break;
      case StepKind::kAnswer:
        dialogs_.answers.push_back(step.path.front());
        break;
      case StepKind::kType:
        if (!in_windows([&](QWidget* w) { return type_into(w, step.path[0], step.path[1]); })) {
          error_ = "no box \"" + step.path[0] + "\"";
        }
        break;
      case StepKind::kScroll:
        if (!in_windows([&](QWidget* w) { return scroll(w, step.path[0], step.path[1]); })) {
          error_ = "no scroll bar \"" + step.path[0] + "\"";
        }
        break;
      case StepKind::kTab:
        if (!select_tab(main_, step.path.front())) error_ = "no tab \"" + step.path.front() + "\"";
        break;
      case StepKind::kMenu: {
        QAction* action = in_windows([&](QWidget* w) {
          auto* window = qobject_cast<QMainWindow*>(w);
          return menu_action(window ? window->menuBar() : nullptr, step.path);
        });
        if (!action) {
          error_ = "no menu entry \"" + join(step.path) + "\"";
        } else if (!action->isEnabled()) {
          error_ = "the menu entry \"" + join(step.path) + "\" is disabled";
        } else {
          action->trigger();
        }
        break;
      }
      case StepKind::kToolbar: {
        QAction* action = toolbar_action(main_, step.path.front());
        if (!action) {
          error_ = "no toolbar entry \"" + step.path.front() + "\"";
        } else {
          action->trigger();
        }
        break;
      }
      case StepKind::kButton: {
        QAbstractButton* button =
            in_windows([&](QWidget* w) { return button_in(w, step.path.front()); });
        if (!button) {
          error_ = "no button \"" + step.path.front() + "\"";
        } else if (!button->isEnabled()) {
          error_ = "the button \"" + step.path.front() + "\" is disabled";
        } else {
          button->click();
        }
        break;
      }
    }
  }

  static std::string join(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& p : parts) text += (text.empty() ? "" : " > ") + p;
    return text;
  }

  bool save(QWidget* window, std::string& error) {
    const Shot& shot = *shot_;
    window->raise();
    settle(150);
    const QImage image = picture_of(window);
    const QString path = QString::fromStdString((out_ / (shot.name + ".png")).string());
    if (image.isNull() || !image.save(path)) {
      error = "cannot write " + path.toStdString();
      return false;
    }
    const QString title = window == main_ ? current_tab_text() : title_of(window);
    const QString heading = QString::fromStdString(shot.heading);
    if (!heading.isEmpty() && !title.contains(heading) && !heading.contains(title)) {
      std::fprintf(stderr, "manual_pictures: %s shows \"%s\" under the heading \"%s\"\n",
                   shot.name.c_str(), qPrintable(title), qPrintable(heading));
    }
    return true;
  }

  QString current_tab_text() const {
    const auto tabs = main_->findChildren<QTabWidget*>();
    if (tabs.isEmpty()) return main_->windowTitle().trimmed();
    return bare(tabs.front()->tabText(tabs.front()->currentIndex()));
  }

  QWidget* main_;
  fs::path out_;
  ClosingDialogs& dialogs_;
  std::vector<QPointer<QWidget>> windows_;  // the windows the steps opened, oldest first
  const Shot* shot_ = nullptr;
  const std::vector<WindowStep>* steps_ = nullptr;
  std::string error_;
  bool saved_ = false;
};

// The sample line copied into `work`, its project pointing at the copy of its
// SU file; the project's path, or empty.
fs::path copy_line(const fs::path& line, const fs::path& work) {
  fs::path project;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(line, ec)) {
    if (!entry.is_regular_file()) continue;
    fs::copy_file(entry.path(), work / entry.path().filename(),
                  fs::copy_options::overwrite_existing, ec);
    std::string ext = entry.path().extension().string();
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (ext == ".KV5" && project.empty()) project = work / entry.path().filename();
  }
  if (project.empty()) return {};
  kv16::ProjectModel model;
  if (!kv16::Read_Project_File(model, project)) return {};
  model.SU_File = (work / fs::path(model.SU_File).filename()).string();
  if (!kv16::Write_Project_File(model, project)) return {};
  return project;
}

// kv16's program-wide values as a fresh start has them.
void reset_program_state() {
  std::error_code ec;
  fs::remove(korvane::settings_file(kv16::kSettingsFileName), ec);
  kv16::project_model() = {};
  kv16::settings() = {};
  kv16::display_state() = {};
  kv16::interpretation_state() = {};
  kv16::su_context() = {};
}

std::unique_ptr<QWidget> open_program(const std::string& program, const fs::path& project) {
  if (program == "kv16") {
    auto window = std::make_unique<kv16::MainWindow>();
    kv16::StartOptions options;
    options.args = {project.string()};
    options.decimal_separator = ".";
    QApplication::setApplicationDisplayName("Korvane V.17 ");
    window->Form_Load(options);
    return window;
  }
  if (program == "picker") {
    QApplication::setApplicationDisplayName(picker::kPickerCaption);
    korvane::set_program_title(picker::kPickerCaption);
    return std::make_unique<picker::TPointeur>();
  }
  if (program == "fieldconv") {
    QApplication::setApplicationDisplayName("SEG2 TO SU CONVERTER");
    korvane::set_program_title("SEG2 TO SU CONVERTER");
    fieldconv::TForm1Options options;
    options.start_folder = QString::fromStdString(project.parent_path().string());
    return std::make_unique<fieldconv::TForm1>(options);
  }
  return nullptr;
}

void print_menu(QMenu* menu, const std::string& path) {
  emit menu->aboutToShow();
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    const std::string item = path + " > " + bare(a->text()).toStdString();
    std::printf("%s%s\n", item.c_str(), a->isEnabled() ? "" : "  (disabled)");
    if (a->menu()) print_menu(a->menu(), item);
  }
}

// The menu paths, toolbar entries and tabs of a program's main window, for
// the writers of pictures.txt.
int list_entries(const std::string& program, const fs::path& line, const fs::path& work) {
  fs::create_directories(work);
  const fs::path project = copy_line(line, work);
  std::unique_ptr<QWidget> main = open_program(program, project);
  if (!main) return 1;
  if (auto* window = qobject_cast<QMainWindow*>(main.get())) {
    for (QAction* a : window->menuBar()->actions()) {
      if (a->menu()) print_menu(a->menu(), "menu " + bare(a->text()).toStdString());
    }
  }
  for (QToolBar* bar : main->findChildren<QToolBar*>()) {
    for (QAction* a : bar->actions()) {
      if (!a->isSeparator()) std::printf("toolbar %s\n", a->toolTip().toStdString().c_str());
    }
  }
  for (QTabWidget* tabs : main->findChildren<QTabWidget*>()) {
    for (int i = 0; i < tabs->count(); ++i)
      std::printf("tab %s\n", bare(tabs->tabText(i)).toStdString().c_str());
  }
  return 0;
}

int run(const fs::path& line, const fs::path& guide, const fs::path& out) {
  std::vector<int> bad;
  const auto list = korvane::manual::read_picture_list(read_text(guide / "pictures.txt"), &bad);
  for (int number : bad) {
    std::fprintf(stderr,
                 "manual_pictures: pictures.txt line %d is not NAME TAB program TAB steps\n",
                 number);
  }
  std::map<std::string, korvane::manual::PictureEntry> entries;
  for (const auto& e : list) entries[e.name] = e;

  // The pictures the chapters name, with the heading each stands under.
  std::map<std::string, std::vector<Shot>> by_program;
  std::vector<std::string> failures;
  std::set<std::string> seen;
  const std::vector<fs::path> chapters = korvane::manual::chapter_files(guide);
  if (chapters.empty()) {
    std::fprintf(stderr, "manual_pictures: no chapters (NN-*.md) in %s\n", guide.string().c_str());
    return 1;
  }
  for (const fs::path& chapter : chapters) {
    const std::string text = read_text(chapter);
    // Chapters 01 to 09 walk a line: their sections are steps, not windows,
    // so their pictures are not checked against the headings.
    const bool window_sections = chapter.filename().string().compare(0, 2, "10") >= 0;
    std::string heading;
    std::istringstream lines(text);
    for (std::string l; std::getline(lines, l);) {
      const auto h = korvane::manual::headings_of(l);
      if (!h.empty()) heading = h.front().text;
      for (const std::string& name : korvane::manual::pictures_of(l)) {
        if (!seen.insert(name).second) continue;
        const auto it = entries.find(name);
        if (it == entries.end()) {
          failures.push_back(name + ": no line in pictures.txt (" + chapter.filename().string() +
                             ")");
          continue;
        }
        by_program[it->second.program].push_back({name, window_sections ? heading : ""});
      }
    }
  }

  fs::create_directories(out);
  ClosingDialogs dialogs;
  korvane::set_dialog_handler(&dialogs);
  int made = 0;
  // Each picture starts afresh: a new copy of the line in the build tree
  // beside the pictures (whose path the main window's caption shows), a
  // clean program state and a new main window, so that no picture depends on
  // the steps of another.
  const fs::path work = out.parent_path() / "line" / line.filename();
  for (const auto& [program, shots] : by_program) {
    for (const Shot& shot : shots) {
      std::error_code ec;
      fs::remove_all(work, ec);
      fs::create_directories(work, ec);
      const fs::path project = copy_line(line, work);
      dialogs.folder = work;
      if (program == "kv16" && project.empty()) {
        failures.push_back(shot.name + ": no project in " + line.string());
        continue;
      }
      reset_program_state();
      std::unique_ptr<QWidget> main = open_program(program, project);
      if (!main) {
        failures.push_back(shot.name + ": no program \"" + program + "\"");
        continue;
      }
      // Shown first: the programs keep a window being shown on the screen,
      // which the offscreen platform makes small.
      main->show();
      settle(100);
      main->resize(kWidth, kHeight);
      settle(250);
      Photographer photographer(main.get(), out, dialogs);
      const std::string error =
          photographer.take(shot, korvane::manual::parse_steps(entries[shot.name].how));
      if (error.empty()) {
        ++made;
      } else {
        failures.push_back(shot.name + ": " + error);
      }
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != main.get() && w->isVisible()) close_window(w);
      }
      main->hide();
      main.reset();
      settle(50);
    }
  }
  korvane::set_dialog_handler(nullptr);
  std::printf("manual_pictures: %d pictures written into %s\n", made, out.string().c_str());
  for (const std::string& f : failures) std::fprintf(stderr, "manual_pictures: %s\n", f.c_str());
  return failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Settings and work files of the programs stay in a folder of the tool's own.
  QTemporaryDir home;
  // An offscreen screen of 1280 x 1024 at 96 dots per inch, as a user's
  // monitor: the programs keep their windows on the screen, and the
  // platform's own screen is smaller than the main window.
  const QString screens = home.filePath("screens.json");
  if (QFile file(screens); file.open(QIODevice::WriteOnly)) {
    file.write(
        "{\"windowFrameMargins\": true, \"screens\": [{\"name\": \"monitor\", \"x\": 0, "
        "\"y\": 0, \"width\": 1280, \"height\": 1024, \"logicalDpi\": 96, "
        "\"logicalBaseDpi\": 96, \"dpr\": 1}]}");
  }
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen") {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.toLocal8Bit());
  }
  qputenv("KORVANE_WINDIR", home.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
  QApplication app(argc, argv);
  QApplication::setApplicationName("kv16");
  std::setlocale(LC_NUMERIC, "C");
  if (argc == 5 && std::string(argv[1]) == "--list") {
    ClosingDialogs dialogs;
    korvane::set_dialog_handler(&dialogs);
    const int result = list_entries(argv[2], argv[3], argv[4]);
    korvane::set_dialog_handler(nullptr);
    return result;
  }
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: manual_pictures LINE_FOLDER GUIDE_FOLDER OUT_FOLDER\n"
                 "       manual_pictures --list PROGRAM LINE_FOLDER WORK_FOLDER\n");
    return 2;
  }
  return run(argv[1], argv[2], argv[3]);
}
