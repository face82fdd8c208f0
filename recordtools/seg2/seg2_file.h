#pragma once
// SEG-2 field files: the subset that the record tools read.
//
// A SEG-2 file is little-endian. It starts with a file descriptor block:
//   byte 0   u16  block identifier 0x3A55
//   byte 2   u16  revision number
//   byte 4   u16  size M of the trace pointer sub-block, in bytes
//   byte 6   i16  number N of traces (0 or less: no trace)
//   byte 32  N x u32 trace pointers, file offset of each trace descriptor;
//   byte 32 + M   the file's string list.
// Each trace descriptor block, at its pointer P:
//   byte 0   u16  block identifier 0x4422
//   byte 2   u16  size D of the descriptor block (the data block starts at P + D)
//   byte 4   u32  size B of the data block, in bytes
//   byte 8   u32  number of samples ns
//   byte 12  u8   data format code 1 to 5 (see DataFormat)
//   byte 32  the trace's string list, inside the descriptor block.
// A string list is a run of strings, each a u16 length L (counting its own two
// bytes and the string's closing zero byte) followed by L - 2 bytes, of which
// the first L - 3 are the text; a length of 0 ends the list.
//
// Conventions: traces are numbered from 1; offsets are bytes from the start of
// the file; nothing read from the file (count, pointer, size, length) is used
// before it has been checked against the file's length, so a truncated or
// corrupt file gives an error, never a read outside the file.
// Errors: kBadFormat for a block identifier, size or format code that is not
// SEG-2, kTruncated for a block that the file ends before, kOutOfRange for a
// trace number outside 1 to N.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "shared/result.h"
#include "shared/su_file.h"

namespace seg2 {

inline constexpr uint16_t kFileDescriptorId = 0x3A55;
inline constexpr uint16_t kTraceDescriptorId = 0x4422;
// Bytes of the fixed part of either descriptor block, before its pointers or strings.
inline constexpr uint64_t kDescriptorFixedBytes = 32;
// A string holds at most this many characters; longer ones are cut to it.
inline constexpr size_t kMaxStringChars = 255;

// SEG-2 data format codes.
enum class DataFormat : uint8_t {
  kInt16 = 1,    // 16-bit signed integer
  kInt32 = 2,    // 32-bit signed integer
  kFloat20 = 3,  // 20-bit floating point, groups of four samples in 10 bytes
  kFloat32 = 4,  // 4-byte IEEE float
  kFloat64 = 5,  // 8-byte IEEE float
};

// The format of a code read from a file; no value for a code outside 1 to 5.
std::optional<DataFormat> data_format(uint8_t code);

// Bytes that ns samples take in the format. Format 3 counts only the whole
// groups of four samples: (ns / 4) x 10.
uint64_t data_bytes(DataFormat format, uint32_t ns);

// A format-3 group holds four samples s1 to s4 in 10 bytes: byte 0 holds the
// exponents of s1 (low 4 bits) and s2 (high 4 bits), byte 1 those of s3 and
// s4; bytes 2-3, 4-5, 6-7 and 8-9 hold the 16-bit mantissas of s1 to s4. A
// mantissa is a one's-complement number: a negative value is the bitwise
// complement of its magnitude, and 0xFFFF is -0. A sample is mantissa x
// 2^exponent (exponent 0 to 15), which a 32-bit integer holds exactly.
inline constexpr size_t kFloat20GroupBytes = 10;

// The value of sample `s` (0 to 3) of the group at `group` (10 bytes).
int32_t float20_value(const uint8_t* group, int s);

// Negates every sample of the whole groups among ns samples of a format-3
// block: the mantissas are complemented, the exponents stay. Twice restores
// every byte.
void invert_float20(std::span<uint8_t> block, uint32_t ns);

// Sets sample `index` of a format-3 block to 0: its exponent nibble and its
// mantissa. Nothing for a sample outside the block's whole groups.
void zero_float20_sample(std::span<uint8_t> block, uint32_t index);

// Decodes the first ns samples of a data block into `samples` (ns floats).
// Format 5 values are rounded to single precision. For format 3 only the
// ns / 4 whole groups are decoded and the last ns mod 4 samples, which no
// group covers, are 0. kBadFormat when the block is shorter than
// data_bytes(format, ns) or `samples` does not hold ns values.
korvane::Status decode_samples(std::span<const uint8_t> block, DataFormat format, uint32_t ns,
                               std::span<float> samples);

// The strings of a list stored in `bytes` (the list's first length at byte 0).
// The list ends at a length of 0, at a length below 2, or at a string that
// would run past the end of `bytes`; texts longer than kMaxStringChars are cut.
std::vector<std::string> parse_string_list(std::span<const uint8_t> bytes);

struct FileDescriptor {
  uint16_t revision = 0;
  uint16_t pointer_block_bytes = 0;  // M
  int16_t trace_count = 0;           // N as stored; 0 or less: no trace
  std::vector<std::string> strings;  // the file's string list, in file order
};

struct TraceDescriptor {
  int trace = 0;                     // 1-based number of the trace
  uint32_t position = 0;             // P, offset of the descriptor block
  uint16_t block_bytes = 0;          // D, at least kDescriptorFixedBytes
  uint32_t data_block_bytes = 0;     // B as stored
  uint32_t samples = 0;              // ns as stored
  uint8_t format_code = 0;           // as stored; see data_format()
  std::vector<std::string> strings;  // the trace's string list, in file order
  uint64_t data_position() const { return uint64_t{position} + block_bytes; }
};

// One SEG-2 file opened for reading. Reads go straight to the file with
// pread(); nothing is kept but the descriptor.
class Seg2File {
 public:
  // Opens the file and reads its file descriptor block and string list.
  // kNotFound / kOpenFailed from the system (detail "path: reason");
  // kBadFormat when the file does not begin with 0x3A55 (a file of less than
  // two bytes included); kTruncated when it ends inside the fixed part of the
  // block or before the string list starts.
  static korvane::Result<Seg2File> open(const std::filesystem::path& path);

  const std::filesystem::path& path() const { return path_; }
  const FileDescriptor& descriptor() const { return descriptor_; }
  uint64_t file_bytes() const { return file_bytes_; }
  // N when it is above 0, else 0.
  int trace_count() const { return descriptor_.trace_count > 0 ? descriptor_.trace_count : 0; }

  // Trace k's pointer, its descriptor block and its string list. kTruncated
  // when the pointer or the block lies beyond the end of the file,
  // kBadFormat when the block identifier is not 0x4422 or D is smaller than
  // the fixed part.
  korvane::Result<TraceDescriptor> read_trace_descriptor(int trace) const;

  // The first `bytes` bytes of the trace's data block into `block` (resized).
  // kTruncated when the file ends first.
  korvane::Status read_data(const TraceDescriptor& trace, uint64_t bytes,
                            std::vector<uint8_t>& block) const;

  // The trace's ns samples as floats: the data block read and decoded. A
  // buffer of the caller's is reused for the raw bytes. kBadFormat for a
  // format code outside 1 to 5 or a data block (B) smaller than ns samples of
  // its format.
  korvane::Status read_samples(const TraceDescriptor& trace, std::vector<uint8_t>& raw,
                               std::vector<float>& samples) const;

 private:
  Seg2File(korvane::FileHandle file, std::filesystem::path path, uint64_t file_bytes,
           FileDescriptor descriptor);

  korvane::FileHandle file_;
  std::filesystem::path path_;
  uint64_t file_bytes_ = 0;
  FileDescriptor descriptor_;
};

}  // namespace seg2
