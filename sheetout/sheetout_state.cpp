#include "sheetout/sheetout_state.h"

namespace sheetout {

SheetoutState::SheetoutState() {
  for (std::size_t i = 0; i < kDefaultTravelTimeColours.size(); ++i)
    TT_Color[i + 1] = kDefaultTravelTimeColours[i];
}

SheetoutState& state() {
  static SheetoutState instance;
  return instance;
}

}  // namespace sheetout
