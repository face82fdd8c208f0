#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "kv16/project/project_file.h"
#include "kv16/project/project_file_items.h"
#include "shared/atomic_file.h"
#include "shared/numbers.h"
#include "shared/text_util.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::ErrorCode;
using korvane::fail;
using korvane::PrintLine;

// A new project or GRM file is readable by everyone and writable by its owner
// (less the umask); a file already there keeps its permissions.
constexpr fs::perms kNewFileMode = static_cast<fs::perms>(0644);

// A section 6 value: nearest(value x scale) as a whole number. Values beyond
// 16 bits are written whole rather than dropped, so that the line keeps its
// five items; beyond 32 bits (which no reader could take) they are held at
// the 32-bit limit, and NaN is written as 0.
double section6_value(const OptionalNumber& number, double scale) {
  const double scaled = korvane::nearest(value_of(number) * scale);
  if (std::isnan(scaled)) return 0.0;
  if (scaled > 2147483647.0) return 2147483647.0;
  if (scaled < -2147483648.0) return -2147483648.0;
  return scaled;
}

// A pick in whole hundredths, rounded down, unless the nearest hundredth is
// the one the pick stands for: the hundredth whose nearest single value it is
// (a pick taken back from its grid text, "44.73") or that the reader gives
// it. A pick read from the file is thus written back as it was read, and
// one shown as "44.73" is saved as 4473, not 4472.
double pick_hundredths(float pick) {
  const double scaled = static_cast<double>(pick) * 100.0;
  const auto stands_for = [pick](double hundredths) {
    return pick == static_cast<float>(hundredths / 100.0) ||
           pick == pick_from_hundredths(hundredths);
  };
  const double below = std::floor(scaled);
  if (stands_for(below)) return below;
  const double nearest = korvane::nearest(scaled);
  if (stands_for(nearest)) return nearest;
  return below;
}

bool sized_for_counts(const ProjectModel& m) {
  const int shots = m.Nb_Shots;
  const int receivers = m.Nb_Geophones;
  const auto shot_vector_ok = [shots](const std::vector<OptionalNumber>& v) {
    return v.size() > static_cast<std::size_t>(shots);
  };
  const auto per_shot_ok = [shots](int upper1, int upper2, int needed2) {
    return upper1 >= shots && upper2 >= needed2;
  };
  return per_shot_ok(m.Picks.upper1(), m.Picks.upper2(), receivers) &&
         m.Receiver_Table.upper1() >= receiver_row::kLastSaved &&
         m.Receiver_Table.upper2() >= receivers && shot_vector_ok(m.Shot_Elevation) &&
         shot_vector_ok(m.Shot_Position) && shot_vector_ok(m.Shot_Depth) &&
         per_shot_ok(m.Velocity_A.upper1(), m.Velocity_A.upper2(), kLayers) &&
         per_shot_ok(m.Velocity_B.upper1(), m.Velocity_B.upper2(), kLayers) &&
         per_shot_ok(m.Intercept_A.upper1(), m.Intercept_A.upper2(), kRefractors) &&
         per_shot_ok(m.Intercept_B.upper1(), m.Intercept_B.upper2(), kRefractors) &&
         per_shot_ok(m.Critical_Distance_A.upper1(), m.Critical_Distance_A.upper2(), kRefractors) &&
         per_shot_ok(m.Critical_Distance_B.upper1(), m.Critical_Distance_B.upper2(), kRefractors) &&
         per_shot_ok(m.Shot_Thickness.upper1(), m.Shot_Thickness.upper2(), kRefractors);
}

}  // namespace

bool is_cancel_pattern(std::string_view path) {
  return korvane::same_nocase(path, kCancelPattern);
}

std::string project_file_text(const ProjectModel& m) {
  const int shots = m.Nb_Shots;
  const int receivers = m.Nb_Geophones;
  std::string out;
  out.reserve(static_cast<std::size_t>(shots + 12) * static_cast<std::size_t>(receivers) * 8 +
              static_cast<std::size_t>(shots) * 300 + 1024);

  // 1: counts and line length.
  out += PrintLine()
             .number(shots)
             .next_zone()
             .number(value_of(m.Line_Length))
             .next_zone()
             .number(receivers)
             .str();

  // 2: picks in whole hundredths, rounded down.
  for (int i = 1; i <= shots; ++i) {
    for (int j = 1; j <= receivers; ++j) {
      out += korvane::print_text(pick_hundredths(m.Picks(i, j)));
    }
    out += kLineEnd;
  }

  // 3: receiver rows 1 to 12 in whole hundredths of the single value, rounded
  // as the reader rounds a whole item (halves to even).
  for (int r = 1; r <= receiver_row::kLastSaved; ++r) {
    for (int j = 1; j <= receivers; ++j) {
      const float hundredths = m.Receiver_Table(r, j) * 100.0f;
      out += korvane::print_text(korvane::nearest(static_cast<double>(hundredths)));
    }
    out += kLineEnd;
  }

  // 4: shot geometry in whole hundredths, rounded as the reader rounds.
  for (int i = 1; i <= shots; ++i) {
    for (const ShotArray<OptionalNumber>* values :
         {&m.Shot_Elevation, &m.Shot_Position, &m.Shot_Depth}) {
      const double value = value_of((*values)[static_cast<std::size_t>(i)]);
      out += korvane::print_text(korvane::nearest(value * 100.0));
    }
    out += kLineEnd;
  }

  // 5: velocities of sides A and B, layer by layer inside each shot.
  for (int i = 1; i <= shots; ++i) {
    for (int k = 1; k <= kLayers; ++k) {
      out += korvane::print_text(m.Velocity_A(i, k));
      out += korvane::print_text(m.Velocity_B(i, k));
      out += kLineEnd;
    }
  }

  // 6: intercept times and critical distances in tenths, thickness in hundredths.
  for (int i = 1; i <= shots; ++i) {
    for (int k = 1; k <= kRefractors; ++k) {
      out += korvane::print_text(section6_value(m.Intercept_A(i, k), 10.0));
      out += korvane::print_text(section6_value(m.Intercept_B(i, k), 10.0));
      out += korvane::print_text(section6_value(m.Critical_Distance_A(i, k), 10.0));
      out += korvane::print_text(section6_value(m.Critical_Distance_B(i, k), 10.0));
      out += korvane::print_text(section6_value(m.Shot_Thickness(i, k), 100.0));
      out += kLineEnd;
    }
  }

  // 7: the SU record.
  out += quoted_item(m.SU_File);
  out += kLineEnd;

  // 8: the profile labels.
  for (const RemarkRow& row : m.Remarks) {
    out += PrintLine()
               .number(korvane::leading_number(row.cells[0]))
               .next_zone()
               .number(korvane::leading_number(row.cells[1]))
               .next_zone()
               .number(korvane::leading_number(row.cells[2]))
               .next_zone()
               .text(quoted_item(row.cells[3]))
               .str();
  }

  // 9 and 10: total time plus one, end shot.
  out += PrintLine().number(value_of(m.Total_Time) + 1.0).str();
  out += PrintLine().optional_number(m.End_Shot_1).str();
  return out;
}

korvane::Status replace_file_text(const fs::path& path, std::string_view bytes) {
  return korvane::write_file_atomically(path, bytes,
                                        {.create_mode = kNewFileMode, .keep_permissions = true});
}

korvane::Status Write_Project_File(const ProjectModel& model, const fs::path& path) {
  if (model.Nb_Shots < 0 || model.Nb_Geophones < 0 || !sized_for_counts(model)) {
    return fail(ErrorCode::kInvalidArgument, "project arrays not sized for " +
                                                 std::to_string(model.Nb_Shots) + " shots and " +
                                                 std::to_string(model.Nb_Geophones) + " receivers");
  }
  return replace_file_text(path, project_file_text(model));
}

}  // namespace kv16
