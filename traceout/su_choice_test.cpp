#include "traceout/su_choice.h"

#include <gtest/gtest.h>

#include "shared/test_support.h"
#include "traceout/traceout_test_support.h"

namespace traceout {
namespace {

using korvane::test_support::TempFolder;

TEST(SuChoice, FolderAndTitleComeFromThePath) {
  EXPECT_EQ(Extraction_Dossier("/data/line/line1.su"), "/data/line/");
  EXPECT_EQ(Extraction_Dossier("line1.su"), "");
  EXPECT_EQ(Extraction_Dossier(""), "");
  EXPECT_EQ(plot_title("/a/b/c/d/e/f/g/line1.su", "03-15-2011"), "line1.su Date: 03-15-2011");
}

TEST(SuChoice, HeaderGivesTracesAndRecordingTime) {
  struct Row {
    const char* name;
    int traces;
    int ns;
    int dt;
    std::size_t extra_bytes;
    const char* text3;
    const char* text6;
  };
  const Row rows[] = {
      {.name = "48 traces",
       .traces = 48,
       .ns = 1000,
       .dt = 250,
       .extra_bytes = 0,
       .text3 = "48",
       .text6 = "250"},
      {.name = "half a trace more counts no trace",
       .traces = 48,
       .ns = 1000,
       .dt = 250,
       .extra_bytes = 2120,
       .text3 = "48",
       .text6 = "250"},
      {.name = "49.5 traces are 49",
       .traces = 49,
       .ns = 1000,
       .dt = 250,
       .extra_bytes = 2120,
       .text3 = "49",
       .text6 = "250"},
      {.name = "fractional time",
       .traces = 2,
       .ns = 1001,
       .dt = 125,
       .extra_bytes = 0,
       .text3 = "2",
       .text6 = "125.125"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempFolder folder;
    const auto path = folder / "line1.su";
    testing::write_section(path, row.traces, row.ns, row.dt, {}, {});
    if (row.extra_bytes) {
      auto bytes = korvane::test_support::read_file(path);
      bytes.append(row.extra_bytes, '\0');
      korvane::test_support::write_file(path, bytes);
    }
    TraceoutState state;
    const auto fields = Lecture_Entete_SU(state, path.string());
    ASSERT_TRUE(fields.has_value());
    EXPECT_EQ(fields->Text3, row.text3);
    EXPECT_EQ(fields->Text6, row.text6);
    EXPECT_EQ(state.Nb_Samples, row.ns);
    EXPECT_EQ(state.Sample_Interval, row.dt);
  }
}

TEST(SuChoice, UnreadableFilesChangeNothing) {
  TempFolder folder;
  const auto path = folder / "bad.su";
  TraceoutState state;
  state.Nb_Samples = 500;
  state.Trace_Count = 12;
  for (const std::string& bytes : {std::string(), std::string(300, '\0'), std::string("short")}) {
    korvane::test_support::write_file(path, bytes);
    EXPECT_FALSE(Lecture_Entete_SU(state, path.string()).has_value());
  }
  EXPECT_FALSE(Lecture_Entete_SU(state, (folder / "missing.su").string()).has_value());
  EXPECT_EQ(state.Nb_Samples, 500);
  EXPECT_EQ(state.Trace_Count, 12);
  EXPECT_EQ(unreadable_file_text("/d/x.su"), "/d/x.su is not a readable SU file");
}

}  // namespace
}  // namespace traceout
