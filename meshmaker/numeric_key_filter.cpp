// Filter_Key_Warn, the key filter of meshmaker's numeric boxes.
#include "meshmaker/numeric_key_filter.h"

#include <QAbstractItemView>
#include <QString>
#include <string>

#include "meshmaker/xyz_controls.h"
#include "platform/dialogs.h"
#include "platform/key_filter.h"

namespace meshmaker {
namespace {

void warn() {
  korvane::message_box(QString::fromUtf8(kRefusedKeyMessage.data(), kRefusedKeyMessage.size()),
                       korvane::Buttons::kOk, korvane::Icon::kCritical,
                       QString::fromUtf8(kProgramTitle.data(), kProgramTitle.size()));
}

}  // namespace

void Filter_Key_Warn(QWidget* box, std::string_view allowed) {
  korvane::install_key_filter(box, std::string(allowed), warn);
}

void Filter_Key_Warn_Cells(QWidget* view, std::string_view allowed) {
  korvane::install_cell_key_filter(qobject_cast<QAbstractItemView*>(view), std::string(allowed),
                                   warn);
}

}  // namespace meshmaker
