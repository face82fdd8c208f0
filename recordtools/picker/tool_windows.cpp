#include "recordtools/picker/tool_windows.h"
#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace picker {

namespace {

QPushButton* button(QWidget* parent, QVBoxLayout* layout, const char* name, const char* text) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setObjectName(name);
  layout->addWidget(b);
  return b;
}

QLabel* label(QWidget* parent, QVBoxLayout* layout, const char* text) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setWordWrap(true);
  layout->addWidget(l);
  return l;
}

QCheckBox* keep_box(QWidget* parent, QVBoxLayout* layout) {
  auto* c = new QCheckBox("Keep", parent);
  c->setObjectName("GardeChx");
  layout->addWidget(c);
  return c;
}

}  // namespace

ToolPanel::ToolPanel(PickerState& state, QWidget* main_window, const char* caption,
                     const ToolPanelOptions& options)
    : QWidget(main_window, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      state_(state),
      main_window_(main_window),
      keeps_undo_(options.keeps_undo),
      disables_scroll_(options.disables_scroll),
      display_cursor_(options.display_cursor) {
  setWindowTitle(QString::fromUtf8(caption));
  setFixedWidth(150);
}

void ToolPanel::set_main_enabled(bool on) {
  if (!main_window_) return;
  for (const char* name : {"Grpoutil", "Grptrace"}) {
    if (auto* group = main_window_->findChild<QGroupBox*>(name)) group->setEnabled(on);
  }
  for (const char* name :
       {"menuFile", "menuOptions", "menuTools", "menuReflexion", "menuRefraction"}) {
    if (auto* menu = main_window_->findChild<QMenu*>(name)) menu->setEnabled(on);
  }
  if (disables_scroll_) {
    if (auto* scroll = main_window_->findChild<QScrollBar*>("ScrollImg")) scroll->setEnabled(on);
  }
  // The display's cross returns whenever the panel goes, however it goes.
  if (auto* display = main_window_->findChild<QWidget*>("Image")) {
    display->setCursor(on ? Qt::CrossCursor : display_cursor_);
  }
}

void ToolPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (main_window_) korvane::place_window_at(this, main_window_->mapToGlobal(QPoint(0, 30)));
  set_main_enabled(false);
  if (keeps_undo_ && state_.film) state_.undo = take_undo_copy(*state_.film);
}

void ToolPanel::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  set_main_enabled(true);
  if (keeps_undo_) state_.undo.reset();
}

void ToolPanel::undo() {
  if (state_.film && state_.undo) {
    restore_undo_copy(*state_.film, *state_.undo);
    state_.film->unchanged = state_.undo->unchanged;
  }
}

void ToolPanel::mark_edited() {
  if (state_.film) state_.film->unchanged = false;
}

// --- Kill ------------------------------------------------------------------

TKillBox::TKillBox(PickerState& state, QWidget* main_window)
    : ToolPanel(state, main_window, "Kill Trace",
                {.keeps_undo = true, .disables_scroll = false, .display_cursor = Qt::ArrowCursor}) {
  setObjectName("TKillBox");
  auto* layout = new QVBoxLayout(this);
  label(this, layout, "Clic on Header to select Traces");
  connect(button(this, layout, "Kill", "KILL"), &QPushButton::clicked, this, &TKillBox::KillClick);
  connect(button(this, layout, "OKBtn", "&OK"), &QPushButton::clicked, this, &TKillBox::OKBtnClick);
  connect(button(this, layout, "UndoBtn", "&Undo"), &QPushButton::clicked, this,
          &TKillBox::UndoBtnClick);
}

void TKillBox::showEvent(QShowEvent* event) {
  ToolPanel::showEvent(event);
  state_.selection_mode = true;
  emit changed();
}

void TKillBox::hideEvent(QHideEvent* event) {
  ToolPanel::hideEvent(event);
  state_.selection_mode = false;
  emit changed();
}

void TKillBox::KillClick() {
  if (!state_.film) return;
  kill_traces(*state_.film, state_.marks);
  mark_edited();
  emit changed();
}

void TKillBox::OKBtnClick() {
  mark_edited();
  hide();
}

void TKillBox::UndoBtnClick() {
  undo();
  hide();
  emit changed();
}

// --- Invert ----------------------------------------------------------------

TInverseBox::TInverseBox(PickerState& state, QWidget* main_window)
    : ToolPanel(
          state, main_window, "Inverser",
          {.keeps_undo = false, .disables_scroll = false, .display_cursor = Qt::ArrowCursor}) {
  setObjectName("TInverseBox");
  auto* layout = new QVBoxLayout(this);
  label(this, layout, "Clic on Header to select Traces");
  connect(button(this, layout, "Inverse", "INVERT"), &QPushButton::clicked, this,
          &TInverseBox::InverseClick);
  connect(button(this, layout, "OKBtn", "&OK"), &QPushButton::clicked, this,
          &TInverseBox::OKBtnClick);
}

void TInverseBox::showEvent(QShowEvent* event) {
  ToolPanel::showEvent(event);
  state_.selection_mode = true;
  emit changed();
}

void TInverseBox::hideEvent(QHideEvent* event) {
  ToolPanel::hideEvent(event);
  state_.selection_mode = false;
  emit changed();
}

void TInverseBox::InverseClick() {
  if (!state_.film) return;
  invert_traces(*state_.film, state_.marks);
  mark_edited();
  emit changed();
}

void TInverseBox::OKBtnClick() {
  hide();
}

// --- Mute window -----------------------------------------------------------

TMuteYBox::TMuteYBox(PickerState& state, QWidget* main_window)
    : ToolPanel(
          state, main_window, "Mute Y",
          {.keeps_undo = true, .disables_scroll = true, .display_cursor = Qt::SizeVerCursor}) {
  setObjectName("TMuteYBox");
  auto* layout = new QVBoxLayout(this);
  label(this, layout, "Select Window");
  GardeChx = keep_box(this, layout);
  connect(button(this, layout, "MuteY", "MUTE"), &QPushButton::clicked, this,
          &TMuteYBox::MuteYClick);
  connect(button(this, layout, "OKBtn", "&OK"), &QPushButton::clicked, this,
          &TMuteYBox::OKBtnClick);
  connect(button(this, layout, "UndoBtn", "&Undo"), &QPushButton::clicked, this,
          &TMuteYBox::UndoBtnClick);
}

void TMuteYBox::MuteYClick() {
  // Nothing before a window has been drawn.
  if (!state_.film || state_.mute_window.x < 0) return;
  const MuteWindowMark& mark = state_.mute_window;
  const MuteWindow window{.trace = trace_at_x(state_.view, mark.x), .y1 = mark.y1, .y2 = mark.y2};
  mute_window(*state_.film, state_.view, window, GardeChx->isChecked());
  mark_edited();
  emit changed();
}

void TMuteYBox::OKBtnClick() {
  state_.mute_window = {};
  mark_edited();
  hide();
  emit changed();
}

void TMuteYBox::UndoBtnClick() {
  state_.mute_window = {};
  undo();
  hide();
  emit changed();
}

// --- Mute polygon ----------------------------------------------------------

TMutePBox::TMutePBox(PickerState& state, QWidget* main_window)
    : ToolPanel(state, main_window, "Mute Poly",
                {.keeps_undo = true, .disables_scroll = true, .display_cursor = Qt::CrossCursor}) {
  setObjectName("TMutePBox");
  auto* layout = new QVBoxLayout(this);
  connect(button(this, layout, "PolyClose", "CLOSE"), &QPushButton::clicked, this,
          &TMutePBox::PolyCloseClick);
  connect(button(this, layout, "MutePoly", "MUTE"), &QPushButton::clicked, this,
          &TMutePBox::MutePolyClick);
  GardeChx = keep_box(this, layout);
  auto* row = new QHBoxLayout;
  auto* small = new QPushButton(this);
  small->setObjectName("MPolAffiche");
  small->setFixedSize(14, 14);
  row->addWidget(small);
  MPolAfficheTxt = new QLabel("Show Old Polygon", this);
  MPolAfficheTxt->setObjectName("MPolAfficheTxt");
  row->addWidget(MPolAfficheTxt);
  layout->addLayout(row);
  connect(small, &QPushButton::clicked, this, &TMutePBox::MPolAfficheClick);
  connect(button(this, layout, "OKBtn", "&OK"), &QPushButton::clicked, this,
          &TMutePBox::OKBtnClick);
  connect(button(this, layout, "UndoBtn", "&Undo"), &QPushButton::clicked, this,
          &TMutePBox::UndoBtnClick);
  show_old_polygon_label();
}

void TMutePBox::show_old_polygon_label() {
  MPolAfficheTxt->setStyleSheet(state_.polygon.closed ? "color: black" : "color: grey");
}

void TMutePBox::showEvent(QShowEvent* event) {
  ToolPanel::showEvent(event);
  show_old_polygon_label();
}

void TMutePBox::hideEvent(QHideEvent* event) {
  ToolPanel::hideEvent(event);
  // A polygon still open when the window closes is dropped from the screen.
  if (state_.polygon.open) {
    state_.polygon.open = false;
    state_.polygon.points.clear();
  }
  state_.polygon.shown = false;
  emit changed();
}

void TMutePBox::PolyCloseClick() {
  if (close_polygon(state_.polygon, state_.view.column_width, state_.view.range)) {
    show_old_polygon_label();
    emit changed();
  }
}

void TMutePBox::MutePolyClick() {
  if (!state_.film || !state_.polygon.closed || !state_.polygon.shown) return;
  mute_polygon(*state_.film, state_.view, state_.polygon.crossings, GardeChx->isChecked());
  mark_edited();
  emit changed();
}

void TMutePBox::MPolAfficheClick() {
  if (!state_.polygon.closed || state_.polygon.open) return;
  state_.polygon.shown = !state_.polygon.shown;
  emit changed();
}

void TMutePBox::OKBtnClick() {
  mark_edited();
  hide();
}

void TMutePBox::UndoBtnClick() {
  undo();
  hide();
}

}  // namespace picker
