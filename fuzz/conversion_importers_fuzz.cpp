// The importers' decoders of a record's bytes or text, one picked by the
// first input byte, with the counts a user types or a header gives from the
// next four (channels and ns, 16-bit each, any value): the Ambrogeo header
// and record, the item reader, the Bison 5000 header scan and record, the
// OYO parameters, words and record, ES-1225 and the user-described layout,
// PASI, the DZT fields and the ASCII table, the one-column file, the Dolang
// information file, the DT1 header and trace, the RAMAC header. Each gives a
// value or an error, never a read past its bytes, and refuses an output of
// the wrong size where its header says so. As a conversion does, room is
// made for the samples only when the bytes hold the least its counts need
// (the format's record bytes); small counts are decoded whatever the length,
// and a record read is never shorter than those least bytes, so the check
// turns no readable record away.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/importers/ambrogeo_file.h"
#include "conversion/importers/ascii_column_file.h"
#include "conversion/importers/ascii_items.h"
#include "conversion/importers/ascii_table_file.h"
#include "conversion/importers/bison5000_file.h"
#include "conversion/importers/dolang_file.h"
#include "conversion/importers/dt1_file.h"
#include "conversion/importers/es1225_file.h"
#include "conversion/importers/generic_file.h"
#include "conversion/importers/oyo_file.h"
#include "conversion/importers/pasi_file.h"
#include "conversion/importers/ramac_file.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/input_fields.h"
#include "shared/numbers.h"

namespace {

using korvane::fuzz::expect;

enum Reader : uint8_t {
  kAmbrogeo,
  kItems,
  kBison,
  kOyo,
  kEs1225,
  kGeneric,
  kPasi,
  kAsciiTable,
  kAsciiColumn,
  kDolang,
  kDt1,
  kRamac,
  kReaders
};

// A size-checked decoder: run on an output of the right size, then on one
// float more, which it must refuse.
template <typename Decode>
void wrong_size_refused(size_t count, Decode decode) {
  std::vector<float> wrong(count + 1);
  expect(!decode(std::span<float>(wrong)), "an output of the wrong size is refused");
}

// Samples decoded whatever the length of their bytes.
constexpr uint64_t kSmallSamples = 4096;

// Decodes `samples` samples into a fresh output when the bytes hold the
// least that `least` counts need, or when they are few; a decode that
// succeeds must have had those bytes. True when it was run.
template <typename Decode>
bool decode_checked(uint64_t samples, uint64_t least, size_t length, Decode decode) {
  const bool fits = length >= least;
  if (!fits && samples > kSmallSamples) return false;  // refused before room is made
  std::vector<float> out(static_cast<size_t>(samples));
  const bool decoded = decode(std::span<float>(out));
  expect(!decoded || fits, "a record read is shorter than the least its counts need");
  return true;
}

// Counts of 1 or more: the only ones a conversion takes.
bool counts(int32_t channels, int32_t ns) {
  return channels >= 1 && ns >= 1;
}

uint64_t product(int32_t a, int32_t b) {
  return static_cast<uint64_t>(a) * static_cast<uint64_t>(b);
}

// The header's own count, as its window proposes it; 0 when it reads as
// none.
int32_t header_count(std::string_view field) {
  return korvane::to_int16_or(korvane::leading_number(field), 0);
}

void ambrogeo_counts(std::string_view text, int32_t channels, int32_t ns) {
  if (!counts(channels, ns)) return;
  const int32_t stored = std::min(channels, conversion::kAmbrogeoChannels);
  decode_checked(product(stored, ns), conversion::ambrogeo_record_bytes(ns), text.size(),
                 [&](std::span<float> out) {
                   return conversion::decode_ambrogeo_record(text, stored, ns, out).has_value();
                 });
}

void ambrogeo(std::string_view text, int32_t channels, int32_t ns) {
  const conversion::AmbrogeoHeader header = conversion::read_ambrogeo_header(text);
  expect(header.channels.size() <= text.size() && header.samples.size() <= text.size(),
         "the header lines come from the text");
  ambrogeo_counts(text, channels, ns);
  ambrogeo_counts(text, header_count(header.channels), header_count(header.samples));
  if (counts(channels, ns) && product(channels, ns) <= kSmallSamples) {
    std::vector<float> out(product(channels, ns));
    (void)conversion::decode_ambrogeo_record(text, channels, ns, out);
    wrong_size_refused(out.size(), [&](std::span<float> wrong) {
      return conversion::decode_ambrogeo_record(text, channels, ns, wrong).has_value();
    });
  }
}

void items(std::string_view text, int32_t count) {
  conversion::ItemReader reader(text);
  double value = 0;
  int64_t read = 0;
  while (reader.next(value)) {
    ++read;
    expect(read <= static_cast<int64_t>(text.size()) + 1, "no more items than bytes");
  }
  expect(read == reader.count(), "the reader counts what it gave");
  expect(read == conversion::count_items(text), "count_items counts as the reader reads");
  expect(static_cast<uint64_t>(text.size()) >= conversion::least_item_bytes(read),
         "no more items than their least bytes allow");
  if (count < 0) return;
  decode_checked(
      static_cast<uint64_t>(count), conversion::least_item_bytes(count), text.size(),
      [&](std::span<float> out) {
        const bool enough = count <= read;
        const bool decoded =
            conversion::decode_items(text, conversion::ItemRounding::kNearest, out).has_value();
        expect(decoded == enough, "items decode exactly when the text holds enough");
        for (float sample : out)
          if (enough && std::isfinite(sample)) expect(sample == std::nearbyint(sample), "rounded");
        return decoded;
      });
}

void bison(std::span<const uint8_t> file, int32_t channels, int32_t ns) {
  const std::string_view bytes = korvane::fuzz::as_text(file.data(), file.size());
  const conversion::BisonHeader header = conversion::scan_bison_header(bytes);
  expect(header.size % 2 == 0, "the header size is even");
  expect(header.size <= file.size() + 1, "the header lies within the bytes");
  if (!counts(channels, ns)) return;
  // The header's size, and one from the input's own bytes, anywhere.
  for (const uint64_t header_size : {header.size, uint64_t{file.size() / 3}}) {
    decode_checked(
        product(channels, ns), conversion::bison_record_bytes(header_size, channels, ns),
        file.size(), [&](std::span<float> out) {
          return conversion::decode_bison_record(file, header_size, channels, ns, out).has_value();
        });
  }
  if (product(channels, ns) <= kSmallSamples) {
    wrong_size_refused(product(channels, ns), [&](std::span<float> wrong) {
      return conversion::decode_bison_record(file, header.size, channels, ns, wrong).has_value();
    });
  }
  // A lone block: a word a sample at least (a last group cut short has no
  // scale word).
  decode_checked(static_cast<uint64_t>(ns), 2 * static_cast<uint64_t>(ns), file.size(),
                 [&](std::span<float> one) {
                   return conversion::decode_bison_channel(
                              file.subspan(0, file.size() & ~size_t{1}), one)
                       .has_value();
                 });
}

void oyo(std::span<const uint8_t> file, int32_t channels, int32_t ns, bool short_samples) {
  const std::string_view header = korvane::fuzz::as_text(file.data(), file.size());
  const conversion::OyoParameters parameters = conversion::read_oyo_parameters(header);
  expect(parameters.channels.size() <= 4 && parameters.samples.size() <= 4 &&
             parameters.interval.size() <= 5,
         "the fields are no wider than their place");
  (void)conversion::read_oyo_words(header);
  const auto type = short_samples ? conversion::OyoSamples::kShort : conversion::OyoSamples::kLong;
  if (counts(channels, ns)) {
    decode_checked(
        product(channels, ns), conversion::oyo_record_bytes(type, channels, ns), file.size(),
        [&](std::span<float> out) {
          return conversion::decode_oyo_record(file, type, channels, ns, out).has_value();
        });
  }
  // The header's own counts, uncapped, checked against the file's length
  // before room is made for them, as a conversion does.
  const double header_channels = korvane::leading_number(parameters.channels);
  const double header_ns = korvane::leading_number(parameters.samples);
  if (!(header_channels >= 1 && header_channels <= 9999 && header_ns >= 1 && header_ns <= 9999)) {
    return;
  }
  const auto claimed_channels = static_cast<int32_t>(header_channels);
  const auto claimed_ns = static_cast<int32_t>(header_ns);
  if (file.size() < conversion::oyo_record_bytes(type, claimed_channels, claimed_ns)) return;
  std::vector<float> claimed(static_cast<size_t>(claimed_channels) *
                             static_cast<size_t>(claimed_ns));
  expect(
      conversion::decode_oyo_record(file, type, claimed_channels, claimed_ns, claimed).has_value(),
      "a record as long as its header's counts is read");
}

void es1225(std::span<const uint8_t> file, int32_t channels, int32_t ns, uint8_t pick) {
  if (!counts(channels, ns)) return;
  const auto type = static_cast<conversion::Es1225Samples>(pick % 3);
  // Every channel's block is looked for only in a file that may hold them.
  if (file.size() < conversion::es1225_record_bytes(type, channels, ns) &&
      product(channels, ns) > kSmallSamples)
    return;
  const uint64_t block = conversion::es1225_block_bytes(type, ns);
  for (int32_t c = 1; c <= channels; ++c) {
    const auto offset = conversion::es1225_channel_offset(file.size(), type, channels, ns, c);
    if (offset)
      expect(*offset + block + 2 <= file.size(), "a channel's block lies inside the file");
  }
  const bool fits =
      conversion::es1225_channel_offset(file.size(), type, channels, ns, 1).has_value();
  decode_checked(product(channels, ns), conversion::es1225_record_bytes(type, channels, ns),
                 file.size(), [&](std::span<float> out) {
                   const bool decoded =
                       conversion::decode_es1225_record(file, type, channels, ns, out).has_value();
                   expect(decoded == fits,
                          "a record whose blocks fit the file is read, whatever its sample type");
                   return decoded;
                 });
  if (product(channels, ns) <= kSmallSamples) {
    wrong_size_refused(product(channels, ns), [&](std::span<float> wrong) {
      return conversion::decode_es1225_record(file, type, channels, ns, wrong).has_value();
    });
  }
}

void generic(std::span<const uint8_t> file, int32_t channels, int32_t ns, uint8_t pick) {
  // The two header sizes from the file's first bytes, as a user might type
  // them: any whole or half number, negative ones too.
  if (file.size() < 2 || !counts(channels, ns)) return;
  conversion::GenericLayout layout;
  layout.header_size = static_cast<int8_t>(file[0]) * 2.5;
  layout.trace_header_size = static_cast<int8_t>(file[1]) * 1.5;
  layout.channels = channels;
  layout.ns = ns;
  layout.type = static_cast<conversion::GenericSamples>(pick % 3);
  auto decode_layout = [&] {
    const auto least = conversion::generic_record_bytes(layout);
    bool decoded = false;
    const bool run = decode_checked(
        product(channels, ns), least ? *least : UINT64_MAX, file.size(), [&](std::span<float> out) {
          decoded = conversion::decode_generic_record(file, layout, out).has_value();
          return decoded;
        });
    if (run && least && file.size() >= *least)
      expect(decoded, "a file as long as its layout needs is read");
    return decoded;
  };
  decode_layout();
  // The header size that makes the file fit the layout.
  layout.header_size = conversion::generic_header_size(layout, file.size());
  const bool fitted = decode_layout();
  if (layout.header_size >= 0 && layout.trace_header_size >= 0)
    expect(fitted, "a layout fitted to the file's length decodes");
}

void pasi(std::string_view text, int32_t channels, int32_t ns) {
  if (!counts(channels, ns)) return;
  decode_checked(
      product(channels, ns), conversion::pasi_record_bytes(channels, ns), text.size(),
      [&](std::span<float> out) {
        const bool decoded = conversion::decode_pasi_record(text, out).has_value();
        expect(decoded == (conversion::count_items(text) >= static_cast<int64_t>(out.size())),
               "a record decodes exactly when the text holds its items");
        return decoded;
      });
}

void ascii_table(std::span<const uint8_t> file, int32_t traces, int32_t ns, bool radar) {
  const auto fields = conversion::read_dzt_fields(file);
  expect(fields.has_value() == (file.size() >= conversion::kDztFieldBytes),
         "the DZT fields exactly from 30 bytes");
  if (fields) {
    const auto interval = conversion::dzt_interval(*fields);
    expect(!interval || interval->dt_word > 0, "a radar interval gives a dt word above 0");
  }
  const std::string_view text = korvane::fuzz::as_text(file.data(), file.size());
  if (!counts(traces, ns)) return;
  decode_checked(product(traces, ns), conversion::least_item_bytes(product(traces, ns)),
                 text.size(), [&](std::span<float> out) {
                   return conversion::decode_ascii_table(text, traces, ns, radar, out).has_value();
                 });
  if (product(traces, ns) <= kSmallSamples) {
    wrong_size_refused(product(traces, ns), [&](std::span<float> wrong) {
      return conversion::decode_ascii_table(text, traces, ns, radar, wrong).has_value();
    });
  }
}

void ascii_column(std::string_view text, int32_t ns) {
  (void)conversion::count_ascii_items(text);
  if (ns < 1) return;
  decode_checked(
      static_cast<uint64_t>(ns), conversion::ascii_column_bytes(ns), text.size(),
      [&](std::span<float> out) { return conversion::decode_ascii_column(text, out).has_value(); });
}

void dolang(std::string_view text) {
  const auto info = conversion::read_dolang_info(text);
  if (info) expect(info->samples != 0 || info->interval == 0, "no interval without samples");
  (void)conversion::is_dolang_channel_file(text);
  // The same text as a channel file of the samples it claims.
  if (!info || info->samples < 1) return;
  decode_checked(
      static_cast<uint64_t>(info->samples), conversion::dolang_channel_bytes(info->samples),
      text.size(), [&](std::span<float> out) {
        return conversion::decode_items(text, conversion::ItemRounding::kNone, out).has_value();
      });
}

void dt1(std::span<const uint8_t> file, int32_t traces, int32_t ns, int32_t removed) {
  const conversion::Dt1Header header =
      conversion::read_dt1_header(std::string(korvane::fuzz::as_text(file.data(), file.size())));
  (void)conversion::dt1_interval(header);
  (void)conversion::dt1_spacing(header);
  if (!counts(traces, ns)) return;
  if (removed >= ns) removed = ns - 1;
  std::vector<float> out(static_cast<size_t>(ns - removed));
  // The traces the file holds, and the one after them.
  const int64_t held = static_cast<int64_t>(
      file.size() / (conversion::kDt1TraceHeaderBytes + 2 * static_cast<uint64_t>(ns)));
  for (int64_t trace = 1; trace <= std::min<int64_t>(traces, held + 1); ++trace) {
    const korvane::Status status = conversion::decode_dt1_trace(file, trace, ns, removed, out);
    const uint64_t end = conversion::dt1_sample_offset(trace, ns) + 2 * static_cast<uint64_t>(ns);
    expect(status.has_value() == (end <= file.size()), "a trace decodes exactly when it is whole");
  }
}

void ramac(std::string_view text) {
  const conversion::RamacHeader header = conversion::read_ramac_header(std::string(text));
  const auto interval = conversion::ramac_interval(header);
  expect(!interval || (*interval >= 0 && std::isfinite(*interval)),
         "a header's interval is a number of 0 or more");
  if (conversion::ramac_window_interval_if_other(header))
    expect(interval.has_value(), "only an interval there is disagrees");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  korvane::fuzz::InputFields fields(data, size);
  const uint8_t first = fields.byte();
  const auto reader = static_cast<Reader>(first % kReaders);
  const uint8_t pick = first / kReaders;
  // The counts as typed (or, where a header carries them, the header's too).
  const int32_t channels = fields.int16();
  const int32_t ns = fields.int16();
  const std::string_view text = fields.rest();
  const std::span<const uint8_t> file(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  switch (reader) {
    case kAmbrogeo: ambrogeo(text, channels, ns); break;
    case kItems:
      items(text, counts(channels, ns)
                      ? static_cast<int32_t>(std::min<uint64_t>(product(channels, ns), INT32_MAX))
                      : -1);
      break;
    case kBison: bison(file, channels, ns); break;
    case kOyo: oyo(file, channels, ns, pick & 1); break;
    case kEs1225: es1225(file, channels, ns, pick); break;
    case kGeneric: generic(file, channels, ns, pick); break;
    case kPasi: pasi(text, channels, ns); break;
    case kAsciiTable: ascii_table(file, channels, ns, pick & 1); break;
    case kAsciiColumn: ascii_column(text, ns); break;
    case kDolang: dolang(text); break;
    case kDt1: dt1(file, channels, ns, pick % 4); break;
    case kRamac: ramac(text); break;
    case kReaders: break;
  }
  return 0;
}
