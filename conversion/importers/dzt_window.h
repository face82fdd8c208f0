#pragma once
// The `DZT2` window ("GSSI DZT file conversion", class Dzt2Window): the two
// steps of a GSSI DZT radar import, the export of the radar file as a table
// with the vendor's module, then the table importer.

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace conversion {

class Dzt2Window : public QWidget {
  Q_OBJECT

 public:
  // `show_table_importer` opens the ASCII table importer (step 2).
  explicit Dzt2Window(std::function<void()> show_table_importer, QWidget* parent = nullptr);

 public slots:
  void Command3_Click();
  void Command1_Click();

 private:
  std::function<void()> show_table_importer_;
  QPushButton* Command3 = nullptr;
  QLabel* Picture1 = nullptr;
  QPushButton* Command1 = nullptr;
};

}  // namespace conversion
