#pragma once
// The "Travel Time" page of kv16's main window: the travel-time chart
// `Dromo` with its scale strips `EchelleX` and `EchelleY`, the scroll bars,
// the readout `Text1`, the shot strip `Grille_Shot`, `Check11` and the
// automatic-picking button. The chart is drawn from kv16's program-wide
// state (program_state.h); the page tells the frame, through its signals,
// when the chart needs drawing again or a window is asked for.

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "kv16/traveltime/chart_clicks.h"
#include "kv16/traveltime/chart_clients.h"
#include "kv16/traveltime/pick_edit.h"
#include "kv16/traveltime/zoom_factors.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTableWidget;

namespace korvane {
class Canvas;
class CanvasWidget;
}  // namespace korvane

namespace kv16 {

class TravelTimePage : public QWidget {
  Q_OBJECT

 public:
  explicit TravelTimePage(QWidget* parent = nullptr);

  // Draws the project's travel times on the chart and its scale strips and
  // refills `buildgrid`, the pick grid, after the curves (its signals quiet).
  void draw_travel_times(QTableWidget* buildgrid);
  // The chart's canvas, for the windows and menus that draw over it.
  korvane::Canvas& chart();
  // Shows what was drawn on the chart.
  void update_chart();
  void clear_chart();
  void set_chart_cursor(Qt::CursorShape shape);
  void clear_chart_tip();
  void set_chart_font(std::string_view name);
  // The end of a zoom: the horizontal scroll bar has nothing to scroll.
  void end_zoom();
  // The scroll bars after new enlargement factors (values at 0) and the
  // visible-range text Text2 with the distance bar (travel_time_page_zoom.cpp).
  void set_zoom_scrolls(const ZoomScrolls& scrolls);

  // "Start Automatic picking".
  void Command5_Click();

  // --- View commands ------------------------------------------------------
  // "Display all shot": hides the shot strip and shows every shot, or shows
  // the strip with one 500-twip column a shot (no wider than the tab less
  // 3000 twips); then the chart is drawn again in mode "DROMO".
  void Check11_Click();
  // A press on a shot's cell of the strip toggles its mark (red: hidden);
  // the release draws the chart again in mode "DROMO".
  void Grille_Shot_MouseDown(int column);
  void Grille_Shot_MouseUp();
  // The scroll bars pan the chart while it is enlarged; without an
  // enlargement they go back to 0. `Text2` shows the visible distance window.
  void HScroll1_Change();
  void HScroll1_Scroll(int value);
  void VScroll1_Change();
  // "Clear Screen": erases the chart; nothing is drawn again.
  void Clear_Screen();
  // The delay time of every receiver over the chart as it is; false, after
  // "No delay available !!!", when no receiver has one.
  bool Draw_Delays();
  // "Save screen as BMP": asks for the file, and writes the chart as it shows
  // (its transient and exclusive-or drawing included) as a bitmap.
  void Save_Screen_As_Bmp();

  // The windows the chart's mouse and keys fill; not owned, null: none.
  void set_chart_clients(ChartClients* clients) { clients_ = clients; }
  // The chart's mouse move and key down (positions in chart units, keys as
  // Qt::Key values).
  void Dromo_MouseMove(double x, double y);
  void Dromo_KeyDown(int key, Qt::KeyboardModifiers modifiers);
  // The chart's press and release: what they write goes to the windows of
  // ChartClients by the interaction mode.
  void Dromo_MouseDown(Qt::MouseButton button, double x, double y);
  void Dromo_MouseUp(Qt::MouseButton button, double x, double y);
  // The second press of a double click: selects the pick under the cursor.
  void Dromo_DblClick();
  // The segment fit of the depth window's velocity release; none: no
  // velocity is written.
  void set_segment_fit(SegmentFit fit) { segment_fit_ = std::move(fit); }
  // The quick interpretation's tables computed again after a layer limit
  // was dropped on the chart; none: nothing is recomputed.
  void set_quick_segment_velocities(std::function<void()> recompute) {
    quick_segment_velocities_ = std::move(recompute);
  }

 signals:
  // A picture of the page was resized: the chart is drawn again when the
  // display shows travel times.
  void redraw_needed();
  // The chart's frame and curves were drawn again.
  void chart_drawn();
  // The automatic-picking button was pressed.
  void automatic_picking_requested();
  // A view command changed what the chart shows: it is drawn again (with
  // the pick grid) whatever the mode.
  void chart_redraw_requested();
  // A pick was moved or deleted on the chart (pick table written, and the
  // SU file's word where the record holds the pick's trace): the project is
  // to be saved and the views drawn again.
  void pick_edited();

 private:
  korvane::CanvasWidget* Dromo_ = nullptr;
  korvane::CanvasWidget* EchelleY_ = nullptr;
  korvane::CanvasWidget* EchelleX_ = nullptr;
  // The read-out line beside the chart, kept under the right end of Text1.
  korvane::CanvasWidget* Picture12_ = nullptr;
  QScrollBar* VScroll1_ = nullptr;
  QScrollBar* HScroll1_ = nullptr;
  QLineEdit* Text1_ = nullptr;
  QTableWidget* Grille_Shot_ = nullptr;
  // The visible distance window of an enlarged chart, under the distance strip.
  QLineEdit* Text2_ = nullptr;
  QCheckBox* Check11_ = nullptr;
  QPushButton* Command5_ = nullptr;
  ChartClients no_clients_;
  ChartClients* clients_ = nullptr;
  SegmentFit segment_fit_;
  std::function<void()> quick_segment_velocities_;
  // The record, and why, that a pick edit last told could not take its
  // word: further edits for the same reason say nothing until a word is
  // written again.
  std::optional<std::pair<std::string, PickWordWrite>> word_skip_told_;

  ChartClients& clients() { return clients_ != nullptr ? *clients_ : no_clients_; }
  void print_readout(const std::string& text);
  ChartClickInputs click_inputs(Qt::MouseButton button, double x, double y);
  void apply_click(const ChartClickOutcome& out);
  void edit_selected_pick(double x, double y);
  // The view commands' redraw: the chart again, then mode "DROMO".
  void redraw_and_reset_mode();
  // Without an enlargement the chart shows the whole line from 0.
  void pan_back_without_zoom();
  int tab_width_twips() const;
  // Mode "quick": the layer limits picked up, shown and dropped
  // (travel_time_page_quick.cpp).
  void quick_press(double x);
  void quick_move(double x);
  void quick_release(double x);
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kv16
