// The conversion hub's file steps on outside files, one picked by the first
// input byte: the pick edit of an SU file in place (only the fbp words of
// whole traces change), a file put into an existing archive of the input's
// bytes (a ZIP file or not; a refused one stays as it was), and pieces of a
// split file joined back (cut at "|SPT|"; the output is the pieces byte for
// byte).

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "conversion/hub/fbp_edit.h"
#include "conversion/hub/file_splitter.h"
#include "conversion/hub/zip_archive.h"
#include "fuzz/fuzz_support.h"

namespace fs = std::filesystem;

namespace {

using korvane::fuzz::expect;

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void pick_edit(std::string_view input, uint8_t pick) {
  const fs::path file = korvane::fuzz::write_scratch_file("SHOT1.SU", input);
  const auto edit = static_cast<conversion::FbpEdit>(pick % 3 + 1);
  const double value = (static_cast<double>(pick / 3) - 40) * 2.5;
  const auto pass = conversion::edit_fbp_file(file, edit, value);
  const std::string after = contents(file);
  expect(after.size() == input.size(), "the file keeps its length");
  if (!pass) {
    expect(after == input, "a refused edit leaves the file as it was");
    return;
  }
  const uint64_t trace_bytes = 240 + 4 * static_cast<uint64_t>(pass->ns);
  expect(pass->traces * trace_bytes + static_cast<uint64_t>(pass->partial_bytes) == input.size(),
         "whole traces and a rest make the file");
  for (size_t i = 0; i < input.size(); ++i) {
    if (after[i] == input[i]) continue;
    const uint64_t in_trace = i % trace_bytes;
    expect(i / trace_bytes < static_cast<uint64_t>(pass->traces) &&
               (in_trace == 222 || in_trace == 223),
           "only the fbp words of whole traces change");
  }
  int64_t changed = 0;
  for (int64_t k = 0; k < pass->traces; ++k) {
    const size_t at = static_cast<size_t>(k) * trace_bytes + 222;
    if (after.compare(at, 2, input.substr(at, 2)) != 0) ++changed;
  }
  expect(changed == pass->changed, "the picks that change are those counted");
}

void archive(std::string_view input) {
  const fs::path file = korvane::fuzz::write_scratch_file("SHOT1.SU", "a trace of a shot");
  const fs::path zip = korvane::fuzz::write_scratch_file("SHOT1.ZIP", input);
  const korvane::Status status = conversion::zip_file(file, zip);
  if (!status) expect(contents(zip) == input, "a refused archive stays as it was");
  expect(contents(file) == "a trace of a shot", "the file put in stays as it was");
}

void join(std::string_view input) {
  std::vector<fs::path> pieces;
  std::string joined;
  std::string_view rest = input;
  while (pieces.size() < 4) {
    const auto [piece, tail] = korvane::fuzz::split_once(rest, "|SPT|");
    const std::string name = "MyFile_0" + std::to_string(pieces.size() + 1) + "_doc.spt";
    pieces.push_back(korvane::fuzz::write_scratch_file(name, piece));
    joined += piece;
    if (tail.data() == nullptr || tail.empty()) break;
    rest = tail;
  }
  const fs::path output = korvane::fuzz::scratch_folder() / "MyFile.doc";
  const auto length = conversion::join_files(pieces, output);
  expect(length.has_value(), "readable pieces are joined");
  expect(*length == joined.size() && contents(output) == joined, "the pieces byte for byte");
  const auto onto_piece = conversion::join_files(pieces, pieces.back());
  expect(!onto_piece.has_value(), "a piece is never the output");
  const auto proposal = conversion::join_proposal(pieces.front());
  expect(proposal && proposal->filename() == "MyFile.doc", "the file a piece rebuilds");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string_view input = korvane::fuzz::as_text(data + 2, size - 2);
  switch (data[0] % 3) {
    case 0: pick_edit(input, data[1]); break;
    case 1: archive(input); break;
    default: join(input); break;
  }
  return 0;
}
