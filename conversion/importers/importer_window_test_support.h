#pragma once
// What the importer window tests share: controls by name, fixtures of bytes,
// every header byte checked, and a registry of the importer windows with the
// dialog double.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <array>
#include <filesystem>
#include <string>

#include "conversion/hub/conversion_state.h"
#include "conversion/hub/window_registry.h"
#include "conversion/importers/es1225_file.h"
#include "conversion/importers/importers_windows.h"
#include "platform/dialog_double.h"
#include "shared/su_header_words.h"
#include "shared/test_support.h"

namespace conversion::testing {

namespace fs = std::filesystem;
using korvane::ScriptedDialogs;
using korvane::test_support::TempFolder;

inline QString q(const fs::path& path) {
  return QString::fromStdString(path.string());
}

// Scripts the answer to " <output> exists. Replace it ?", asked before a
// conversion writes over a file that no save dialog was told to replace.
inline void expect_replace_question(ScriptedDialogs& dialogs, const fs::path& output,
                                    korvane::Answer answer) {
  dialogs.expect_message(korvane::replace_question(q(output)), answer);
}

template <typename T>
T* child(QWidget* window, const char* name) {
  T* found = window->findChild<T*>(name);
  EXPECT_NE(found, nullptr) << name;
  return found;
}

inline void click(QWidget* window, const char* name) {
  QTest::mouseClick(child<QPushButton>(window, name), Qt::LeftButton);
}

inline QString text(QWidget* window, const char* name) {
  return child<QLineEdit>(window, name)->text();
}

inline void set_text(QWidget* window, const char* name, const QString& value) {
  child<QLineEdit>(window, name)->setText(value);
}

inline QStringList list(QWidget* window) {
  QStringList items;
  auto* box = child<QListWidget>(window, "List1");
  for (int i = 0; i < box->count(); ++i) items << box->item(i)->text();
  return items;
}

inline void put_i16(std::string& bytes, int16_t value) {
  uint8_t b[2];
  korvane::store_le_i16(b, value);
  bytes.append(reinterpret_cast<const char*>(b), 2);
}

// An ES-1225 record of `channels` channels of `ns` samples of `type`: 47
// bytes before the blocks, blocks of w x ns + 48 bytes, 2 bytes after;
// sample i of channel c is value(c, i).
template <typename Value>
inline std::string es1225_record(Es1225Samples type, int channels, int ns, Value value) {
  const size_t width = type == Es1225Samples::kShort ? 2 : 4;
  const size_t block = width * static_cast<size_t>(ns) + 48;
  std::string file(47 + block * static_cast<size_t>(channels) + 2, '\x5A');
  for (int c = 1; c <= channels; ++c)
    for (int i = 0; i < ns; ++i) {
      auto* at = reinterpret_cast<uint8_t*>(
          &file[47 + block * static_cast<size_t>(c - 1) + width * static_cast<size_t>(i)]);
      const double v = value(c, i);
      if (type == Es1225Samples::kShort) korvane::store_le_i16(at, static_cast<int16_t>(v));
      if (type == Es1225Samples::kLong) korvane::store_le_i32(at, static_cast<int32_t>(v));
      if (type == Es1225Samples::kFloat) korvane::store_le_f32(at, static_cast<float>(v));
    }
  return file;
}

// Every byte of a trace header the importers write, built word by word.
struct ExpectedHeader {
  int32_t fldr = 0, tracf = 0, cdp = 0;
  int16_t nhs = 1, duse = 0, ns = 0, dt = 0;
  int16_t year = 0, day = 0, hour = 0, minute = 0;
  int32_t sx = 0, sy = 0;
  int16_t delrt = 0, nofilf = 0, lcf = 0, hcf = 0;
};

inline void expect_header(const korvane::TraceHeader& header, const ExpectedHeader& e) {
  std::array<uint8_t, 240> bytes{};
  korvane::store_le_i32(&bytes[8], e.fldr);
  korvane::store_le_i32(&bytes[12], e.tracf);
  korvane::store_le_i32(&bytes[20], e.cdp);
  korvane::store_le_i16(&bytes[28], 1);
  korvane::store_le_i16(&bytes[30], 1);
  korvane::store_le_i16(&bytes[32], e.nhs);
  korvane::store_le_i16(&bytes[34], e.duse);
  korvane::store_le_i16(&bytes[114], e.ns);
  korvane::store_le_i16(&bytes[116], e.dt);
  korvane::store_le_i32(&bytes[72], e.sx);
  korvane::store_le_i32(&bytes[76], e.sy);
  korvane::store_le_i16(&bytes[108], e.delrt);
  korvane::store_le_i16(&bytes[144], e.nofilf);
  korvane::store_le_i16(&bytes[148], e.lcf);
  korvane::store_le_i16(&bytes[150], e.hcf);
  korvane::store_le_i16(&bytes[156], e.year);
  korvane::store_le_i16(&bytes[158], e.day);
  korvane::store_le_i16(&bytes[160], e.hour);
  korvane::store_le_i16(&bytes[162], e.minute);
  for (size_t i = 0; i < 240; ++i) ASSERT_EQ(header.bytes()[i], bytes[i]) << "header byte " << i;
}

class ImporterWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    state() = ConversionState{};
    register_importers_windows(registry);
  }
  QWidget* open(const char* name) {
    QWidget* window = registry.show(name);
    EXPECT_NE(window, nullptr);
    return window;
  }
  static void run_deferred_deletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  TempFolder temp{"importers"};
  fs::path folder = temp / "my line";  // blanks in every path
  WindowRegistry registry;
  ScriptedDialogs dialogs;

  void TearDown() override { EXPECT_EQ(dialogs.pending(), 0u) << "boxes expected but not shown"; }
};

}  // namespace conversion::testing
