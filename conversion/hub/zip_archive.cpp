#include "conversion/hub/zip_archive.h"

#include <zip.h>

#include <string>

#include "shared/file_tests.h"

namespace conversion {
namespace {

std::string zip_error_text(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

}  // namespace

std::filesystem::path zip_archive_name(const std::filesystem::path& file) {
  return korvane::side_file_name(file, ".ZIP");
}

korvane::Status zip_file(const std::filesystem::path& file, const std::filesystem::path& archive) {
  if (!korvane::file_exists(file)) {
    return korvane::fail(korvane::ErrorCode::kNotFound, file.string() + ": no such file");
  }
  int code = 0;
  zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE, &code);
  if (zip == nullptr) {
    return korvane::fail(korvane::ErrorCode::kOpenFailed,
                         archive.string() + ": " + zip_error_text(code));
  }
  const auto discard = [zip](korvane::ErrorCode failure, const std::string& what) {
    std::string text = what + ": " + zip_strerror(zip);
    zip_discard(zip);
    return korvane::fail(failure, std::move(text));
  };
  zip_source_t* source = zip_source_file(zip, file.c_str(), 0, -1);
  if (source == nullptr) return discard(korvane::ErrorCode::kReadFailed, file.string());
  const std::string name = file.filename().string();
  const zip_int64_t index =
      zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(source);
    return discard(korvane::ErrorCode::kWriteFailed, archive.string());
  }
  if (zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0) != 0) {
    return discard(korvane::ErrorCode::kWriteFailed, archive.string());
  }
  if (zip_close(zip) != 0) return discard(korvane::ErrorCode::kWriteFailed, archive.string());
  return {};
}

}  // namespace conversion
