#pragma once
// The film store of picker: one SEG-2 field record ("film") in memory, its
// display copy, the edits made on it and the write-back into a SEG-2 file.
//
// Every trace is kept twice: the data block exactly as stored in the file
// (`raw`, in the trace's own format), and a 16-bit display copy scaled to
// -10000 ... +10000 (`display`). Edits act on the display copy and record
// what they zeroed in an explicit edit mask; the write-back zeroes only the
// masked samples, so a weak trace whose display value merely rounds to 0 is
// never zeroed in the file. Polarity inversion changes the stored samples
// directly.
//
// Conventions: traces are numbered from 1 in the interface and stored from
// index 0; sample indices run from 0 to ns - 1 and are clamped to that range
// wherever they come from screen rows. ns is the film's: the first trace's
// sample count, at most kMaxSamples, and the rows on screen. Every trace keeps
// its own sample count (at most kMaxSamples) in its display copy and mask: a
// shorter trace shows zeros beyond its samples, a longer one is edited and
// written whole (a kill zeroes all of its samples, not only the first ns).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "recordtools/seg2/seg2_file.h"
#include "shared/result.h"

namespace picker {

inline constexpr int kMaxTraces = 120;
inline constexpr uint32_t kMaxSamples = 8000;
// Display samples are scaled to this magnitude.
inline constexpr double kDisplayScale = 10000.0;
// Seconds per sample at start-up, and kept for a film that names none.
inline constexpr double kDefaultSampleInterval = 0.001;

// "Film Ratio": one scale a trace, or one scale for the whole film.
enum class FilmRatio { kEachTrace = 1, kAllFilm = 2 };

struct FilmTrace {
  seg2::TraceDescriptor descriptor;  // this trace's own P, D, B, ns and format
  seg2::DataFormat format = seg2::DataFormat::kInt16;
  // Samples held in `raw`: the trace's own ns, cut to kMaxSamples.
  uint32_t samples = 0;
  // The first data_bytes(format, samples) bytes of the data block, as stored.
  std::vector<uint8_t> raw;
  // `samples` display samples, the trace's own count.
  std::vector<int16_t> display;
  // `samples` flags: 1 where an edit (kill, mute) set the sample to 0; the
  // write-back zeroes exactly these samples.
  std::vector<uint8_t> masked;
};

struct Film {
  std::filesystem::path path;
  uint32_t ns = 0;  // samples per trace on screen; above 0 in a film that was read
  double sample_interval = kDefaultSampleInterval;  // seconds
  float delay = 0;                // value of DELAY as written in the file; 0 when absent
  std::vector<FilmTrace> traces;  // 1 to kMaxTraces
  // The file descriptor's strings, then the first trace's.
  std::vector<std::string> descriptor_strings;
  // Set by a read; cleared by every edit. An unchanged film is never written.
  bool unchanged = true;

  int trace_count() const { return static_cast<int>(traces.size()); }
  // The display sample of trace `trace` (1-based) at `index`, the index
  // clamped to 0 ... ns - 1; 0 for a trace outside the film and beyond the
  // trace's own samples.
  int16_t display_at(int trace, int64_t index) const;
  // `index` clamped to 0 ... ns - 1.
  uint32_t clamp_sample(int64_t index) const;
};

// Warnings that a read goes on after (the first traces or samples are kept).
enum class FilmWarning { kTooManyTraces, kTooManySamples };

struct FilmRead {
  Film film;
  std::vector<FilmWarning> warnings;
};

// Why a read or write failed, as the window reports it.
enum class FilmError {
  kOpen,           // the file cannot be opened: the system's text
  kNotSeg2,        // "This is not a SEG-2 File"
  kReading,        // "File Reading Error": a bad trace block, no trace or no sample
  kDiskSpace,      // "Insufficient Disk Space"
  kLayoutChanged,  // the target's trace blocks are not those that were read
  kWrite,          // the target cannot be written: the system's text
};

struct FilmFailure {
  FilmError kind;
  std::string detail;  // the system's text, or the trace concerned
};

// Reads the film at `path`. `previous_interval` is kept as the sample
// interval when the film names none. Films with no trace or no sample are
// refused (kReading); more than kMaxTraces traces or kMaxSamples samples
// give a warning and the first ones. The result is built apart from any
// film in memory, so a failed read leaves the caller's film as it was.
// Errors carry the codes that film_failure() turns into a FilmError.
korvane::Result<FilmRead> read_film(const std::filesystem::path& path, double previous_interval,
                                    FilmRatio ratio);

// The FilmError and text of an error that read_film or write_film returned:
// kNotFound, kOpenFailed, kReadFailed -> kOpen; kBadFormat -> kNotSeg2;
// kTruncated -> kReading; kOutOfRange -> kDiskSpace; kInvalidArgument ->
// kLayoutChanged; kWriteFailed and the rest -> kWrite.
FilmFailure film_failure(const korvane::Error& error);

// Rebuilds the display samples from the stored samples with the ratio's
// scale, then zeroes the masked samples again so mutes and kills are kept.
void build_display_samples(Film& film, FilmRatio ratio);

// Sets the display sample and its mask flag for the given samples of one
// trace (1-based), clamped to the trace's own samples: the common step of
// kill and mute.
void mask_samples(Film& film, int trace, int64_t first, int64_t last);

// Negates every stored and display sample of the trace (1-based): the
// integer formats wrap (-32768 and the 32-bit minimum stay as they are), the
// float formats flip their sign bit, format 3 complements the mantissas of
// every whole group (exact in one's complement). Twice restores every byte.
void invert_trace(Film& film, int trace);

// The stored bytes of one trace's data block after the write-back's zeroing:
// the raw block with every masked sample set to 0 in the trace's own format
// (format 3: the sample's exponent nibble and its mantissa).
std::vector<uint8_t> written_block(const FilmTrace& trace);

enum class WriteOutcome { kWritten, kUnchanged };

// Writes the film's data blocks into `target`. Nothing is written when the
// film is unchanged. Otherwise the film's own file (film.path) is read whole,
// each trace's descriptor in it is checked against what was read (position,
// descriptor size, block size, ns, format) and a difference refuses the
// write (kLayoutChanged) with nothing written; the data blocks are patched
// and the whole file goes to `target` through a temporary file in its
// folder renamed over it, after checking the free space of that file system
// (kDiskSpace). The target keeps its permissions (a read-only film stays
// read-only).
korvane::Result<WriteOutcome> write_film(const Film& film, const std::filesystem::path& target);

}  // namespace picker
