#pragma once
// OYO records written byte by byte for the importer tests.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "conversion/importers/oyo_file.h"
#include "shared/su_header_words.h"

namespace conversion::testing {

// Writes `text` over `bytes` from `offset` on.
inline void put(std::string& bytes, size_t offset, std::string_view text) {
  bytes.replace(offset, text.size(), text);
}

// A blank OYO header with right-aligned fields (record number `record`, 12
// channels of 1000 samples at 0.250 ms announced), then `channels` channels
// of `ns` little-endian int32 samples 1000 c + i.
inline std::string oyo_record(int channels, int ns, std::string_view record = "  17") {
  std::string file(kOyoHeaderBytes, ' ');
  put(file, 2816, record);
  put(file, 2866, "  12");
  put(file, 2870, "1000");
  put(file, 2875, "0.250");
  put(file, 2881, "       10");
  put(file, 2891, "  50");
  put(file, 2896, " 200");
  put(file, 2901, "  60");
  put(file, 2906, "   100");
  put(file, 2913, "   200");
  for (int c = 1; c <= channels; ++c)
    for (int i = 0; i < ns; ++i) {
      uint8_t b[4];
      korvane::store_le_i32(b, 1000 * c + i);
      file.append(reinterpret_cast<const char*>(b), 4);
    }
  return file;
}

}  // namespace conversion::testing
