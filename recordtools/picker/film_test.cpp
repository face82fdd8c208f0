#include "recordtools/picker/film.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "recordtools/picker/edit_tools.h"
#include "recordtools/seg2/seg2_test_files.h"
#include "shared/test_support.h"

namespace picker {
namespace {

namespace fs = std::filesystem;
using korvane::test_support::read_file;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;
using seg2::testing::FileSpec;
using seg2::testing::TraceSpec;

// A format-3 block of these mantissa words (as stored) and exponents, four
// samples a group.
std::vector<uint8_t> float20_block(const std::vector<int16_t>& mantissas,
                                   const std::vector<uint8_t>& exponents) {
  std::vector<seg2::testing::Float20Group> groups;
  for (size_t g = 0; g + 3 < mantissas.size(); g += 4) {
    seg2::testing::Float20Group group{};
    for (size_t s = 0; s < 4; ++s) {
      group.exponents[s] = exponents[g + s];
      group.words[s] = static_cast<uint16_t>(mantissas[g + s]);
    }
    groups.push_back(group);
  }
  return seg2::testing::float20_block(groups);
}

// A trace of `ns` samples in the format, sample i = (i % 7 - 3) x (trace + 1)
// x `scale`, with -32768 (or the format's most negative) at sample 1.
TraceSpec format_trace(uint8_t code, uint32_t ns, int trace, double scale = 100) {
  TraceSpec spec;
  spec.format_code = code;
  spec.samples = ns;
  spec.strings = {"SAMPLE_INTERVAL 0.00025", "DELAY -2.5"};
  auto value = [&](uint32_t i) { return (static_cast<int>(i % 7) - 3) * (trace + 1) * scale; };
  switch (code) {
    case 1: {
      std::vector<int16_t> v;
      for (uint32_t i = 0; i < ns; ++i) v.push_back(static_cast<int16_t>(value(i)));
      v[1] = -32768;
      spec.data = seg2::testing::int16_block(v);
      break;
    }
    case 2: {
      std::vector<int32_t> v;
      for (uint32_t i = 0; i < ns; ++i) v.push_back(static_cast<int32_t>(value(i) * 1000));
      v[1] = INT32_MIN;
      spec.data = seg2::testing::int32_block(v);
      break;
    }
    case 3: {
      std::vector<int16_t> m;
      std::vector<uint8_t> e;
      for (uint32_t i = 0; i < ns; ++i) {
        m.push_back(static_cast<int16_t>(value(i)));
        e.push_back(static_cast<uint8_t>(i % 5));
      }
      m[1] = -32768;
      spec.data = float20_block(m, e);
      break;
    }
    case 4: {
      std::vector<float> v;
      for (uint32_t i = 0; i < ns; ++i) v.push_back(static_cast<float>(value(i)));
      spec.data = seg2::testing::float32_block(v);
      break;
    }
    default: {
      std::vector<double> v;
      for (uint32_t i = 0; i < ns; ++i) v.push_back(value(i));
      spec.data = seg2::testing::float64_block(v);
      break;
    }
  }
  return spec;
}

FileSpec format_film(uint8_t code, int traces, uint32_t ns) {
  FileSpec spec;
  spec.strings = {"ACQUISITION_DATE 01/MAR/2004"};
  for (int k = 1; k <= traces; ++k) spec.traces.push_back(format_trace(code, ns, k));
  return spec;
}

FilmRead must_read(const fs::path& path) {
  auto read = read_film(path, kDefaultSampleInterval, FilmRatio::kAllFilm);
  EXPECT_TRUE(read.has_value()) << (read ? "" : read.error().detail);
  return read ? std::move(*read) : FilmRead{};
}

struct FormatRow {
  const char* name;
  uint8_t code;
  size_t sample_bytes;  // 0 for format 3
};
constexpr FormatRow kFormats[] = {
    {.name = "int16", .code = 1, .sample_bytes = 2},
    {.name = "int32", .code = 2, .sample_bytes = 4},
    {.name = "float20", .code = 3, .sample_bytes = 0},
    {.name = "float32", .code = 4, .sample_bytes = 4},
    {.name = "float64", .code = 5, .sample_bytes = 8},
};

TEST(FilmRead, ReadsTracesIntervalDelayAndStrings) {
  TempFolder dir;
  write_file(dir / "SHOT01.DAT", seg2::testing::build_file(format_film(4, 24, 400)));
  const FilmRead read = must_read(dir / "SHOT01.DAT");
  const Film& film = read.film;
  EXPECT_TRUE(read.warnings.empty());
  EXPECT_EQ(film.trace_count(), 24);
  EXPECT_EQ(film.ns, 400u);
  EXPECT_DOUBLE_EQ(film.sample_interval, 0.00025);
  EXPECT_FLOAT_EQ(film.delay, -2.5f);
  EXPECT_TRUE(film.unchanged);
  ASSERT_EQ(film.descriptor_strings.size(), 3u);
  EXPECT_EQ(film.descriptor_strings[0], "ACQUISITION_DATE 01/MAR/2004");
  // All Film: the largest sample of the film (trace 24, 3 x 25 x 100) is 10000.
  EXPECT_EQ(film.display_at(24, 6), 10000);
  EXPECT_EQ(film.display_at(1, 6), 800);  // 3 x 2 x 100 of 7500
  EXPECT_EQ(film.display_at(1, -5), film.display_at(1, 0)) << "indices clamp";
  EXPECT_EQ(film.display_at(1, 100000), film.display_at(1, 399));
}

TEST(FilmRead, EachTraceScalesEveryTraceToFullRangeAndAllZeroStaysZero) {
  TempFolder dir;
  FileSpec spec = format_film(4, 3, 16);
  spec.traces[2] = seg2::testing::float_trace({}, std::vector<float>(16, 0.0f));
  write_file(dir / "f.dat", seg2::testing::build_file(spec));
  FilmRead read = must_read(dir / "f.dat");
  build_display_samples(read.film, FilmRatio::kEachTrace);
  EXPECT_EQ(read.film.display_at(1, 6), 10000);
  EXPECT_EQ(read.film.display_at(2, 6), 10000);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(read.film.display_at(3, i), 0);
}

TEST(FilmRead, KeepsThePreviousIntervalWhenTheFilmNamesNoneAndDelayDefaultsToZero) {
  TempFolder dir;
  FileSpec spec;
  spec.traces.push_back(seg2::testing::float_trace({"CHANNEL_NUMBER 1"}, {1, 2, 3, 4}));
  write_file(dir / "f.dat", seg2::testing::build_file(spec));
  auto read = read_film(dir / "f.dat", 0.0005, FilmRatio::kAllFilm);
  ASSERT_TRUE(read);
  EXPECT_DOUBLE_EQ(read->film.sample_interval, 0.0005);
  EXPECT_FLOAT_EQ(read->film.delay, 0.0f);
}

TEST(FilmRead, LimitsTracesAndSamplesWithWarnings) {
  TempFolder dir;
  write_file(dir / "many.dat", seg2::testing::build_file(format_film(1, 121, 8)));
  FilmRead many = must_read(dir / "many.dat");
  EXPECT_EQ(many.film.trace_count(), 120);
  EXPECT_EQ(many.warnings, std::vector<FilmWarning>{FilmWarning::kTooManyTraces});

  write_file(dir / "long.dat", seg2::testing::build_file(format_film(1, 2, 10000)));
  FilmRead long_film = must_read(dir / "long.dat");
  EXPECT_EQ(long_film.film.ns, 8000u);
  EXPECT_EQ(long_film.film.traces[0].raw.size(), 16000u);
  EXPECT_EQ(long_film.warnings, std::vector<FilmWarning>{FilmWarning::kTooManySamples});
}

TEST(FilmRead, RefusesWhatIsNoUsableFilm) {
  TempFolder dir;
  FileSpec no_trace;
  FileSpec no_sample;
  no_sample.traces.push_back(TraceSpec{.strings = {}, .format_code = 4, .samples = 0, .data = {}});
  std::string bad_pointer = seg2::testing::build_file(format_film(4, 3, 8));
  bad_pointer[seg2::testing::pointer_offset(2)] ^= 0x10;
  std::string bad_format = seg2::testing::build_file(format_film(4, 1, 8));
  bad_format[seg2::testing::trace_offset(format_film(4, 1, 8), 1) + 12] = 9;
  struct Row {
    const char* name;
    std::string bytes;
    FilmError expected;
  };
  const Row rows[] = {
      {.name = "not SEG-2",
       .bytes = "HELLO, WORLD, THIS IS TEXT AND NOT SEG-2",
       .expected = FilmError::kNotSeg2},
      {.name = "no trace",
       .bytes = seg2::testing::build_file(no_trace),
       .expected = FilmError::kReading},
      {.name = "no sample",
       .bytes = seg2::testing::build_file(no_sample),
       .expected = FilmError::kReading},
      {.name = "pointer off a block", .bytes = bad_pointer, .expected = FilmError::kReading},
      {.name = "format code 9", .bytes = bad_format, .expected = FilmError::kReading},
      {.name = "cut inside the data",
       .bytes = seg2::testing::build_file(format_film(4, 2, 8)).substr(0, 200),
       .expected = FilmError::kReading},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    write_file(dir / "f.dat", row.bytes);
    auto read = read_film(dir / "f.dat", kDefaultSampleInterval, FilmRatio::kAllFilm);
    ASSERT_FALSE(read.has_value());
    EXPECT_EQ(film_failure(read.error()).kind, row.expected);
  }
  auto missing = read_film(dir / "missing.dat", kDefaultSampleInterval, FilmRatio::kAllFilm);
  ASSERT_FALSE(missing);
  EXPECT_EQ(film_failure(missing.error()).kind, FilmError::kOpen);
}

TEST(FilmWrite, AnUneditedFilmIsNeverWrittenAndAnEditWithoutMaskChangesNoByte) {
  TempFolder dir;
  // A weak trace next to a strong one: its display values round to 0.
  FileSpec spec;
  spec.traces.push_back(seg2::testing::float_trace({}, {1e6f, -1e6f, 5e5f, 0.0f}));
  spec.traces.push_back(seg2::testing::float_trace({}, {1e-3f, -2e-3f, 3e-3f, 4e-3f}));
  const std::string bytes = seg2::testing::build_file(spec);
  write_file(dir / "f.dat", bytes);
  FilmRead read = must_read(dir / "f.dat");
  EXPECT_EQ(read.film.display_at(2, 1), 0);

  auto unchanged = write_film(read.film, dir / "copy.dat");
  ASSERT_TRUE(unchanged);
  EXPECT_EQ(*unchanged, WriteOutcome::kUnchanged);
  EXPECT_FALSE(fs::exists(dir / "copy.dat"));

  read.film.unchanged = false;
  auto written = write_film(read.film, dir / "f.dat");
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, WriteOutcome::kWritten);
  EXPECT_EQ(read_file(dir / "f.dat"), bytes) << "the weak trace is not zeroed";
}

TEST(FilmWrite, KillAndMuteChangeOnlyTheirSamplesInEveryFormat) {
  for (const FormatRow& row : kFormats) {
    SCOPED_TRACE(row.name);
    TempFolder dir;
    const FileSpec spec = format_film(row.code, 6, 40);
    const std::string before = seg2::testing::build_file(spec);
    write_file(dir / "f.dat", before);
    FilmRead read = must_read(dir / "f.dat");
    Film& film = read.film;
    std::vector<bool> marks(6, false);
    marks[4] = true;  // trace 5
    kill_traces(film, marks);
    ViewState view;
    view.display_height = 40;
    mute_window(film, view, MuteWindow{.trace = 2, .y1 = 10, .y2 = 20}, false);
    film.unchanged = false;
    ASSERT_TRUE(write_film(film, dir / "f.dat"));
    const std::string after = read_file(dir / "f.dat");
    ASSERT_EQ(after.size(), before.size());

    // Every byte outside the two edits is as it was.
    for (int k = 1; k <= 6; ++k) {
      const seg2::TraceDescriptor& d = film.traces[static_cast<size_t>(k - 1)].descriptor;
      const size_t start = d.data_position();
      for (uint32_t i = 0; i < 40; ++i) {
        const bool edited = k == 5 || (k == 2 && i >= 10 && i <= 20);
        if (row.code == 3) {
          const size_t group = start + 10 * (i / 4);
          const size_t mantissa = group + 2 + 2 * (i % 4);
          const size_t exponent_byte = group + (i % 4) / 2;
          const int shift = 4 * static_cast<int>(i % 2);
          auto exponent = [&](const std::string& bytes) {
            return (static_cast<uint8_t>(bytes[exponent_byte]) >> shift) & 0x0F;
          };
          if (edited) {
            EXPECT_EQ(exponent(after), 0) << "trace " << k << " sample " << i;
            EXPECT_EQ(after.substr(mantissa, 2), std::string(2, '\0'))
                << "trace " << k << " sample " << i;
          } else {
            EXPECT_EQ(exponent(after), exponent(before)) << "trace " << k << " sample " << i;
            EXPECT_EQ(after.substr(mantissa, 2), before.substr(mantissa, 2))
                << "trace " << k << " sample " << i;
          }
        } else {
          const std::string got = after.substr(start + row.sample_bytes * i, row.sample_bytes);
          if (edited) {
            EXPECT_EQ(got, std::string(row.sample_bytes, '\0')) << "trace " << k << " sample " << i;
          } else {
            EXPECT_EQ(got, before.substr(start + row.sample_bytes * i, row.sample_bytes))
                << "trace " << k << " sample " << i;
          }
        }
      }
    }
    // Outside the data blocks nothing changed: blank the blocks and compare.
    std::string a = after;
    std::string b = before;
    for (const auto& trace : film.traces) {
      const size_t start = trace.descriptor.data_position();
      std::fill(a.begin() + static_cast<long>(start),
                a.begin() + static_cast<long>(start + trace.raw.size()), 'x');
      std::fill(b.begin() + static_cast<long>(start),
                b.begin() + static_cast<long>(start + trace.raw.size()), 'x');
    }
    EXPECT_EQ(a, b);
  }
}

TEST(FilmInvert, TwiceRestoresEveryByteInEveryFormat) {
  for (const FormatRow& row : kFormats) {
    SCOPED_TRACE(row.name);
    TempFolder dir;
    const std::string before = seg2::testing::build_file(format_film(row.code, 3, 12));
    write_file(dir / "f.dat", before);
    FilmRead read = must_read(dir / "f.dat");
    Film& film = read.film;
    const auto display_before = film.traces[1].display;
    const auto raw_before = film.traces[1].raw;
    invert_trace(film, 2);
    EXPECT_NE(film.traces[1].raw, raw_before);
    EXPECT_EQ(film.traces[1].display[0], static_cast<int16_t>(-display_before[0]));
    invert_trace(film, 2);
    EXPECT_EQ(film.traces[1].raw, raw_before);
    EXPECT_EQ(film.traces[1].display, display_before);

    invert_trace(film, 2);
    invert_trace(film, 2);
    film.unchanged = false;
    ASSERT_TRUE(write_film(film, dir / "f.dat"));
    EXPECT_EQ(read_file(dir / "f.dat"), before);
  }
}

TEST(FilmInvert, NegatesStoredSamplesOnce) {
  TempFolder dir;
  FileSpec spec;
  spec.traces.push_back(
      TraceSpec{.strings = {},
                .format_code = 1,
                .samples = 3,
                .data = seg2::testing::int16_block(std::vector<int16_t>{5, -32768, 32767})});
  write_file(dir / "f.dat", seg2::testing::build_file(spec));
  FilmRead read = must_read(dir / "f.dat");
  invert_trace(read.film, 1);
  int16_t values[3];
  std::memcpy(values, read.film.traces[0].raw.data(), sizeof values);
  EXPECT_EQ(values[0], -5);
  EXPECT_EQ(values[1], -32768) << "the most negative value wraps to itself";
  EXPECT_EQ(values[2], -32767);
}

TEST(FilmWrite, SavingUnderAnotherNameCopiesTheFilmAndLeavesItAsItWas) {
  TempFolder dir;
  const std::string before = seg2::testing::build_file(format_film(1, 4, 16));
  write_file(dir / "f.dat", before);
  FilmRead read = must_read(dir / "f.dat");
  kill_traces(read.film, {true, false, false, false});
  read.film.unchanged = false;
  ASSERT_TRUE(write_film(read.film, dir / "g.dat"));
  EXPECT_EQ(read_file(dir / "f.dat"), before);
  const std::string copy = read_file(dir / "g.dat");
  ASSERT_EQ(copy.size(), before.size());
  const size_t start = read.film.traces[0].descriptor.data_position();
  EXPECT_EQ(copy.substr(start, 32), std::string(32, '\0'));
  EXPECT_EQ(copy.substr(start + 32), before.substr(start + 32));
}

TEST(FilmWrite, RefusesWhenTheFileNoLongerHasTheBlocksThatWereRead) {
  TempFolder dir;
  const FileSpec spec = format_film(1, 3, 16);
  write_file(dir / "f.dat", seg2::testing::build_file(spec));
  FilmRead read = must_read(dir / "f.dat");
  kill_traces(read.film, {false, true, false});
  read.film.unchanged = false;
  // Another program rewrote trace 3 with a larger data block meanwhile.
  std::string changed = seg2::testing::build_file(spec);
  changed[seg2::testing::trace_offset(spec, 3) + 4] = 64;
  write_file(dir / "f.dat", changed);
  auto written = write_film(read.film, dir / "f.dat");
  ASSERT_FALSE(written);
  EXPECT_EQ(film_failure(written.error()).kind, FilmError::kLayoutChanged);
  EXPECT_EQ(read_file(dir / "f.dat"), changed);
}

TEST(FilmWrite, AFailedWriteLeavesTheFilmAsItWas) {
  TempFolder dir;
  const std::string before = seg2::testing::build_file(format_film(1, 3, 400));
  write_file(dir / "f.dat", before);
  FilmRead read = must_read(dir / "f.dat");
  kill_traces(read.film, {true, true, true});
  read.film.unchanged = false;
  {
    korvane::test_support::FileSizeLimit limit(1000);
    auto written = write_film(read.film, dir / "f.dat");
    ASSERT_FALSE(written);
    EXPECT_EQ(film_failure(written.error()).kind, FilmError::kWrite);
  }
  EXPECT_EQ(read_file(dir / "f.dat"), before);
  EXPECT_EQ(korvane::test_support::folder_entries(dir.path()), std::vector<std::string>{"f.dat"});
}

TEST(FilmWrite, AReadOnlyFilmStaysReadOnly) {
  TempFolder dir;
  write_file(dir / "f.dat", seg2::testing::build_file(format_film(1, 2, 8)));
  fs::permissions(dir / "f.dat", fs::perms::owner_read | fs::perms::group_read);
  FilmRead read = must_read(dir / "f.dat");
  kill_traces(read.film, {true, false});
  read.film.unchanged = false;
  ASSERT_TRUE(write_film(read.film, dir / "f.dat"));
  EXPECT_EQ(fs::status(dir / "f.dat").permissions() & fs::perms::owner_write, fs::perms::none);
  ASSERT_TRUE(write_film(read.film, dir / "g.dat"));
  EXPECT_EQ(fs::status(dir / "g.dat").permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST(FilmRatioChange, KeepsMutedSamplesAtZero) {
  TempFolder dir;
  write_file(dir / "f.dat", seg2::testing::build_file(format_film(4, 2, 16)));
  FilmRead read = must_read(dir / "f.dat");
  mask_samples(read.film, 1, 3, 5);
  build_display_samples(read.film, FilmRatio::kEachTrace);
  for (int i = 3; i <= 5; ++i) EXPECT_EQ(read.film.display_at(1, i), 0);
  EXPECT_NE(read.film.display_at(1, 6), 0);
}

}  // namespace
}  // namespace picker

namespace picker {
namespace {

// The 20-bit groups worked out by hand, through picker: the display, an
// inversion and a mute written back into the file and read again.
TEST(FilmFloat20, ReadsInvertsAndZeroesOneReadingWithFieldconv) {
  TempFolder dir;
  FileSpec spec;
  spec.traces.push_back(TraceSpec{.strings = {"SAMPLE_INTERVAL 0.00025"},
                                  .format_code = 3,
                                  .samples = 12,
                                  .data = seg2::testing::float20_case_block()});
  spec.traces.push_back(TraceSpec{
      .strings = {}, .format_code = 3, .samples = 12, .data = seg2::testing::float20_case_block()});
  write_file(dir / "f.dat", seg2::testing::build_file(spec));
  FilmRead read = must_read(dir / "f.dat");
  Film& film = read.film;
  const std::vector<float> values = seg2::testing::float20_case_values();
  // All Film: the largest magnitude, 262136 (-32767 x 8), shows as -10000.
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(
        film.display_at(1, i),
        static_cast<int16_t>(std::nearbyint(values[static_cast<size_t>(i)] * 10000.0 / 262136.0)));
  }
  EXPECT_EQ(film.display_at(1, 3), -10000);

  invert_trace(film, 1);
  mask_samples(film, 2, 4, 5);
  film.unchanged = false;
  ASSERT_TRUE(write_film(film, dir / "f.dat"));

  auto file = seg2::Seg2File::open(dir / "f.dat");
  ASSERT_TRUE(file);
  std::vector<uint8_t> raw;
  std::vector<float> samples;
  auto first = file->read_trace_descriptor(1);
  ASSERT_TRUE(first && file->read_samples(*first, raw, samples));
  for (size_t i = 0; i < 12; ++i) EXPECT_EQ(samples[i], -values[i]) << i;
  const std::vector<uint8_t> block = seg2::testing::float20_case_block();
  EXPECT_EQ(raw[0], block[0]) << "inversion keeps the exponents";
  EXPECT_EQ(raw[2], 0xFE) << "1 becomes its complement, -1";

  auto second = file->read_trace_descriptor(2);
  ASSERT_TRUE(second && file->read_samples(*second, raw, samples));
  std::vector<float> muted = values;
  muted[4] = muted[5] = 0;
  EXPECT_EQ(samples, muted);
  EXPECT_EQ(raw[10], 0x00) << "both exponents of samples 5 and 6 cleared";
  EXPECT_EQ(raw[11], block[11]);
  EXPECT_EQ(std::vector<uint8_t>(raw.begin() + 12, raw.begin() + 16), std::vector<uint8_t>(4, 0));
}

// Trace 2 holds twice the samples of trace 1, whose count the screen shows:
// the edits reach all of trace 2's own samples.
TEST(FilmEdits, ReachEveryOwnSampleOfATraceLongerThanTraceOne) {
  TempFolder dir;
  FileSpec spec;
  spec.traces.push_back(format_trace(1, 100, 1));
  spec.traces.push_back(format_trace(1, 200, 2));
  spec.traces.push_back(format_trace(1, 200, 3));
  spec.traces.push_back(format_trace(1, 200, 4));
  write_file(dir / "f.dat", seg2::testing::build_file(spec));
  FilmRead read = must_read(dir / "f.dat");
  Film& film = read.film;
  ASSERT_EQ(film.ns, 100u);
  EXPECT_EQ(film.traces[1].display.size(), 200u);

  kill_traces(film, {false, true, false, false});
  ViewState view;
  view.display_height = 100;
  view.range = 4;
  view.column_width = 10;
  mute_window(film, view, MuteWindow{.trace = 3, .y1 = 10, .y2 = 20}, true);
  film.unchanged = false;
  ASSERT_TRUE(write_film(film, dir / "f.dat"));

  auto samples_of = [&](int k) {
    auto file = seg2::Seg2File::open(dir / "f.dat");
    std::vector<uint8_t> raw;
    std::vector<float> samples;
    auto d = file->read_trace_descriptor(k);
    EXPECT_TRUE(d && file->read_samples(*d, raw, samples));
    return samples;
  };
  EXPECT_EQ(samples_of(2), std::vector<float>(200, 0.0f)) << "kill";
  const std::vector<float> muted = samples_of(3);
  for (size_t i = 0; i < 200; ++i) {
    EXPECT_EQ(muted[i] == 0.0f, i <= 10 || i >= 20 || i % 7 == 3) << "mute window, sample " << i;
  }

  // A polygon over column 1 (trace 1) only, "Keep": trace 4 is off it and
  // muted whole.
  FilmRead again = must_read(dir / "f.dat");
  Crossings crossings(4);
  crossings[0] = {30, 60};
  mute_polygon(again.film, view, crossings, true);
  again.film.unchanged = false;
  ASSERT_TRUE(write_film(again.film, dir / "f.dat"));
  EXPECT_EQ(samples_of(4), std::vector<float>(200, 0.0f)) << "polygon outside";
}

}  // namespace
}  // namespace picker
