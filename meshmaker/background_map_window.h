#pragma once
// The `ScanMap` window ("BMP/JPG Map background", class ScanMapWindow): the
// background picture of the XY map and the map coordinates of its edges, kept
// in the scan map file beside the picture. Shown without waiting; "OK" hides
// it; its close box discards it (the XYZ window makes a new one, with empty
// boxes, at its next use).

#include <QImage>
#include <QString>
#include <QWidget>

#include "meshmaker/chart_data.h"
#include "platform/dialogs.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace meshmaker {

class ScanMapWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit ScanMapWindow(QWidget* parent = nullptr);

  // What the map reads at every drawing: the corner boxes (leading numbers,
  // empty 0) and the picture path of Text1.
  MapCorners corners() const;
  QString picture_path() const;
  // The picture chosen, or a null image when none could be loaded.
  const QImage& picture() const { return picture_; }

 public slots:
  void Command1_Click();
  void Command2_Click();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLineEdit* Text2 = nullptr;  // Y Min
  QLineEdit* Text3 = nullptr;  // Y Max
  QLineEdit* Text4 = nullptr;  // X Min
  QLineEdit* Text5 = nullptr;  // X Max
  QLabel* Image1 = nullptr;
  QImage picture_;
  // The picture's scan map file once its corners are shown in the boxes: "OK"
  // writes it back unasked, while a file of that name that was not read
  // (damaged, or made by someone else) is asked about.
  korvane::ReplaceConsent shown_scan_;
};

}  // namespace meshmaker
