#pragma once
// Bison 5000 record files (".dat"): a text header of lines ending in CR LF,
// ended by two bytes of value 3 (ETX ETX) at an even offset; line 15 holds the
// channels, line 17 ns, line 18 the interval in ms. From the header size H,
// channel after channel, blocks of n = nearest(1.25 x ns) signed 16-bit
// little-endian words in groups of five: four samples, then a scale word
// that applies to those four (below -1: they are doubled, else taken as they
// are); samples of a last group cut short are taken as they are.
//
// The scale word follows its samples as the public descriptions of the
// format's five-word groups have it (the exponent word after the four
// mantissas); they give each sample a 4-bit exponent but disagree on its sign,
// so the two-valued scale is kept.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "conversion/importers/importer_common.h"
#include "shared/result.h"

namespace conversion {

struct BisonHeader {
  // Bytes up to and including the first ETX ETX pair at an even offset; the
  // whole length (made even) when there is none.
  uint64_t size = 0;
  std::optional<std::string> channels;  // line 15 as it stands
  std::optional<std::string> samples;   // line 17 as it stands
  // line 18 read as ms, times 1000, in plain digits ("0.5" -> "500"); none
  // when the line is missing or begins with no number.
  std::optional<std::string> interval;
};

// The header of a file's bytes (the whole file, or as much of its start as
// was read): the ETX ETX scan and the lines before the pair, split at every
// CR LF whatever its offset. Without a pair every byte counts. Never fails.
BisonHeader scan_bison_header(std::string_view bytes);

// The header of the file at `path`, read in blocks of 1 MiB up to the ETX ETX
// pair (the lines come from at most its first 1 MiB). Errors of the open and
// the reads.
korvane::Result<BisonHeader> read_bison_header(const std::filesystem::path& path);

// Words per channel block: nearest(1.25 x ns), a half to even (1000 -> 1250,
// 1024 -> 1280, 1006 -> 1258).
int32_t bison_block_words(int32_t ns);

// One channel block of n little-endian words (2 x n bytes) decoded into `out`
// (ns floats): decoding stops after ns samples. kTruncated when the words
// give fewer samples than ns.
korvane::Status decode_bison_channel(std::span<const uint8_t> words, std::span<float> out);

// The samples of `channels` channels of `ns` samples of a whole record file
// whose header is `header_size` bytes, channel after channel into `out`.
// kTruncated when the last block runs past the end; kInvalidArgument for
// counts below 1 or an `out` of the wrong size; kOutOfRange for n above 32767.
korvane::Status decode_bison_record(std::span<const uint8_t> file, uint64_t header_size,
                                    int32_t channels, int32_t ns, std::span<float> out);

// The reader of run_import for Bison 5000 records with a header of
// `header_size` bytes.
RecordReader bison_record_reader(uint64_t header_size, int32_t channels, int32_t ns);
// The header and the word groups of every channel: the least a record of
// these counts holds.
uint64_t bison_record_bytes(uint64_t header_size, int32_t channels, int32_t ns);

}  // namespace conversion
