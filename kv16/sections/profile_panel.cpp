#include "kv16/sections/profile_panel.h"

#include "kv16/project/page_controls.h"
#include "platform/canvas_widget.h"

namespace kv16 {

namespace {

constexpr DesignTwips kProfile{.left = 300, .top = 6300, .width = 9000, .height = 2000};

}  // namespace

ProfilePanel::ProfilePanel(QWidget* page) : QObject(page) {
  Profile_ = place_picture(page, "Profile", kProfile);
  Profile_->set_redraw([this] { Dessine_profile(); });
}

void ProfilePanel::Dessine_profile() {
  Profile_->canvas().cls();
  Profile_->update();
}

}  // namespace kv16
