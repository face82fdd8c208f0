#pragma once
// The yardstick of the benchmarks that write files: the bytes of some files
// copied into one with read()/write() in 1 MiB blocks and flushed to the disk.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "shared/su_file.h"

namespace bench {

// Copies `inputs` one after another into `output` (created or emptied); false
// when a file cannot be opened, read, written or flushed.
inline bool plain_copy(const std::vector<std::filesystem::path>& inputs,
                       const std::filesystem::path& output, std::vector<uint8_t>& buffer) {
  auto out = korvane::create_file(output);
  if (!out) return false;
  for (const auto& input : inputs) {
    auto in = korvane::open_existing_file(input, korvane::FileAccess::kReadOnly);
    if (!in) return false;
    for (;;) {
      auto n = korvane::read_some(in->fd(), buffer);
      if (!n) return false;
      if (*n == 0) break;
      if (!korvane::write_all(out->fd(), std::span(buffer.data(), *n))) return false;
    }
  }
  return static_cast<bool>(korvane::sync_file(out->fd()));
}

}  // namespace bench
