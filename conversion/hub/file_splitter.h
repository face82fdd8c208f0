#pragma once
// Cutting a file into numbered pieces of a chosen size and joining pieces
// back, byte for byte. A piece of "MyFile.doc" is "MyFile_NN_doc.spt"
// beside it: NN from 01, then 10, 11 ... 100. Standard C++ only; every copy
// streams in 1 MiB blocks and every file is written through a temporary
// file (shared/atomic_file.h).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "shared/result.h"

namespace conversion {

// Pieces of one split: 32,767 at most; pieces joined at once: 99 at most.
inline constexpr int kMaxPieces = 32767;
inline constexpr int kMaxJoined = 99;

// Piece `k` (from 1) of `source`: stem and extension are the file name cut
// at its last "." (no "." : the whole name and an empty extension), so
// "/d/LINE.A/MyFile.doc" -> "/d/LINE.A/MyFile_01_doc.spt" and "/d/notes"
// -> "/d/notes_01_.spt".
std::filesystem::path piece_name(const std::filesystem::path& source, int k);

// length / size rounded down, plus one (a file of exactly one size gives
// two pieces, the second empty). nullopt for a size below 1 or more than
// kMaxPieces pieces.
std::optional<int> piece_count(uint64_t length, int64_t size);

// The pieces in the order they are joined: by path, byte order, so the
// pieces of one stem come in NN order.
std::vector<std::filesystem::path> join_order(std::vector<std::filesystem::path> pieces);

// The file a piece rebuilds: its file name less the trailing "_NN_ext.spt"
// (any case) followed by "." and ext ("/d/MY_DATA/MyFile_01_doc.spt" ->
// "/d/MY_DATA/MyFile.doc"; "notes_01_.spt" -> "notes"). nullopt for a name
// of another form.
std::optional<std::filesystem::path> join_proposal(const std::filesystem::path& piece);

struct SplitEvents {
  // Asked for a piece that exists already; false stops the split (pieces
  // written so far stay). Empty: replace it.
  std::function<bool(const std::filesystem::path& piece)> overwrite = {};
  // Told after each piece is complete.
  std::function<void(const std::filesystem::path& piece)> written = {};
};

// Writes the pieces of `source`, `size` bytes each, the last one what is
// left; `count` is piece_count() of its length. kCancelled when the user
// stopped it; kOpenFailed / kReadFailed for the source, kOpenFailed /
// kWriteFailed (detail: the piece) for a piece; the pieces finished before
// stay.
korvane::Status split_file(const std::filesystem::path& source, int64_t size, int count,
                           const SplitEvents& events = {});

// Writes `pieces`, in the order given, into `output` and gives its length.
// kInvalidArgument (detail: the piece) when the output is one of the
// pieces; kNotFound (detail: the piece) for a missing piece;
// kReadFailed / kWriteFailed otherwise. On any error the output keeps what it
// held.
korvane::Result<uint64_t> join_files(const std::vector<std::filesystem::path>& pieces,
                                     const std::filesystem::path& output);

}  // namespace conversion
