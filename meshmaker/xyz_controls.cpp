#include "meshmaker/xyz_controls.h"

#include <cmath>

namespace meshmaker {

ComboList factor_list() {
  return {.items = {"1", "10", "100", "1000", "10000"}, .selected = 1};
}
ComboList spacing_list() {
  return {.items = {"1", "2", "5", "10", "20", "25"}, .selected = 2};
}
ComboList percent_list() {
  return {.items = {" 1%", " 2%", " 5%", "10%", "20%", "30%", "50%", "75%", "100%"}, .selected = 4};
}
ComboList columns_list() {
  return {.items = {"4", "5", "6", "7", "8", "9", "10"}, .selected = 0};
}

RoleBoxes change_Nb_Col(double count) {
  if (!(count > 4)) return {};
  RoleBoxes boxes{.shown = true};
  if (count == std::floor(count) && count <= 10) boxes.refill_count = static_cast<int32_t>(count);
  return boxes;
}

}  // namespace meshmaker
