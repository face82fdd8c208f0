// The `SEGY` window: its controls, the batch files it runs and the test
// display.
#include "conversion/suutil/segy_to_su_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPoint>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <unistd.h>

#include <optional>
#include <system_error>
#include <vector>

#include "conversion/hub/hub_boxes.h"
#include "conversion/hub/hub_helpers.h"
#include "conversion/hub/su_batch.h"
#include "conversion/suutil/segy_to_su.h"
#include "conversion/suutil/window_text.h"
#include "platform/dialogs.h"
#include "platform/key_filter.h"
#include "platform/rich_text.h"
#include "platform/window_helpers.h"
#include "shared/atomic_file.h"
#include "shared/file_read.h"
#include "shared/file_tests.h"
#include "shared/folders.h"
#include "shared/numbers.h"
#include "shared/rtf_text.h"
#include "shared/su_file.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Buttons;
using korvane::Icon;
using window_text::less_last;
using window_text::path_of;
using window_text::path_text;
using window_text::qs;

constexpr int px(int twips) {
  return twips / 15;
}

std::string utf8(const QString& text) {
  return text.toStdString();
}
int32_t whole_value(const QLineEdit* box) {
  return korvane::to_int32_or(korvane::leading_number(utf8(box->text())), 0);
}

// The folder of the window's work files.
fs::path work_files_folder() {
  auto folder = korvane::writable_folder_for_outputs();
  return folder ? *folder : korvane::work_folder();
}

void remove_quietly(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

std::optional<uint64_t> size_of(const fs::path& path) {
  std::error_code error;
  const uintmax_t size = fs::file_size(path, error);
  if (error) return std::nullopt;
  return static_cast<uint64_t>(size);
}

// `text` less its last `count` characters (nothing left when shorter).
// Copies the bytes of `source` after its first `skip` bytes into `target`,
// block by block; `target` appears only when the copy is complete.
korvane::Status copy_after(const fs::path& source, uint64_t skip, const fs::path& target) {
  auto in = korvane::open_existing_file(source, korvane::FileAccess::kReadOnly);
  if (!in) return korvane::fail(in.error().code, in.error().detail);
  auto length = korvane::file_length(in->fd());
  if (!length) return korvane::fail(length.error().code, length.error().detail);
  if (*length <= skip) return korvane::fail(korvane::ErrorCode::kTruncated, source.string());
  auto out = korvane::OutputFile::create(target);
  if (!out) return korvane::fail(out.error().code, out.error().detail);
  std::vector<uint8_t> block(korvane::kBlockBytes);
  uint64_t offset = skip;
  while (offset < *length) {
    const size_t count = static_cast<size_t>(std::min<uint64_t>(block.size(), *length - offset));
    const std::span<uint8_t> bytes(block.data(), count);
    if (auto read = korvane::pread_all(in->fd(), bytes, offset); !read) return read;
    if (auto written = out->write(bytes); !written) return written;
    offset += count;
  }
  return out->commit();
}

// segyread's words and, when `clean`, segyclean after it. The reel headers
// segyread keeps go into the work folder, never beside the programs.
sutools::ToolPipeline segyread_pipeline(std::vector<std::string> words, bool clean,
                                        const fs::path& output) {
  words.push_back("hfile=" + (work_files_folder() / "header").string());
  words.push_back("bfile=" + (work_files_folder() / "binary").string());
  sutools::ToolPipeline pipeline;
  pipeline.tools.push_back({"segyread", std::move(words)});
  if (clean) pipeline.tools.push_back({"segyclean", {}});
  pipeline.output = output;
  return pipeline;
}

QLineEdit* line_edit(const char* name, const QString& text, int width_twips = 900) {
  auto* box = new QLineEdit(text);
  box->setObjectName(name);
  box->setFixedWidth(px(width_twips));
  return box;
}

}  // namespace

SegyToSuWindow::SegyToSuWindow(ConversionState& state) : QWidget(nullptr), state_(state) {
  setObjectName("SEGY");
  setWindowTitle("SEG-Y to SU");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(px(7155), px(6645));

  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName("SSTab1");
  SSTab1->addTab(build_parameters_tab(), "Parameters");
  SSTab1->addTab(build_display_tab(), "Display");
  RichTextBox1 = new QTextEdit;
  RichTextBox1->setObjectName("RichTextBox1");
  RichTextBox1->setReadOnly(true);
  SSTab1->addTab(RichTextBox1, "SEG-Y info");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(SSTab1);
  korvane::centre_on_screen(this);
  Form_Load();
}

QWidget* SegyToSuWindow::build_parameters_tab() {
  auto* tab = new QWidget;
  auto* column = new QVBoxLayout(tab);
  Command1 = new QPushButton("Press here to select all SEG-Y record to convert to SU");
  Command1->setObjectName("Command1");
  Command1->setToolTip("Sample rate, trace number and sample/trace must be constant");
  List1 = new QListWidget;
  List1->setObjectName("List1");
  List1->setFixedHeight(px(1300));
  column->addWidget(Command1);
  column->addWidget(List1);

  Text4 = line_edit("Text4", "1024");
  Text4->setToolTip("number of sample per trace");
  Text12 = line_edit("Text12", "100");
  Text5 = line_edit("Text5", "24");
  Text1 = line_edit("Text1", "1");
  Text3 = line_edit("Text3", "9999");
  Text11 = line_edit("Text11", "1");
  Text6 = line_edit("Text6", "1", 500);
  Text6->setToolTip("1=convert to native format");
  Text7 = line_edit("Text7", "0", 500);
  Text7->setToolTip("quit if bhed format is not equal 1 2 or 3");
  Text8 = line_edit("Text8", "1", 500);
  Text8->setToolTip("0= for little-endian machine PC");
  for (QLineEdit* box : {Text4, Text12, Text3}) korvane::install_key_filter(box, "0123456789");
  for (QLineEdit* box : {Text6, Text7, Text8}) korvane::install_key_filter(box, "01");

  auto* frame = new QWidget;
  frame->setObjectName("Frame1");
  auto* grid = new QGridLayout(frame);
  auto add = [grid](int row, int col, const QString& label, QWidget* box, bool red = false) {
    auto* text = new QLabel(label);
    if (red) text->setStyleSheet("color: red");
    grid->addWidget(text, row, col * 2, Qt::AlignRight);
    grid->addWidget(box, row, col * 2 + 1);
  };
  add(0, 0, "Sample", Text4);
  add(1, 0, "Sample rate", Text12);
  add(2, 0, "Channels", Text5);
  add(3, 0, "Records Nb", Text11);
  add(0, 1, "Convert from trace", Text1);
  add(1, 1, "To trace", Text3);
  add(0, 2, "Conv=", Text6, true);
  add(1, 2, "Over=", Text7, true);
  add(2, 2, "Endian=", Text8, true);
  column->addWidget(frame);

  Check1 = new QCheckBox("Delete  single SU file");
  Check1->setObjectName("Check1");
  Check1->setToolTip("if checked, unitary SU files are deleted");
  column->addWidget(Check1);

  Command4 = new QPushButton("Output SU file");
  Command4->setObjectName("Command4");
  Text2 = new QLineEdit(" ");
  Text2->setObjectName("Text2");
  auto* output_row = new QHBoxLayout;
  output_row->addWidget(Command4);
  output_row->addWidget(Text2, 1);
  column->addLayout(output_row);

  Command5 = new QPushButton("Test");
  Command5->setObjectName("Command5");
  Command5->setToolTip("Press here to check conversion parameters");
  Command2 = new QPushButton("Convert");
  Command2->setObjectName("Command2");
  Command2->setEnabled(false);
  Command3 = new QPushButton("Quick SEGY Conversion");
  Command3->setObjectName("Command3");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command5);
  buttons->addWidget(Command2);
  buttons->addWidget(Command3);
  column->addLayout(buttons);

  ProgressBar1 = new QProgressBar;
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setTextVisible(false);
  Text10 = new QLabel;
  Text10->setObjectName("Text10");
  column->addWidget(ProgressBar1);
  column->addWidget(Text10);
  column->addStretch(1);

  connect(Command1, &QPushButton::clicked, this, &SegyToSuWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &SegyToSuWindow::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &SegyToSuWindow::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &SegyToSuWindow::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &SegyToSuWindow::Command5_Click);
  return tab;
}

QWidget* SegyToSuWindow::build_display_tab() {
  auto* tab = new QWidget;
  auto* column = new QVBoxLayout(tab);
  ecran = new korvane::CanvasWidget(nullptr, QSize(px(6495), px(5175)),
                                    {.scale_mode = korvane::ScaleMode::kPixels});
  ecran->setObjectName("ecran");
  ecran->setFixedSize(px(6495), px(5175));
  Text13 = new QLineEdit("2");
  Text13->setObjectName("Text13");
  Text13->setToolTip("You can change here amplitude scale factor");
  Text13->setFixedWidth(px(600));
  auto* label = new QLabel(
      "Check here the conversion result, if necessary change the parameters CONV, OVER, ENDIAN "
      "and re-run TEST, when OK press CONVERT");
  label->setObjectName("Label12");
  label->setWordWrap(true);
  auto* row = new QHBoxLayout;
  row->addWidget(Text13);
  row->addWidget(label, 1);
  column->addWidget(ecran, 0, Qt::AlignHCenter);
  column->addLayout(row);
  connect(Text13, &QLineEdit::textChanged, this, [this] { Display_SU(test_file()); });
  connect(ecran, &korvane::CanvasWidget::mouse_moved, this,
          [this](Qt::MouseButtons, Qt::KeyboardModifiers, double x, double y) {
            ecran_MouseMove(x, y);
          });
  return tab;
}

void SegyToSuWindow::Form_Load() {
  const std::optional<fs::path> manual =
      korvane::find_file_nocase(korvane::program_folder() / "manual" / "seg.rtf");
  if (!manual) return;
  const korvane::Result<std::string> bytes = korvane::read_whole_file(*manual);
  // Shown formatted; a file that is no RTF document leaves the box empty.
  if (bytes && korvane::looks_like_rtf(*bytes))
    (void)korvane::show_document_text(*RichTextBox1, *bytes);
}

fs::path SegyToSuWindow::test_file() const {
  return work_files_folder() / "conv_test.su";
}

void SegyToSuWindow::set_busy(bool busy) {
  for (QPushButton* button : {Command1, Command3, Command4, Command5}) button->setEnabled(!busy);
  if (busy) Command2->setEnabled(false);
}

void SegyToSuWindow::Command1_Click() {
  korvane::FileDialogOptions options = file_dialog(
      "SEG-Y file selection", "SEG-Y file |*.SGY;*.SEGY|All files|*.*|", "*.SGY", state_);
  options.allow_multiple = true;
  options.must_exist = true;
  const std::optional<QStringList> chosen = korvane::open_files_dialog(options);
  if (!chosen || chosen->isEmpty()) return;
  state_.Input_Path = utf8(chosen->front());
  Check_Folder_Spaces(state_.Input_Path, state_.Current_Folder);
  List1->clear();
  List1->addItems(*chosen);
  Text11->setText(QString::number(chosen->size()));
  Text2->setText(less_last(chosen->front(), 3) + "SU");
  // A multiple choice reads its header from the second file, as the window
  // always did.
  read_header(path_of(chosen->size() > 1 ? (*chosen)[1] : chosen->front()));
}

void SegyToSuWindow::read_header(const fs::path& header_file) {
  const korvane::Result<SegyFirstTrace> first = read_segy_first_trace(header_file);
  const SegyFirstTrace found = first ? *first : SegyFirstTrace{};
  state_.Sample_Interval = static_cast<int16_t>(found.dt);
  Text4->setText(QString::number(found.ns));
  Text12->setText(QString::number(found.dt));
  if (found.ns < 1) {
    if (!header_check_run(header_file)) return;
  } else {
    state_.Trace_Count = static_cast<int32_t>(found.trace_count);
    Text6->setText("1");
    Text7->setText("0");
    Text8->setText("0");
  }
  Text5->setText(QString::number(state_.Trace_Count));
  Text3->setText(QString::number(static_cast<int64_t>(state_.Trace_Count) * whole_value(Text11)));
}

bool SegyToSuWindow::header_check_run(const fs::path& header_file) {
  Read_SU_Folder(state_);
  const fs::path one_trace = work_files_folder() / "tmp.su";
  const BatchResult run =
      Run_SU_Batch({segyread_pipeline(
                       {"tape=" + header_file.string(), "endian=0", "conv=1", "over=0", "trmax=1"},
                       false, one_trace)},
                   ShowMode::kMinimised, {}, state_);
  if (!run.ok()) {
    if (run.outcome == BatchOutcome::kFailed) {
      korvane::message_box(failure_text(" Conversion problem...verify parameters", run),
                           Buttons::kOk, Icon::kCritical, check_title());
    }
    return false;
  }
  korvane::message_box(path_text(header_file) + " Bytes are swapped, endian must be set at zero",
                       Buttons::kOk, Icon::kInformation, check_title());
  auto su = korvane::SuFile::open(one_trace, korvane::FileAccess::kReadOnly);
  const int ns = su ? su->ns() : 0;
  Text4->setText(QString::number(ns));
  const auto size = size_of(header_file);
  state_.Trace_Count = static_cast<int32_t>(segy_trace_count(size.value_or(0), ns));
  Text6->setText("0");
  Text7->setText("1");
  Text8->setText("0");
  return true;
}

void SegyToSuWindow::Command5_Click() {
  if (List1->count() == 0) return;
  const auto params = check_segyread_texts(
      {utf8(Text6->text()), utf8(Text7->text()), utf8(Text8->text()), "0", "0", "0"});
  if (!params) {
    korvane::message_box(qs(params.error().detail) + " must be 0 or 1", Buttons::kOk,
                         Icon::kExclamation, check_title());
    return;
  }
  set_busy(true);
  const fs::path test = test_file();
  remove_quietly(test);
  const BatchResult run = Run_SU_Batch(
      {segyread_pipeline(segyread_words(path_of(List1->item(0)->text()), *params), false, test)},
      ShowMode::kNormal, {}, state_);
  set_busy(false);
  if (run.outcome == BatchOutcome::kBusy) return;
  if (!run.ok()) {
    korvane::message_box(
        failure_text(" Conversion problem... modify ENDIAN, OVER or CONV parameters and re run",
                     run),
        Buttons::kOk, Icon::kCritical, check_title());
  }
  Command2->setEnabled(true);
  Display_SU(test);
}

void SegyToSuWindow::Command2_Click() {
  const int32_t records = whole_value(Text11);
  if (records < 1) {
    korvane::message_box("Records Nb must be 1 or more", Buttons::kOk, Icon::kExclamation,
                         check_title());
    return;
  }
  const auto params =
      check_segyread_texts({utf8(Text6->text()), utf8(Text7->text()), utf8(Text8->text()),
                            utf8(Text4->text()), utf8(Text1->text()), utf8(Text3->text())});
  if (!params) {
    korvane::message_box(
        qs(params.error().detail) + " must be 0 or 1 (Conv=, Over=, Endian=) or a whole number",
        Buttons::kOk, Icon::kExclamation, check_title());
    return;
  }
  if (List1->count() == 0) return;
  Read_SU_Folder(state_);
  QString output = Text2->text().trimmed();
  if (output.isEmpty()) return;
  bool replace = false;
  if (fs::exists(path_of(output))) {
    if (korvane::message_box("Outfile name already exists, kill this file ?", Buttons::kYesNo,
                             Icon::kQuestion, check_title()) == Answer::kYes) {
      replace = true;
    } else {
      const std::optional<QString> answer =
          korvane::input_box({}, "Enter a new output file name", output);
      if (!answer || answer->trimmed().isEmpty()) return;
      output = answer->trimmed();
      Text2->setText(output);
    }
  }
  state_.Output_Path = utf8(output);
  state_.Selected_File_Count = static_cast<int16_t>(std::min<int32_t>(records, 32767));
  if (records == 1) {
    set_busy(true);
    const BatchResult run =
        Run_SU_Batch({segyread_pipeline(segyread_words(path_of(List1->item(0)->text()), *params),
                                        true, path_of(output))},
                     ShowMode::kNormal, {}, state_);
    set_busy(false);
    Command2->setEnabled(true);
    if (run.outcome == BatchOutcome::kBusy) return;
    if (run.ok()) {
      korvane::message_box(" Conversion OK", Buttons::kOk, Icon::kInformation, check_title());
    } else {
      korvane::message_box(failure_text(" Conversion problem...verify parameters", run),
                           Buttons::kOk, Icon::kCritical, check_title());
    }
    return;
  }
  bool append_old = false;
  if (!replace && fs::exists(path_of(output))) {
    if (korvane::message_box("Output file name already exists, new file will be appended ?",
                             Buttons::kOkCancel, Icon::kNone, check_title()) != Answer::kOk) {
      return;
    }
    append_old = true;
  }
  set_busy(true);
  convert_records(path_of(output), append_old);
  set_busy(false);
  Command2->setEnabled(true);
}

void SegyToSuWindow::convert_records(const fs::path& output, bool append_old) {
  const auto params =
      check_segyread_texts({utf8(Text6->text()), utf8(Text7->text()), utf8(Text8->text()),
                            utf8(Text4->text()), utf8(Text1->text()), utf8(Text3->text())});
  if (!params) return;
  const int32_t records = whole_value(Text11);
  const fs::path record_file = work_files_folder() / "tempo.su";
  // The records gather in a file beside the output, which takes its place
  // only when every record is in.
  const fs::path gathered = output.parent_path() / ("." + output.filename().string() + ".part" +
                                                    std::to_string(::getpid()));
  struct RemoveGathered {
    const fs::path& path;
    ~RemoveGathered() { remove_quietly(path); }
  } remove_gathered{gathered};
  const korvane::WaitCursor wait;
  const QString problem_text = " Conversion problem...verify parameters";
  auto problem = [](const QString& text) {
    korvane::message_box(text, Buttons::kOk, Icon::kCritical, check_title());
  };
  remove_quietly(gathered);
  korvane::Status started = append_old ? Concat_Files(output, fs::path(), gathered)
                                       : korvane::write_file_atomically(gathered, "");
  if (!started) {
    problem(problem_text);
    return;
  }
  ProgressBar1->setRange(1, std::max(records, 2));
  uint64_t expected = 0;
  int32_t converted = 0;
  for (int32_t i = 1; i <= records; ++i) {
    ProgressBar1->setValue(i);
    Text10->setText("Convert file " + qs(korvane::number_text(i)));
    const QString input = i <= List1->count() ? List1->item(i - 1)->text() : QString();
    if (input.isEmpty() || !fs::is_regular_file(path_of(input))) {
      korvane::message_box(input + " does not exist, squip to next file");
      continue;
    }
    const BatchResult run = Run_SU_Batch(
        {segyread_pipeline(segyread_words(path_of(input), *params), true, record_file)},
        ShowMode::kMinimised, {}, state_);
    if (run.outcome == BatchOutcome::kBusy) return;
    if (!run.ok()) {
      problem(failure_text(problem_text, run));
      return;
    }
    const std::optional<uint64_t> size = size_of(record_file);
    if (!size || !Concat_Files(gathered, record_file, gathered)) {
      problem(problem_text);
      return;
    }
    expected += *size;
    ++converted;
    if (Check1->isChecked()) remove_quietly(record_file);
  }
  if (converted == 0 && !append_old) {
    problem(problem_text);
    return;
  }
  std::error_code error;
  fs::rename(gathered, output, error);
  if (error) {
    problem(problem_text);
    return;
  }
  const uint64_t length = size_of(output).value_or(0);
  const QString text = length == expected
                           ? path_text(output) + " has been recorded OK size:" +
                                 qs(korvane::number_text(static_cast<double>(length)))
                           : QString(" You must check file and file size");
  // The report closes itself after three seconds.
  korvane::message_box_closing(text, 3000, Buttons::kOk, Icon::kInformation, qs(kConvertedTitle));
}

void SegyToSuWindow::Command3_Click() {
  korvane::message_box(
      " This module remove the SEGY File Header (3200 + 400 bytes)  and swap all bytes",
      Buttons::kOk, Icon::kInformation, check_title());
  korvane::FileDialogOptions options =
      file_dialog("File to be splitted", "All files|*.*|", "*.*", state_);
  options.must_exist = true;
  const std::optional<QString> chosen = korvane::open_file_dialog(options);
  if (!chosen || chosen->size() <= 4) return;
  const fs::path input = path_of(*chosen);
  const auto first = read_segy_first_trace(input);
  if (first && first->format_code == 1 &&
      korvane::message_box("The samples of this file are IBM floats (format 1): this module "
                           "only swaps their bytes, they stay IBM floats. Go on ?",
                           Buttons::kOkCancel, Icon::kExclamation, check_title()) != Answer::kOk) {
    return;
  }
  const fs::path output = path_of(less_last(*chosen, 4) + ".su");
  const fs::path stripped = work_files_folder() / "tempo.su";
  set_busy(true);
  bool ok = false;
  QString problem_text = " Conversion problem...verify parameters";
  {
    const korvane::WaitCursor wait;
    if (copy_after(input, static_cast<uint64_t>(kSegyReelBytes), stripped)) {
      sutools::ToolPipeline swap;
      swap.inputs = {stripped};
      swap.tools = {{"suswapfiles", {}}};
      swap.output = output;
      const BatchResult run = Run_SU_Batch({swap}, ShowMode::kNormal, {}, state_);
      ok = run.ok();
      if (!ok) problem_text = failure_text(problem_text, run);
    }
    remove_quietly(stripped);
  }
  set_busy(false);
  if (ok) {
    korvane::message_box(path_text(output) + " Conversion OK", Buttons::kOk, Icon::kInformation,
                         check_title());
  } else {
    korvane::message_box(problem_text, Buttons::kOk, Icon::kCritical, check_title());
  }
}

void SegyToSuWindow::Command4_Click() {
  const std::optional<QString> chosen = korvane::open_file_dialog(
      file_dialog("SU File name selection", "Seismic File |*.SU|All files|*.*|", "*.SU", state_));
  if (!chosen || chosen->isEmpty()) return;
  Text2->setText(*chosen);
}

void SegyToSuWindow::Display_SU(const fs::path& su_file) {
  SSTab1->setCurrentIndex(1);
  const int32_t count = whole_value(Text5);
  const auto record = read_display_record(su_file, std::max(count, 0));
  if (!record || count < 1) return;
  displayed_ = su_file;
  state_.Sample_Interval = record->dt;
  korvane::Canvas& canvas = ecran->canvas();
  canvas.set_fore_colour(korvane::kBlack);
  canvas.set_fill_colour(korvane::rgb(128, 128, 128));
  canvas.set_fill_style(korvane::FillStyle::kSolid);
  canvas.cls();
  canvas.scale(20, 1, 20.0 * count, record->ns > 1 ? record->ns - 1 : 1);
  const DisplayScale scale =
      display_scale(ecran->picture().width(), ecran->picture().height(), count, record->ns);
  const double factor = korvane::leading_number(utf8(Text13->text()));
  std::vector<QPoint> points;
  auto to_points = [&points](const std::vector<PixelPoint>& pixels) {
    points.clear();
    points.reserve(pixels.size());
    for (const PixelPoint& p : pixels) points.emplace_back(p.x, p.y);
    return std::span<const QPoint>(points);
  };
  for (const TraceDrawing& trace : display_geometry(record->traces, factor, scale)) {
    for (const auto& lobe : trace.lobes) canvas.polygon_pixels(to_points(lobe));
    canvas.polyline_pixels(to_points(trace.wiggle));
  }
  ecran->setCursor(Qt::CrossCursor);
  ecran->update();
}

void SegyToSuWindow::ecran_MouseMove(double x, double y) {
  ecran->setToolTip(qs(display_tip(state_.Sample_Interval, x, y)));
}

void SegyToSuWindow::closeEvent(QCloseEvent* event) {
  const fs::path folder = work_files_folder();
  for (const char* name : {"tmp.su", "conv_test.su", "tempo.su", "header", "binary"}) {
    remove_quietly(folder / name);
  }
  QWidget::closeEvent(event);
}

}  // namespace conversion
