#pragma once
// SEG-D field records (revisions 0 to 2, demultiplexed) for segdread.
//
// A record is a run of 32-byte header blocks: general header block 1, the
// additional general header blocks it counts (block 2 from revision 1 on
// holds the counts that block 1 marks with FF, and the revision), then for
// each scan type its channel set descriptors and skew blocks, then the
// extended and external header blocks. The traces follow, each a 20-byte
// demultiplexed trace header, the 32-byte trace header extensions it counts
// and its samples; general trailer blocks (revision 2) close the record, and
// the next record may follow in the same file.
//
// Conventions:
//  - byte positions below are 0-based; every multi-byte value is
//    big-endian; most counts are BCD digits (a nibble above 9 is a
//    format error, except the all-F marks that send a reader to block 2);
//  - times: channel set start and end times in the file count 2 ms units and
//    are given here in ms; the base scan interval counts 1/16 ms;
//  - samples per trace come from trace header extension 1 when the trace has
//    one and it is not 0, else from the channel set's time span and interval;
//  - sample values are given as the file stores them (no descale multiplier
//    applied).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "shared/result.h"
#include "sutools/tape_io.h"

namespace sutools {

inline constexpr size_t kSegdBlockBytes = 32;
inline constexpr size_t kSegdTraceHeaderBytes = 20;

// The demultiplexed sample formats read. Codes 8022 and 8024 (8- and 16-bit
// quaternary) and every multiplexed format are refused.
enum class SegdFormat {
  k8015 = 8015,  // 20-bit binary: groups of 4 samples in 10 bytes
  k8036 = 8036,  // 24-bit two's complement integer
  k8038 = 8038,  // 32-bit two's complement integer
  k8048 = 8048,  // 32-bit IBM (hexadecimal) float
  k8058 = 8058,  // 32-bit IEEE float
};

std::optional<SegdFormat> segd_format_from_code(int code);
// Bytes that hold `ns` samples (8015 pads the last group of 4).
size_t segd_sample_bytes(SegdFormat format, int ns);
// `bytes` holds segd_sample_bytes(format, out.size()) bytes.
void decode_segd_samples(SegdFormat format, std::span<const uint8_t> bytes, std::span<float> out);

struct SegdGeneralHeader {
  int file_number = 0;
  int format_code = 0;
  int year = 0;  // two digits, as recorded
  int day = 0;   // day of the year
  int hour = 0;
  int minute = 0;
  int second = 0;
  int base_scan_interval = 0;  // 1/16 ms
  int additional_blocks = 0;   // general header blocks after block 1
  int scan_types = 0;
  int channel_sets_per_scan_type = 0;
  int skew_blocks = 0;  // per scan type
  int extended_blocks = 0;
  int external_blocks = 0;
  int revision_major = 0;
  int revision_minor = 0;
  int trailer_blocks = 0;
};

struct SegdChannelSet {
  int scan_type = 0;
  int number = 0;
  int start_ms = 0;
  int end_ms = 0;
  int channels = 0;
  int channel_type = 0;      // 1 seismic, 9 auxiliary, ...
  int subscan_exponent = 0;  // 2^J samples per base scan interval
};

struct SegdRecord {
  SegdGeneralHeader general;
  std::vector<SegdChannelSet> channel_sets;  // scan type by scan type, as in the file

  // Traces of the record: the channels of every channel set.
  int64_t trace_count() const;
  // The channel set of that scan type and number; nullptr when the record
  // describes none.
  const SegdChannelSet* find_channel_set(int scan_type, int number) const;
};

struct SegdTraceHeader {
  int file_number = 0;
  int scan_type = 0;
  int channel_set = 0;
  int trace_number = 0;
  int extensions = 0;  // 32-byte trace header extensions that follow
};

// Block 1 of the general header. kBadFormat for digits that are not BCD or a
// multiplexed or unknown format code (detail says which).
korvane::Result<SegdGeneralHeader> parse_general_header(
    std::span<const uint8_t, kSegdBlockBytes> block);
// Takes the expanded counts and the revision from general header block 2.
void apply_general_header_2(std::span<const uint8_t, kSegdBlockBytes> block,
                            SegdGeneralHeader& general);
korvane::Result<SegdChannelSet> parse_channel_set(std::span<const uint8_t, kSegdBlockBytes> block);
korvane::Result<SegdTraceHeader> parse_trace_header(
    std::span<const uint8_t, kSegdTraceHeaderBytes> block);
// Samples per trace of trace header extension 1; 0 when it gives none.
int extension_samples(std::span<const uint8_t, kSegdBlockBytes> extension);

// Every header block of one record, up to its first trace. kTruncated when
// the input ends inside them, kBadFormat for a block that does not parse or
// counts that need a block 2 the record lacks, or a revision 3 record.
korvane::Result<SegdRecord> read_record_header(ByteSource& source);

// Sample interval of a channel set in microseconds (base scan interval /
// 2^J), rounded to whole microseconds; 0 when the record gives none.
int sample_interval_us(const SegdGeneralHeader& general, const SegdChannelSet& set);
// Samples per trace that the channel set's time span holds at its interval.
int channel_set_samples(const SegdGeneralHeader& general, const SegdChannelSet& set);

}  // namespace sutools
