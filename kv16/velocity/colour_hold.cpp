#include "kv16/velocity/colour_hold.h"

#include "kv16/project/program_state.h"

namespace kv16 {

bool Hold_Colour_By_Velocity(Settings& settings) {
  if (!settings.Color_By_Velocity) return false;
  interpretation_state().Color_Choice_Saved = true;
  settings.Color_By_Velocity = false;
  return true;
}

void Release_Colour_By_Velocity(Settings& settings) {
  bool& saved = interpretation_state().Color_Choice_Saved;
  if (!saved) return;
  saved = false;
  settings.Color_By_Velocity = true;
}

}  // namespace kv16
