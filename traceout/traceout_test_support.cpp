#include "traceout/traceout_test_support.h"

#include <cmath>

#include "sutools/su_test_files.h"

namespace traceout::testing {
namespace {

class RecordingSink final : public korvane::PageSink {
 public:
  std::vector<Drawn> out;
  Drawn state;

  void pen(korvane::PageColour colour, double width) override {
    state.pen = colour;
    state.pen_width = width;
  }
  void brush(korvane::PageColour colour, korvane::PageBrush style) override {
    state.brush = colour;
    state.brush_style = style;
  }
  void font(const korvane::PageFont& font, korvane::PageColour) override {
    state.font_size = font.size_points;
    state.bold = font.bold;
    state.font_name = font.name;
  }
  void text_angle(double tenths) override { state.angle = tenths; }
  void text(korvane::PagePointF at, std::string_view text) override {
    add(Drawn::Kind::kText, std::span<const korvane::PagePointF>(&at, 1), text);
  }
  void line(korvane::PagePointF a, korvane::PagePointF b) override {
    const korvane::PagePointF both[2] = {a, b};
    add(Drawn::Kind::kLine, both, {});
  }
  void polyline(std::span<const korvane::PagePointF> points) override {
    add(Drawn::Kind::kPolyline, points, {});
  }
  void polygon(std::span<const korvane::PagePointF> points) override {
    add(Drawn::Kind::kPolygon, points, {});
  }

 private:
  void add(Drawn::Kind kind, std::span<const korvane::PagePointF> points, std::string_view text) {
    Drawn d = state;
    d.kind = kind;
    d.points.assign(points.begin(), points.end());
    d.text = std::string(text);
    out.push_back(std::move(d));
  }
};

}  // namespace

std::vector<Drawn> drawings(const korvane::PageDocument& doc, std::size_t index) {
  RecordingSink sink;
  if (index < doc.pages().size()) doc.pages()[index].replay(sink);
  return sink.out;
}

std::vector<Drawn> of_kind(const std::vector<Drawn>& all, Drawn::Kind kind) {
  std::vector<Drawn> out;
  for (const Drawn& d : all) {
    if (d.kind == kind) out.push_back(d);
  }
  return out;
}

std::vector<std::string> texts(const std::vector<Drawn>& all) {
  std::vector<std::string> out;
  for (const Drawn& d : all) {
    if (d.kind == Drawn::Kind::kText) out.push_back(d.text);
  }
  return out;
}

void write_section(const std::filesystem::path& path, int traces, int ns, int dt,
                   const std::function<TestWords(int)>& words,
                   const std::function<float(int, int)>& sample) {
  std::vector<sutools::testing::TestTrace> section;
  for (int t = 1; t <= traces; ++t) {
    const TestWords w = words ? words(t) : TestWords{};
    auto trace = sutools::testing::make_trace(ns, dt,
                                              {{"tracl", w.tracl ? w.tracl : t},
                                               {"trid", w.trid},
                                               {"tstat", w.tstat},
                                               {"fbp", w.fbp},
                                               {"nhs", w.nhs},
                                               {"cdp", w.cdp}});
    for (int s = 1; s <= ns; ++s) {
      trace.samples[static_cast<std::size_t>(s - 1)] = sample ? sample(t, s) : 0.0f;
    }
    section.push_back(std::move(trace));
  }
  sutools::testing::write_su(path, section);
}

}  // namespace traceout::testing
