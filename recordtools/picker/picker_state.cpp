#include "recordtools/picker/picker_state.h"

namespace picker {

PickerState& picker_state() {
  static PickerState state;
  return state;
}

}  // namespace picker
