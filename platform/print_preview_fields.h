#pragma once
// What the Parameters windows of sheetout and traceout share around their
// print preview: the zoom lists and the preview settings' click rules, the
// upper-margin field, and the handlers of the preview's events; and what
// every print program shares around its picture files. Each window calls
// these from its own slots.

#include <QString>
#include <cstdint>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace korvane {

class PageDocument;
class PrintPreview;

// Fills cmbPercent ("25%" ... "400%") and cmbZoomMode ("Percentage",
// "Thumbnail", "TwoPages", "WholePage", "PageWidth", "Stretch").
void fill_zoom_lists(QComboBox& percent, QComboBox& zoom_mode);

// chkPhysicalPage: each click flips the preview's setting, whatever the box shows.
void physical_page_click(PrintPreview& vp);
// chkShowGuides: guides shown while the box is checked.
void show_guides_click(PrintPreview& vp, const QCheckBox& show_guides);
// cmbPercent: the leading number of the selected item ("150%" -> 150).
void percent_click(PrintPreview& vp, const QComboBox& percent);
// cmbZoomMode: "Percentage" re-applies cmbPercent and enables it; the other
// modes disable cmbPercent and apply their index.
void zoom_mode_click(PrintPreview& vp, QComboBox& percent, const QComboBox& zoom_mode);

// Text9 (upper margin, mm): the top margin becomes the value (field_number,
// so "1 2" is 1) x 56.7 twips,
// then the text becomes the value rounded to a whole number (halves to even),
// which, connected to the field's textChanged, runs the rule again. A value
// that does not round into 16 bits leaves the text as typed.
void upper_margin_change(PrintPreview& vp, QLineEdit& upper_margin);

// The message of the preview's error event.
QString preview_error_text(int code);

// The preview's idle event: lets pending events other than user input run.
// A call made while one is running returns at once.
void preview_idle();

// The per-cell event of table drawing: row 0 or less bold, the rows below regular.
void table_cell_bold(PageDocument& document, int32_t row);

// The picture files of the print programs (sheetout, traceout, crossview).
// "Error nb  <number>  <description> happens": their failure text, the
// number with a blank before it unless it is negative.
QString error_nb_text(int number, const QString& description);
// Asks for the picture's file name: "Enter the file name" (title "WMF file
// option") with `proposed` filled in, then, for a name that exists,
// "<name> alreday exists, replace this file ?" (Yes/No under `title`). The
// name to write; nullopt when cancelled, left blank or not to be replaced.
std::optional<QString> ask_picture_file(const QString& proposed, const QString& title);
// "<name><size> Kb has been recorded", the size in whole kilobytes of 1000
// bytes, as the programs report a written picture.
QString recorded_text(const QString& name, std::uintmax_t bytes);

}  // namespace korvane
