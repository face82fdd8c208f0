#pragma once
// Result of a core operation: a value or an error, with the member names of
// std::expected so that the type can be swapped for it once the compiler has it.

#include <string>
#include <utility>
#include <variant>

namespace korvane {

// What went wrong, independent of wording; the window layer turns it into the
// program's own message text.
enum class ErrorCode {
  kNotFound,         // a file or item that must exist does not
  kOpenFailed,       // the file exists but cannot be opened
  kReadFailed,       // an I/O error while reading
  kWriteFailed,      // an I/O error while writing
  kBadFormat,        // the bytes or text are not what the format says
  kTruncated,        // the file ends before a count or offset says it should
  kOutOfRange,       // a value does not fit its type or an index its table
  kInvalidArgument,  // the caller passed something unusable
  kStartFailed,      // a program could not be started
  kCancelled,        // the user or a progress callback stopped the work
};

struct Error {
  ErrorCode code;
  std::string detail;  // path, value or word concerned; may be empty
};

// Stands for std::unexpected: `return korvane::fail(ErrorCode::kNotFound, path);`
struct Failure {
  Error error;
};
inline Failure fail(ErrorCode code, std::string detail = {}) {
  return Failure{Error{code, std::move(detail)}};
}

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure.error)) {}

  bool has_value() const { return state_.index() == 0; }
  explicit operator bool() const { return has_value(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T value_or(T fallback) const { return has_value() ? std::get<0>(state_) : fallback; }

  const Error& error() const { return std::get<1>(state_); }

  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

 private:
  std::variant<T, Error> state_;
};

// For operations that return nothing but may fail.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : error_(std::move(failure.error)), failed_(true) {}

  bool has_value() const { return !failed_; }
  explicit operator bool() const { return has_value(); }
  void value() const {}
  const Error& error() const { return error_; }

 private:
  Error error_{ErrorCode::kInvalidArgument, {}};
  bool failed_ = false;
};

using Status = Result<void>;

// Short English name of an error code, for logs of command-line tools and tests.
const char* error_code_name(ErrorCode code);

}  // namespace korvane
