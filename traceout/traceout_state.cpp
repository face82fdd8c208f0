#include "traceout/traceout_state.h"

namespace traceout {

TraceoutState& state() {
  static TraceoutState instance;
  return instance;
}

}  // namespace traceout
