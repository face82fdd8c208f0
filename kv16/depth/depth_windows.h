#pragma once
// The depth windows of kv16 as the main window opens them: the delay-time
// window, the ABC depth window and the results window (each built once and
// loaded again at every opening), the GRM analysis and GRM depth windows
// (made afresh and shown modally), the phantoming window (built once, shown
// modeless), the depth section drawn on the "Seismic Profile" page and the
// delay overlay on the travel-time chart. The frame gives what the windows
// borrow of it at construction and connects its entries and toolbar keys to
// the methods here, which check first that the times a window needs are
// there.

#include <QObject>
#include <QRect>
#include <QString>

#include <functional>
#include <string>
#include <string_view>

#include "kv16/depth/abc_depth_window.h"
#include "kv16/depth/delay_time_window.h"
#include "kv16/depth/depth_section_drawing.h"
#include "kv16/depth/grm_chart_hooks.h"

class QWidget;

namespace kv16 {

class FantomWindow;
class ResultsWindow;

struct DepthWindowsHooks {
  // The delay-time window's part of the frame; its way to the ABC depth
  // window is this class's own.
  DelayFrameHooks delay;
  AbcFrameHooks abc;
  // The travel-time chart, for the GRM analysis and the phantoming window.
  DepthChartHooks chart;
  // The "Seismic Profile" page's pictures, for the depth section.
  SectionPictures section;
  // The frame's guarded write of the project file (phantoming).
  std::function<bool()> write_project;
  // The date text the results window prints.
  std::function<std::string()> date_text;
  // Clears the travel-time chart (leaving a depth section drawn on it).
  std::function<void()> clear_chart;
  std::function<void(int)> show_tab;
  std::function<void(Qt::CursorShape)> set_chart_cursor;
  std::function<void(Qt::CursorShape)> set_main_cursor;
  std::function<QRect()> main_geometry;
};

class DepthWindows : public QObject {
  Q_OBJECT

 public:
  // The windows are the children of `frame`.
  DepthWindows(DepthWindowsHooks hooks, QWidget* frame);

  // Built on first use; existing_...: null until then.
  DelayWindow* delay_window();
  AbcGridWindow* abc_grid_window();
  ResultsWindow* results_window();
  FantomWindow* existing_fantom_window() const { return FantomF_; }

  // The chart's "Fantom" calls: the clicked value into the phantoming
  // window, the window raised; false (nothing done) while it is not open.
  bool write_fantom_field(std::string_view control, std::string_view text);
  bool show_fantom_window();

 public slots:
  // "De&lay Times det." and the toolbar's "smallcap": mode "DELAY", the
  // travel-time tab and the delay-time window.
  void DTDetName_Click();
  // The ABC depth window, loaded afresh.
  void open_abc_grid_window();
  // "Print computation", and the quick interpretation's "Save Grid": the
  // results window, loaded afresh.
  void show_results_window();
  // The depth section for the current mode on the "Seismic Profile" page.
  void draw_seismic_profile();
  // The same for a new size of the main window: the elevations asked at the
  // last drawing of the project are taken again.
  void redraw_seismic_profile();
  // The Screen Display entries and the toolbar's "drawing": `mode`
  // ("Profil", "Profil2", "Profil3", "Profil4"), then the section.
  void Screen_Display(const std::string& mode);
  // The GRM analysis window, modal, then the GRM depth window when its
  // "Depth computation" asked for it.
  void show_grm_analysis();
  // "Phantom Trace" and the toolbar's "fantom": mode "Fantom" and the
  // phantoming window, modeless.
  void PhantomName_Click();
  // "Depth Calculation": the ABC depth window once some receiver has a
  // delay time, else the message that they must be determined first.
  void DepthName_Click();
  // "Generalized Reciprocal Method": the GRM analysis once the total time
  // and the GRM times are there, else the message that asks for them.
  void GRM_mnu_Click();
  // The toolbar's "GRM": asks for the total time while it is 0 (an answer of
  // 0 or less ends it), then the travel-time tab and the GRM analysis.
  void toolbar_grm();
  // "Display Delay": marks the delay and intercept times over the chart as
  // it is (depth_entries.h).
  void MnuDisplayelay_Click();

 private:
  DepthWindowsHooks hooks_;
  QWidget* frame_;
  DelayWindow* DelayF_ = nullptr;
  AbcGridWindow* ABCGridF_ = nullptr;
  ResultsWindow* resu_ = nullptr;
  FantomWindow* FantomF_ = nullptr;
};

}  // namespace kv16
