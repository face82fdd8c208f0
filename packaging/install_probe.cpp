// A probe preloaded (LD_PRELOAD) into an installed program by the install
// test: once the program's event loop runs it carries out the actions named
// by $KORVANE_PROBE_ACTIONS_<program>, writes what the program shows into
// $KORVANE_PROBE_OUT/<program>-<pid>.txt and ends the program.
//
// Actions, separated by ";", each after the last one's events are handled:
//   click:TEXT    the shown push button whose text (without "&") is TEXT
//   trigger:NAME  the action whose object name or text is NAME
//   answer:TEXT   the button TEXT of the modal box or dialog on top
//   tab:INDEX     the first shown tab control goes to page INDEX
//   wait:MS       lets the program run MS milliseconds
// The report has one line a shown window ("window<TAB>class<TAB>title"), a
// shown message box ("box<TAB>text") and a shown text box holding text
// ("text<TAB>object name<TAB>its first line"), written once before the
// actions and once after them ("--- after" between).
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Time the program gets to show its first window, and between two actions.
constexpr int kStartMs = 1500;
constexpr int kStepMs = 700;

QString program_name() {
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', -1);
}

QString first_line(const QString& text) {
  return text.section(u'\n', 0, 0).trimmed().left(120);
}

bool shown(const QWidget* widget) {
  return widget->isVisible() && widget->window()->isVisible();
}

// The shown windows, boxes and texts, one line each, sorted: the order of the
// top-level windows is not the order they were shown in.
void report(QTextStream& out) {
  QStringList lines;
  auto add_texts = [&lines](const auto& edits) {
    for (const auto* edit : edits) {
      if (shown(edit) && !edit->toPlainText().trimmed().isEmpty()) {
        lines << u"text\t"_s + edit->objectName() + u'\t' + first_line(edit->toPlainText());
      }
    }
  };
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    if (auto* box = qobject_cast<QMessageBox*>(top)) {
      lines << u"box\t"_s + first_line(box->text());
      continue;
    }
    lines << u"window\t"_s + QString::fromLatin1(top->metaObject()->className()) + u'\t' +
                 top->windowTitle();
    add_texts(top->findChildren<QTextEdit*>());
    add_texts(top->findChildren<QPlainTextEdit*>());
  }
  lines.sort();
  for (const QString& line : lines) out << line << '\n';
  out.flush();
}

QString without_mnemonic(QString text) {
  return text.remove(u'&');
}

bool click(const QString& text) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    for (QAbstractButton* button : top->findChildren<QAbstractButton*>()) {
      if (shown(button) && button->isEnabled() && without_mnemonic(button->text()) == text) {
        button->click();
        return true;
      }
    }
  }
  return false;
}

bool trigger(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    for (QAction* action : top->findChildren<QAction*>()) {
      if (action->isEnabled() &&
          (action->objectName() == name || without_mnemonic(action->text()) == name)) {
        action->trigger();
        return true;
      }
    }
  }
  return false;
}

bool answer(const QString& text) {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr) return false;
  for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
    if (shown(button) && button->isEnabled() && without_mnemonic(button->text()) == text) {
      button->click();
      return true;
    }
  }
  return false;
}

bool go_to_tab(int index) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    for (QTabWidget* tabs : top->findChildren<QTabWidget*>()) {
      if (shown(tabs) && index >= 0 && index < tabs->count()) {
        tabs->setCurrentIndex(index);
        return true;
      }
    }
  }
  return false;
}

struct Probe {
  QStringList actions;
  std::unique_ptr<QFile> file;
  QTextStream out;
};

// Carries out the action `next` of the probe, then schedules the one after
// it; after the last one reports and ends the process at once, so that no
// question on closing is asked.
void step(Probe* probe, qsizetype next) {
  if (next >= probe->actions.size()) {
    probe->out << "--- after\n";
    report(probe->out);
    probe->file->close();
    ::_exit(0);
  }
  const QString action = probe->actions[next].trimmed();
  const QString kind = action.section(u':', 0, 0);
  const QString value = action.section(u':', 1);
  // The next action is due before this one runs: an action that opens a
  // modal box or dialog runs its event loop, in which the timer fires.
  const int delay = kind == QLatin1String("wait") ? value.toInt() : kStepMs;
  QTimer::singleShot(delay, [probe, next] { step(probe, next + 1); });
  probe->out << "action\t" << action << '\n';
  probe->out.flush();
  bool done = true;
  if (kind == QLatin1String("click")) {
    done = click(value);
  } else if (kind == QLatin1String("trigger")) {
    done = trigger(value);
  } else if (kind == QLatin1String("answer")) {
    done = answer(value);
  } else if (kind == QLatin1String("tab")) {
    done = go_to_tab(value.toInt());
  } else if (kind != QLatin1String("wait")) {
    done = false;
  }
  if (!done) probe->out << "failed\t" << action << '\n';
  probe->out.flush();
}

void start_probe() {
  const QByteArray folder = qgetenv("KORVANE_PROBE_OUT");
  if (folder.isEmpty()) return;
  const QString name = program_name();
  auto* probe = new Probe;
  const QByteArray actions = qgetenv(("KORVANE_PROBE_ACTIONS_" + name).toLocal8Bit().constData());
  probe->actions = QString::fromLocal8Bit(actions).split(u';', Qt::SkipEmptyParts);
  probe->file = std::make_unique<QFile>(QString::fromLocal8Bit(folder) + u'/' + name + u'-' +
                                        QString::number(QCoreApplication::applicationPid()) +
                                        QStringLiteral(".txt"));
  if (!probe->file->open(QIODevice::WriteOnly | QIODevice::Text)) ::_exit(3);
  probe->out.setDevice(probe->file.get());
  QTimer::singleShot(kStartMs, [probe] {
    probe->out << "program\t" << QCoreApplication::applicationFilePath() << '\n';
    report(probe->out);
    probe->out << "--- actions\n";
    step(probe, 0);
  });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(start_probe)
