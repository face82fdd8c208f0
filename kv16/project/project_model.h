#pragma once
// The project model of kv16: the one refraction line the program holds.
//
// Conventions:
//  - shots are numbered 1 to Nb_Shots and receivers 1 to Nb_Geophones; every
//    array has an element 0 in each dimension, which exists and is never used,
//    so that shot i and receiver j are addressed with their own numbers;
//  - layers run 1 to kLayers, refractors 1 to kRefractors (refractor k is the
//    top of layer k + 1), again with an unused element 0;
//  - times in milliseconds, distances, elevations and depths in the line's
//    distance unit (metres or feet), velocities in that unit per second;
//  - an OptionalNumber with no value counts as 0 in arithmetic; it is kept
//    apart from 0 in memory (an empty Shot_Thickness is not a thickness of 0).
//
// Computations take a ProjectModel by reference; kv16 keeps its one
// program-wide instance behind kv16::project_model() (program_state.h), and
// tests and the other programs build their own.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv16 {

// A double-precision number or no value.
using OptionalNumber = std::optional<double>;

// The value an optional number has in arithmetic: no value is 0.
inline double value_of(const OptionalNumber& number) {
  return number.value_or(0.0);
}

// Element `i` of a list of numbers (per shot, per station), as arithmetic
// reads it: 0 outside the list or without a value.
inline bool has_element(const std::vector<OptionalNumber>& values, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < values.size();
}
inline double element_or_zero(const std::vector<OptionalNumber>& values, int i) {
  return has_element(values, i) ? value_of(values[static_cast<std::size_t>(i)]) : 0.0;
}
inline double element_or_zero(const std::vector<double>& values, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < values.size() ? values[static_cast<std::size_t>(i)]
                                                               : 0.0;
}

// Highest layer and refractor numbers of the per-shot interpretation arrays.
inline constexpr int kLayers = 5;
inline constexpr int kRefractors = 4;
// Highest row numbers of Receiver_Table and GRM_Table.
inline constexpr int kReceiverRows = 13;
inline constexpr int kGrmRows = 10;
// The most shots a project may hold (the new-project wizard refuses more).
inline constexpr int kMaxShots = 72;

// Rows of Receiver_Table (single precision, one column per receiver). Rows 1 to
// 12 are saved in the project file; row 13 lives in memory only.
namespace receiver_row {
inline constexpr int kDelayTime = 1;     // ms
inline constexpr int kBedrockDepth = 2;  // depth of the deepest refractor
inline constexpr int kV1 = 3;
inline constexpr int kV2 = 4;
inline constexpr int kV3 = 5;
inline constexpr int kIT1 = 6;  // intercept time 1, ms
inline constexpr int kElevation = 7;
inline constexpr int kV4 = 8;
inline constexpr int kIT2 = 9;        // intercept time 2, ms
inline constexpr int kDistance = 10;  // along the line from end shot 1
inline constexpr int kE1 = 11;        // thickness (depth) of layer 1
inline constexpr int kE2 = 12;
inline constexpr int kE3 = 13;  // not saved
inline constexpr int kLastSaved = 12;
}  // namespace receiver_row

// Rows of GRM_Table (optional numbers, one column per receiver). Rows 1 to 9
// are saved in the GRM file; row 10 lives in memory only.
namespace grm_row {
inline constexpr int kTay = 1;  // time from the first offset shot, ms
inline constexpr int kTbx = 2;  // time from the second offset shot, ms
inline constexpr int kTg = 3;   // GRM time-depth, ms
inline constexpr int kV1 = 4;
inline constexpr int kV2 = 5;
inline constexpr int kV3 = 6;
inline constexpr int kE1 = 7;
inline constexpr int kE2 = 8;
inline constexpr int kBedrockDepth = 9;
inline constexpr int kBedrockElevation = 10;  // not saved
inline constexpr int kLastSaved = 9;
}  // namespace grm_row

// A one-dimensional array of shots (0..Nb_Shots), a std::vector whose
// operator[] keeps to its elements as Array2D's operator() does: an index
// outside reads a value-initialised value and what is written through it is
// dropped. The arrays stay empty until a project is opened or created, while
// Nb_Shots already holds the settings' count.
template <typename T>
class ShotArray : public std::vector<T> {
 public:
  using std::vector<T>::vector;

  T& operator[](std::size_t i) {
    if (i >= this->size()) {
      outside_ = T{};
      return outside_;
    }
    return std::vector<T>::operator[](i);
  }
  const T& operator[](std::size_t i) const {
    if (i >= this->size()) {
      outside_ = T{};
      return outside_;
    }
    return std::vector<T>::operator[](i);
  }

  bool operator==(const ShotArray& other) const {
    return static_cast<const std::vector<T>&>(*this) == static_cast<const std::vector<T>&>(other);
  }

 private:
  mutable T outside_{};
};

// A two-dimensional array indexed (i, j) with 0 <= i <= upper1() and
// 0 <= j <= upper2(). A default-constructed (released) array has no elements
// and both upper bounds -1. An index outside the bounds never reaches the
// elements, in any build: it reads a value-initialised value (0, or no value)
// and what is written through it is dropped, as the suite's statements that
// fail are skipped. Use contains() where an index comes from data.
template <typename T>
class Array2D {
 public:
  Array2D() = default;
  // Every element value-initialised: 0, or no value for optional numbers.
  // Negative bounds give an empty array.
  Array2D(int upper1, int upper2) {
    if (upper1 < 0 || upper2 < 0) return;
    upper1_ = upper1;
    upper2_ = upper2;
    values_.resize(static_cast<std::size_t>(upper1 + 1) * static_cast<std::size_t>(upper2 + 1));
  }

  int upper1() const { return upper1_; }
  int upper2() const { return upper2_; }
  bool empty() const { return values_.empty(); }
  bool contains(int i, int j) const { return i >= 0 && i <= upper1_ && j >= 0 && j <= upper2_; }

  T& operator()(int i, int j) {
    if (!contains(i, j)) {
      outside_ = T{};
      return outside_;
    }
    return values_[index(i, j)];
  }
  const T& operator()(int i, int j) const {
    if (!contains(i, j)) {
      outside_ = T{};
      return outside_;
    }
    return values_[index(i, j)];
  }

  bool operator==(const Array2D& other) const {
    return upper1_ == other.upper1_ && upper2_ == other.upper2_ && values_ == other.values_;
  }

 private:
  std::size_t index(int i, int j) const {
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(upper2_ + 1) +
           static_cast<std::size_t>(j);
  }

  int upper1_ = -1;
  int upper2_ = -1;
  std::vector<T> values_;
  // The element an index outside the bounds reaches; reset on every such use.
  mutable T outside_{};
};

// One profile label of the main window's grid `remark_grid` (grid rows 2 to 9
// are Remarks[0] to Remarks[7]). The cells are texts, as the grid holds them:
// cell 0 the X location, cell 1 the Y location, cell 2 the vertical shift
// (numbers typed as text) and cell 3 the label text. Empty cells are "".
struct RemarkRow {
  std::array<std::string, 4> cells;
  bool operator==(const RemarkRow&) const = default;
};
inline constexpr int kRemarkRows = 8;
inline constexpr int kRemarkFirstGridRow = 2;

struct ProjectModel {
  // Full path of the project file (extension ".KV5"); empty when none is open.
  std::string Project_File;
  // Folder of the project file with its trailing separator; empty when the
  // path has no folder.
  std::string Project_Dir;
  // File name of the project without folder and without its last four
  // characters (".KV5").
  std::string Project_Name;
  // Path of the SU file holding the records of all shots, in shot order.
  std::string SU_File;
  // The unfiltered record beside a filtered copy ("_flt.su"); empty otherwise.
  std::string SU_File_Unfiltered;

  int16_t Nb_Shots = 0;
  int16_t Nb_Geophones = 0;
  OptionalNumber Line_Length;  // from end shot 1 to the last end shot
  OptionalNumber End_Shot_1;   // distance shift last applied to the line (0: none)
  OptionalNumber Total_Time;   // reciprocal time between the end shots, ms
  int16_t GRM_XY = 0;          // GRM XY distance, in receiver intervals
  // False once the reader finds shot 1 before -5 or the last shot beyond
  // Line_Length; never set true again while the program runs.
  bool Shot_Geometry_Valid = true;

  // (shot, receiver): first-break time, ms; 0 or less is no pick.
  Array2D<float> Picks;
  // (row 0..kReceiverRows, receiver): see receiver_row.
  Array2D<float> Receiver_Table;
  // (row 0..kGrmRows, receiver): see grm_row.
  Array2D<OptionalNumber> GRM_Table;
  // (shot): elevation, position along the line (0 at end shot 1), depth below
  // the ground surface; Shot_Work is a scratch value, never saved.
  ShotArray<OptionalNumber> Shot_Elevation;
  ShotArray<OptionalNumber> Shot_Position;
  ShotArray<OptionalNumber> Shot_Depth;
  ShotArray<OptionalNumber> Shot_Work;
  // (shot, layer 0..kRefractors): thickness of layers 1 to 4 under the shot.
  Array2D<OptionalNumber> Shot_Thickness;
  // (shot, layer 0..kLayers): apparent velocities of side A and side B; 0 is none.
  Array2D<int16_t> Velocity_A;
  Array2D<int16_t> Velocity_B;
  // (shot, refractor 0..kRefractors): intercept times (ms) and critical
  // (crossover) distances of sides A and B.
  Array2D<OptionalNumber> Intercept_A;
  Array2D<OptionalNumber> Intercept_B;
  Array2D<OptionalNumber> Critical_Distance_A;
  Array2D<OptionalNumber> Critical_Distance_B;

  std::array<RemarkRow, kRemarkRows> Remarks;

  bool operator==(const ProjectModel&) const = default;
};

// What the model holds for one shot or receiver, as the computations read it.
// Where a shot stands along the line: no value for a shot outside 1 to
// Nb_Shots or outside the array; a position with no value is 0.
std::optional<double> shot_position(const ProjectModel& model, int shot);
// The same, 0 for any shot outside the array (element 0 read as it stands).
double shot_position_or_zero(const ProjectModel& model, int shot);
// Receiver `receiver`'s distance along the line, 0 outside the receiver table.
double distance_of(const ProjectModel& model, int receiver);
// The thickness of layer `layer` under shot `shot`, 0 where there is none.
double shot_thickness(const ProjectModel& model, int shot, int layer);

// Gives every project array its bounds from the current Nb_Shots and
// Nb_Geophones (negative counts are taken as 0), discarding what the arrays
// held: numbers become 0, optional numbers no value. Scalars and the remark
// rows are not touched.
void Size_Project_Arrays(ProjectModel& model);

// Empties the arrays that opening a project releases (every project array but
// GRM_Table, which the reader's sizing empties later): they have no elements
// until Size_Project_Arrays runs again.
void Release_Project_Arrays(ProjectModel& model);

// Sets Project_Name and Project_Dir from a project path: the name is the part
// after the last "/" without its last four characters, the folder the part up
// to and including that "/" (empty when there is none). An empty path changes
// nothing.
void Split_Project_Path(ProjectModel& model, std::string_view path);

// The path a Save As writes for the name chosen in the dialog: ".KV5" is
// appended when the file name holds no "." ("/d/line2" -> "/d/line2.KV5";
// "/d.old/line2" -> "/d.old/line2.KV5"; "/d/line2.kv5" unchanged).
std::string save_as_path(std::string_view chosen);

}  // namespace kv16
