#include "shared/result.h"

namespace korvane {

const char* error_code_name(ErrorCode code) {
  switch (code) {
    case ErrorCode::kNotFound: return "not found";
    case ErrorCode::kOpenFailed: return "cannot open";
    case ErrorCode::kReadFailed: return "read error";
    case ErrorCode::kWriteFailed: return "write error";
    case ErrorCode::kBadFormat: return "bad format";
    case ErrorCode::kTruncated: return "truncated";
    case ErrorCode::kOutOfRange: return "out of range";
    case ErrorCode::kInvalidArgument: return "invalid argument";
    case ErrorCode::kStartFailed: return "cannot start";
    case ErrorCode::kCancelled: return "cancelled";
  }
  return "error";
}

}  // namespace korvane
