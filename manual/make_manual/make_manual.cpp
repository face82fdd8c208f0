// make_manual: writes a book in PDF (A4, page numbers, a contents list of the
// level-1 and level-2 headings) from Markdown chapters, through Qt's text
// document and PDF writer.
//
//   make_manual --title TEXT --out BOOK.pdf [--subtitle TEXT] [--index FILE]
//               [--pictures FOLDER] CHAPTER.md...
//
// A picture `![caption](pictures/NAME.png)` is taken from FOLDER/NAME.png and
// shown across the text width with its caption below; a picture not made yet
// is a framed note that names it. --index writes one line a heading: the
// page number, a tab, the heading.
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>

#include <cstdio>
#include <string>
#include <vector>

#include "manual/book_sources.h"

namespace {

// The document is laid out in screen units (96 a inch, the unit of the
// formats' lengths) and painted scaled to the PDF's resolution.
constexpr int kResolution = 300;
constexpr double kLayoutDpi = 96.0;
constexpr double kMarginMm = 20.0;

struct Options {
  QString title;
  QString subtitle;
  QString out;
  QString index;
  QString pictures;
  QStringList chapters;
};

double mm(double millimetres) {
  return millimetres / 25.4 * kLayoutDpi;
}

bool parse(const QStringList& args, Options& options) {
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    const auto value = [&](QString& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    if (a == "--title") {
      if (!value(options.title)) return false;
    } else if (a == "--subtitle") {
      if (!value(options.subtitle)) return false;
    } else if (a == "--out") {
      if (!value(options.out)) return false;
    } else if (a == "--index") {
      if (!value(options.index)) return false;
    } else if (a == "--pictures") {
      if (!value(options.pictures)) return false;
    } else {
      options.chapters << a;
    }
  }
  return !options.out.isEmpty() && !options.chapters.isEmpty();
}

// A caption line under each picture, which the Markdown image alone does not show.
QString with_captions(const QString& markdown) {
  static const QRegularExpression picture(R"(^(\s*)!\[([^\]]*)\]\((pictures/[^)]+)\)\s*$)",
                                          QRegularExpression::MultilineOption);
  QString text = markdown;
  text.replace(picture, "\\1![\\2](\\3)\n\n\\1*\\2*\n");
  return text;
}

QImage placeholder(const QString& name, double width) {
  QImage image(static_cast<int>(width), static_cast<int>(width * 0.2), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setPen(QPen(Qt::gray, 6));
  p.drawRect(image.rect().adjusted(3, 3, -3, -3));
  QFont font("DejaVu Sans");
  font.setPixelSize(static_cast<int>(width / 45));
  p.setFont(font);
  p.setPen(Qt::darkGray);
  p.drawText(image.rect(), Qt::AlignCenter,
             "The picture " + name + " is made by the build target manual_pictures.");
  return image;
}

// Gives every image of the document its picture (or a placeholder) and a
// width that fits the text.
void load_pictures(QTextDocument& doc, const QString& folder, double text_width) {
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid() || !fragment.charFormat().isImageFormat()) continue;
      QTextImageFormat format = fragment.charFormat().toImageFormat();
      const QString name = format.name();
      QImage image;
      if (!folder.isEmpty()) image.load(folder + "/" + QFileInfo(name).fileName());
      if (image.isNull()) image = placeholder(QFileInfo(name).completeBaseName(), text_width);
      doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
      // Screen pixels at about 110 per inch, never wider than the text.
      double width = image.width() * kLayoutDpi / 110.0;
      if (width > text_width) width = text_width;
      format.setWidth(width);
      format.setHeight(width * image.height() / image.width());
      QTextCursor cursor(&doc);
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(format);
    }
  }
}

// Tables with room in their cells and thin rules.
void format_tables(QTextDocument& doc) {
  for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
    auto* table = qobject_cast<QTextTable*>(frame);
    if (!table) continue;
    QTextTableFormat format = table->format();
    format.setCellPadding(4);
    format.setCellSpacing(0);
    format.setBorder(0.5);
    format.setBorderBrush(Qt::gray);
    format.setBorderCollapse(true);
    format.setTopMargin(mm(2));
    format.setBottomMargin(mm(2));
    table->setFormat(format);
  }
}

struct HeadingBlock {
  int level;
  QTextBlock block;
};

std::vector<HeadingBlock> heading_blocks(QTextDocument& doc) {
  std::vector<HeadingBlock> headings;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    const int level = block.blockFormat().headingLevel();
    if (level == 1 || level == 2) headings.push_back({level, block});
  }
  return headings;
}

int page_of_block(QTextDocument& doc, const QTextBlock& block) {
  const double top = doc.documentLayout()->blockBoundingRect(block).top();
  return static_cast<int>(top / doc.pageSize().height()) + 1;
}

void build_front(QTextDocument& front, const Options& options, const QFont& font, double text_width,
                 const std::vector<HeadingBlock>& headings, const std::vector<int>& pages) {
  const QTextFrameFormat root = front.rootFrame()->frameFormat();
  front.clear();
  front.rootFrame()->setFrameFormat(root);
  QTextCursor cursor(&front);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  centred.setTopMargin(mm(80));
  QTextCharFormat big;
  QFont title_font = font;
  title_font.setPointSizeF(28);
  title_font.setBold(true);
  big.setFont(title_font);
  cursor.setBlockFormat(centred);
  cursor.setBlockCharFormat(big);
  cursor.insertText(options.title, big);
  if (!options.subtitle.isEmpty()) {
    QTextBlockFormat sub;
    sub.setAlignment(Qt::AlignHCenter);
    sub.setTopMargin(mm(10));
    QTextCharFormat normal;
    QFont sub_font = font;
    sub_font.setPointSizeF(14);
    normal.setFont(sub_font);
    cursor.insertBlock(sub, normal);
    cursor.insertText(options.subtitle, normal);
  }
  QTextBlockFormat contents_title;
  contents_title.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  contents_title.setBottomMargin(mm(6));
  QTextCharFormat contents_font;
  QFont bold = font;
  bold.setPointSizeF(16);
  bold.setBold(true);
  contents_font.setFont(bold);
  cursor.insertBlock(contents_title, contents_font);
  cursor.insertText("Contents", contents_font);
  for (size_t i = 0; i < headings.size(); ++i) {
    QTextBlockFormat line;
    line.setTabPositions({QTextOption::Tab(text_width - (headings[i].level == 2 ? mm(8) : 0) - 1,
                                           QTextOption::RightTab)});
    line.setLeftMargin(headings[i].level == 2 ? mm(8) : 0);
    line.setTopMargin(headings[i].level == 1 ? mm(2.5) : 0);
    QTextCharFormat chars;
    QFont f = font;
    f.setBold(headings[i].level == 1);
    chars.setFont(f);
    cursor.insertBlock(line, chars);
    cursor.insertText(headings[i].block.text() + "\t" + QString::number(pages[i]), chars);
  }
}

int run(const Options& options) {
  QString markdown;
  for (const QString& path : options.chapters) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "make_manual: cannot read %s: %s\n", qPrintable(path),
                   qPrintable(file.errorString()));
      return 1;
    }
    markdown += with_captions(QString::fromUtf8(file.readAll())) + "\n\n";
  }

  QPdfWriter writer(options.out);
  writer.setResolution(kResolution);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setTitle(options.title);
  writer.setCreator("Korvane make_manual");

  QTextDocument doc;
  QFont font("DejaVu Sans");
  font.setPointSizeF(10);
  doc.setDefaultFont(font);
  doc.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
  const double scale = writer.logicalDpiX() / kLayoutDpi;
  const QSizeF page(writer.width() / scale, writer.height() / scale);
  doc.setPageSize(page);
  QTextFrameFormat root = doc.rootFrame()->frameFormat();
  root.setMargin(mm(kMarginMm));
  root.setBottomMargin(mm(kMarginMm + 5));
  doc.rootFrame()->setFrameFormat(root);
  const double text_width = page.width() - 2 * mm(kMarginMm);
  load_pictures(doc, options.pictures, text_width);
  format_tables(doc);

  // Every chapter starts a page.
  const std::vector<HeadingBlock> headings = heading_blocks(doc);
  for (const HeadingBlock& h : headings) {
    if (h.level != 1 || h.block == doc.begin()) continue;
    QTextBlockFormat format = h.block.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(h.block).setBlockFormat(format);
  }
  std::vector<int> body_pages;
  for (const HeadingBlock& h : headings) body_pages.push_back(page_of_block(doc, h.block));

  // The title page and the contents list, a document of their own in front:
  // its page count moves the numbers, so it is made until it stays.
  QTextDocument front;
  front.setDefaultFont(font);
  front.setPageSize(page);
  front.rootFrame()->setFrameFormat(root);
  int front_count = 2;
  std::vector<int> pages;
  for (int pass = 0; pass < 5; ++pass) {
    pages.clear();
    for (int p : body_pages) pages.push_back(p + front_count);
    build_front(front, options, font, text_width, headings, pages);
    if (front.pageCount() == front_count) break;
    front_count = front.pageCount();
  }

  QPainter painter(&writer);
  painter.scale(scale, scale);
  QFont footer = font;
  footer.setPixelSize(12);  // layout units: 9 points
  int number = 0;
  for (QTextDocument* part : {&front, &doc}) {
    for (int i = 0; i < part->pageCount(); ++i) {
      if (number > 0) writer.newPage();
      ++number;
      painter.save();
      painter.translate(0, -i * page.height());
      QAbstractTextDocumentLayout::PaintContext context;
      context.clip = QRectF(0, i * page.height(), page.width(), page.height());
      context.palette.setColor(QPalette::Text, Qt::black);
      painter.setClipRect(context.clip);
      part->documentLayout()->draw(&painter, context);
      painter.restore();
      if (number > 1) {
        painter.setFont(footer);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, page.height() - mm(kMarginMm), page.width(), mm(10)),
                         Qt::AlignHCenter | Qt::AlignVCenter, QString::number(number));
      }
    }
  }
  if (!painter.end()) {
    std::fprintf(stderr, "make_manual: cannot write %s\n", qPrintable(options.out));
    return 1;
  }

  if (!options.index.isEmpty()) {
    std::vector<korvane::manual::IndexEntry> entries;
    for (size_t i = 0; i < headings.size(); ++i) {
      entries.push_back({pages[i], headings[i].block.text().toStdString()});
    }
    QFile index(options.index);
    if (!index.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      std::fprintf(stderr, "make_manual: cannot write %s: %s\n", qPrintable(options.index),
                   qPrintable(index.errorString()));
      return 1;
    }
    index.write(QByteArray::fromStdString(korvane::manual::write_index(entries)));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  Options options;
  if (!parse(QCoreApplication::arguments(), options)) {
    std::fprintf(stderr,
                 "usage: make_manual --title TEXT --out BOOK.pdf [--subtitle TEXT] "
                 "[--index FILE] [--pictures FOLDER] CHAPTER.md...\n");
    return 2;
  }
  return run(options);
}
