/*
 * Tests the RTF reader and writer through QTextDocument: hand-written RTF is read and checked run
 * by run for font, size, colour, weight, italic and underline and for paragraph format, a sample
 * document is written and read back unchanged, and bytes that are not RTF fall back to plain text.
 * A last test gives the written files to an installed office suite, when one is found, and
 * compares its text and HTML exports with the sample. Runs are compared as TextRun values, built
 * from fragments by runOf and turned into formats by formatOf, with PrintTo giving readable
 * failure messages.
 */
#include "text_engine/rtf_document.h"
#include "text_engine/rtf_reader.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <optional>

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;

// Lets gtest print QStrings in failure messages as quoted UTF-8 text.
static void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// What a reader must give back of each run of text.
struct TextRun {
    QString text;
    QString family;
    double points = 0;
    QColor colour; // invalid: the automatic colour
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Member-wise equality, so a run matches only when every field, colour validity included,
    // agrees.
    bool operator==(const TextRun &) const = default;
};

void PrintTo(const TextRun &run, std::ostream *out)
{
    *out << '"' << run.text.toStdString() << "\" " << run.family.toStdString() << ' ' << run.points << "pt "
         << (run.colour.isValid() ? run.colour.name().toStdString() : "auto") << (run.bold ? " bold" : "")
         << (run.italic ? " italic" : "") << (run.underline ? " underline" : "");
}

// Reads the first font family only, counts DemiBold and heavier as bold, and reports a colour only
// when the fragment has a foreground brush, so an unset foreground compares as the automatic
// colour.
TextRun runOf(const QTextFragment &fragment)
{
    const QTextCharFormat f = fragment.charFormat();
    const QStringList families = f.fontFamilies().toStringList();
    return {fragment.text(),
            families.value(0),
            f.fontPointSize(),
            f.foreground().style() == Qt::NoBrush ? QColor() : f.foreground().color(),
            f.fontWeight() >= QFont::DemiBold,
            f.fontItalic(),
            f.fontUnderline()};
}

// Paragraphs of runs; neighbouring runs of one format are merged by the document.
QList<QList<TextRun>> runsOf(const QTextDocument &document)
{
    QList<QList<TextRun>> blocks;
    // Every block becomes one list, an empty paragraph included, so paragraph counts are compared
    // too.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QList<TextRun> runs;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            runs.append(runOf(it.fragment()));
        blocks.append(runs);
    }
    return blocks;
}

QTextCharFormat formatOf(const TextRun &run)
{
    QTextCharFormat f;
    f.setFontFamilies({run.family});
    f.setFontPointSize(run.points);
    // Colour is set only when valid, leaving the automatic colour as no foreground brush, which
    // runOf reads back as an invalid colour.
    if (run.colour.isValid())
        f.setForeground(run.colour);
    f.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(run.italic);
    f.setFontUnderline(run.underline);
    return f;
}

void fill(QTextDocument &document, const QList<QList<TextRun>> &blocks)
{
    // The cursor starts in the document's initial block, so the first paragraph is written there
    // and each later one opens a new block; an empty run list leaves an empty paragraph.
    QTextCursor cursor(&document);
    for (qsizetype b = 0; b < blocks.size(); ++b) {
        if (b > 0)
            cursor.insertBlock();
        for (const TextRun &run : blocks[b])
            cursor.insertText(run.text, formatOf(run));
    }
}

// Hebrew and English, every format the writer knows, and text that looks like markup.
QList<QList<TextRun>> sample()
{
    const QColor red(255, 0, 0), blue(0, 0, 255);
    // The third paragraph is empty, and the text holding backslashes, braces and a hex escape must
    // come back as literal characters, not as markup.
    return {
        {{u"Plain text, "_s, u"Arial"_s, 10},
         {u"bold red"_s, u"Arial"_s, 10, red, true},
         {u" and "_s, u"Arial"_s, 10},
         {u"italic 14"_s, u"Courier New"_s, 14, QColor(), false, true}},
        {{u"שלום עולם "_s, u"David"_s, 12, blue, false, false, true},
         {u"מודגש נטוי"_s, u"David"_s, 12, QColor(), true, true},
         {u"\\par {b} red \\'e0 ₪"_s, u"Arial"_s, 10}},
        {},
        {{u"Кириллица café"_s, u"Arial"_s, 11, QColor(0, 128, 0), true, true}},
    };
}

} // namespace

TEST(RtfDocument, ReadsFontsSizesColoursAndParagraphs)
{
    // Hand-written RTF with three fonts, a colour table whose first entry is empty for the
    // automatic colour, and formatting toggles outside groups; \fs counts half-points, so \fs20
    // and \fs28 are expected as 10 and 14 points.
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}"
                           "{\\f2\\fnil\\fcharset177 David;}}{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                           "\\pard\\f0\\fs20 Plain \\f1\\fs28\\cf1\\b bold\\b0\\i  italic\\i0\\ul  under\\ulnone\\cf0\\par"
                           "\\pard\\qc\\rtlpar\\f2\\cf2 \\'f9\\'ec\\'e5\\'ed\\line x}";
    QTextDocument document;
    EXPECT_TRUE(rtf::readDocument(rtf, document));
    const QColor red(255, 0, 0), blue(0, 0, 255);
    // The second paragraph keeps the 14-point size and the switched-off toggles from the first,
    // since \pard resets paragraph formatting only; it takes font 2 and colour 2, and \line stays
    // inside the block as U+2028.
    const QList<QList<TextRun>> expected = {
        {{u"Plain "_s, u"Arial"_s, 10},
         {u"bold"_s, u"Courier New"_s, 14, red, true},
         {u" italic"_s, u"Courier New"_s, 14, red, false, true},
         {u" under"_s, u"Courier New"_s, 14, red, false, false, true}},
        {{u"שלום\u2028x"_s, u"David"_s, 14, blue}},
    };
    EXPECT_EQ(runsOf(document), expected);
    // Alignment is masked to its horizontal bits so other alignment flags in the block format do
    // not affect the comparison.
    const QTextBlockFormat second = document.lastBlock().blockFormat();
    EXPECT_EQ(second.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(second.layoutDirection(), Qt::RightToLeft);
}

TEST(RtfDocument, WrittenDocumentReadsBackTheSame)
{
    QTextDocument document;
    fill(document, sample());
    const QByteArray rtf = rtf::writeDocument(document);
    QTextDocument again;
    ASSERT_TRUE(rtf::readDocument(rtf, again));
    EXPECT_EQ(runsOf(again), sample());
    EXPECT_EQ(again.toPlainText(), document.toPlainText());
    // Paragraphs are CR LF in the plain text, as the language pack reads it.
    EXPECT_EQ(rtf::toPlainText(rtf), document.toPlainText().replace(QChar::ParagraphSeparator, u"\r\n"_s)
                                         .replace(u'\n', u"\r\n"_s).replace(u"\r\r\n"_s, u"\r\n"_s));
    // Writing again gives the same bytes: nothing drifts between saves.
    EXPECT_EQ(rtf::writeDocument(again), rtf);
}

TEST(RtfDocument, PlainBytesBecomeTheDocumentText)
{
    QTextDocument document;
    // Bytes without the RTF header make readDocument return false, yet the document still receives
    // their text, CR LF becoming one line break.
    EXPECT_FALSE(rtf::readDocument("a | b\r\nc", document));
    EXPECT_EQ(document.toPlainText(), u"a | b\nc"_s);
    // RTF cut off with its groups never closed still reads as RTF, keeping the text of every
    // group.
    EXPECT_TRUE(rtf::readDocument("{\\rtf1 x{\\b y", document));
    EXPECT_EQ(document.toPlainText(), u"xy"_s);
}

namespace {

// Converts a file with a headless office suite: its own profile, its own output
// folder, an argument list and a time-out. Returns the converted bytes, or
// nothing when the conversion did not produce a file.
std::optional<QByteArray> convertWithOffice(const QString &office, const QString &input, const QString &filter,
                                            const QString &extension, const QTemporaryDir &work)
{
    // Each export format gets its own output folder under the work directory, so one conversion
    // cannot pick up another's file.
    const QString outDir = work.filePath(u"out-"_s + extension);
    QDir().mkpath(outDir);
    QProcess process;
    process.setProgram(office);
    // A private profile under the work directory, given as a file URL, keeps the run off the
    // user's own office profile.
    process.setArguments({u"-env:UserInstallation="_s + QUrl::fromLocalFile(work.filePath(u"profile"_s)).toString(),
                          u"--headless"_s, u"--norestore"_s, u"--convert-to"_s, filter, u"--outdir"_s, outDir,
                          input});
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    // After three minutes the process is killed and given five more seconds to exit; a time-out
    // counts as no conversion.
    if (!process.waitForFinished(180'000)) {
        process.kill();
        process.waitForFinished(5'000);
        return std::nullopt;
    }
    // The suite names its output after the input's base name with the new extension, so sample.rtf
    // converted to txt is read from out-txt/sample.txt.
    QFile out(outDir + u'/' + QFileInfo(input).completeBaseName() + u'.' + extension);
    if (!out.open(QIODevice::ReadOnly))
        return std::nullopt;
    return out.readAll();
}

// The suite's text export, with its line ends and final line breaks evened out.
QString officeText(const QString &office, const QString &input, const QTemporaryDir &work)
{
    const auto bytes = convertWithOffice(office, input, u"txt:Text (encoded):UTF8"_s, u"txt"_s, work);
    // A failed conversion returns a message instead of text, which then shows as the unequal
    // actual value in the failure output.
    if (!bytes)
        return u"<the office suite gave no text>"_s;
    QString text = QString::fromUtf8(*bytes);
    // The export may begin with a byte order mark, which is dropped before comparison.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(u"\r\n"_s, u"\n"_s);
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

} // namespace

TEST(RtfDocument, OfficeSuiteReadsTheWrittenDocument)
{
    const QString office = QStandardPaths::findExecutable(u"soffice"_s);
    // Without soffice on the path the test is skipped rather than failed.
    if (office.isEmpty())
        GTEST_SKIP() << "no soffice installed";
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());

    QTextDocument document;
    fill(document, sample());
    const QString input = work.filePath(u"sample.rtf"_s);
    {
        QFile file(input);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(rtf::writeDocument(document));
    }

    // The expected text is toPlainText's output, paragraphs joined by a single line break, the
    // same form officeText returns.
    EXPECT_EQ(officeText(office, input, work), document.toPlainText());

    // The plain-text writer's minimal document too.
    const QString plainText = u"שלום, עולם ₪ {x} \\par\r\nКириллица café\r\nend"_s;
    const QString plainInput = work.filePath(u"plain.rtf"_s);
    {
        QFile file(plainInput);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(rtf::fromPlainText(plainText));
    }
    // The expected text is the input with CR LF turned into a line break, matching officeText;
    // braces, backslashes and non-Latin text must come through as written.
    EXPECT_EQ(officeText(office, plainInput, work), QString(plainText).replace(u"\r\n"_s, u"\n"_s));

    // Formats: the suite's HTML export, read back by the document's HTML reader.
    const auto html = convertWithOffice(office, input, u"html"_s, u"html"_s, work);
    ASSERT_TRUE(html.has_value()) << "the office suite gave no HTML";
    QTextDocument office_document;
    office_document.setHtml(QString::fromUtf8(*html));
    // The suite writes the automatic colour as black and an empty paragraph as a
    // line break; compare what shows.
    const auto shown = [](QList<QList<TextRun>> blocks) {
        QList<QList<TextRun>> out;
        for (QList<TextRun> &runs : blocks) {
            // Runs holding only blanks are dropped and paragraphs left empty removed, on both
            // sides alike.
            runs.removeIf([](const TextRun &run) { return run.text.trimmed().isEmpty(); });
            for (TextRun &run : runs)
                if (!run.colour.isValid())
                    run.colour = Qt::black;
            if (!runs.isEmpty())
                out.append(runs);
        }
        return out;
    };
    // Both sides pass through the same filter, and the HTML is printed on failure to show what the
    // suite wrote.
    EXPECT_EQ(shown(runsOf(office_document)), shown(sample())) << html->toStdString();
}
