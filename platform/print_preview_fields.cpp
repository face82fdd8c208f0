#include "platform/print_preview_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>

#include "platform/dialogs.h"
#include "platform/print_preview.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"
#include "shared/page_document.h"

namespace korvane {

void fill_zoom_lists(QComboBox& percent, QComboBox& zoom_mode) {
  percent.clear();
  for (const char* item : {"25%", "50%", "75%", "100%", "150%", "200%", "400%"})
    percent.addItem(QString::fromLatin1(item));
  zoom_mode.clear();
  for (const char* item :
       {"Percentage", "Thumbnail", "TwoPages", "WholePage", "PageWidth", "Stretch"})
    zoom_mode.addItem(QString::fromLatin1(item));
}

void physical_page_click(PrintPreview& vp) {
  vp.set_physical_page(!vp.physical_page());
}

void show_guides_click(PrintPreview& vp, const QCheckBox& show_guides) {
  vp.set_guides(show_guides.checkState() != Qt::Unchecked);
}

void percent_click(PrintPreview& vp, const QComboBox& percent) {
  vp.set_zoom_percent(leading_number(percent.currentText().toStdString()));
}

void zoom_mode_click(PrintPreview& vp, QComboBox& percent, const QComboBox& zoom_mode) {
  const int index = zoom_mode.currentIndex();
  if (index == 0) {
    percent_click(vp, percent);
    percent.setEnabled(true);
  } else if (index >= 1 && index <= 5) {
    percent.setEnabled(false);
    vp.set_zoom_mode(static_cast<PreviewZoom>(index));
  }
}

void upper_margin_change(PrintPreview& vp, QLineEdit& upper_margin) {
  const double value = field_number(upper_margin.text().toStdString());
  vp.set_top_margin(value * kTwipsPerMillimetre);
  const std::optional<int16_t> whole = to_int16(value);
  if (!whole) return;
  const QString text = QString::number(*whole);
  if (text != upper_margin.text()) upper_margin.setText(text);
}

QString preview_error_text(int code) {
  return QStringLiteral("The VSPrinter control raised the Error event with the ") +
         QString::number(code) + QStringLiteral(" code.");
}

void preview_idle() {
  static bool running = false;
  if (running) return;
  running = true;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  running = false;
}

void table_cell_bold(PageDocument& document, int32_t row) {
  if (row > 0 && document.font().bold) {
    document.set_font_bold(false);
  } else if (row <= 0 && !document.font().bold) {
    document.set_font_bold(true);
  }
}

QString error_nb_text(int number, const QString& description) {
  // number_text writes the number as Str does: a blank before it unless it
  // is negative.
  return QStringLiteral("Error nb ") + QString::fromStdString(number_text(number)) +
         QStringLiteral("  ") + description + QStringLiteral(" happens");
}

std::optional<QString> ask_picture_file(const QString& proposed, const QString& title) {
  const std::optional<QString> answer =
      input_box(QStringLiteral("Enter the file name"), QStringLiteral("WMF file option"), proposed);
  if (!answer || answer->trimmed().isEmpty()) return std::nullopt;
  if (file_exists(answer->toStdString()) &&
      message_box(*answer + QStringLiteral(" alreday exists, replace this file ?"), Buttons::kYesNo,
                  Icon::kQuestion, title) != Answer::kYes) {
    return std::nullopt;
  }
  return answer;
}

QString recorded_text(const QString& name, std::uintmax_t bytes) {
  return name + QString::fromStdString(number_text(nearest(static_cast<double>(bytes) / 1000))) +
         QStringLiteral(" Kb has been recorded");
}

}  // namespace korvane
