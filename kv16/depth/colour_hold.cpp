#include "kv16/depth/colour_hold.h"

namespace kv16 {

bool& Color_Choice_Saved() {
  static bool saved = false;
  return saved;
}

bool Hold_Colour_By_Velocity(Settings& settings) {
  if (!settings.Color_By_Velocity) return false;
  Color_Choice_Saved() = true;
  settings.Color_By_Velocity = false;
  return true;
}

void Release_Colour_By_Velocity(Settings& settings) {
  if (!Color_Choice_Saved()) return;
  Color_Choice_Saved() = false;
  settings.Color_By_Velocity = true;
}

}  // namespace kv16
