// Word-processor documents made and read by the real LibreOffice: text, cache, bad input, time-out.
#include "database/word_document_text.h"
#include "platform/services.h"
#include "platform/soffice_converter.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

using namespace Qt::StringLiterals;

namespace qiv {
namespace {

// The document's text, "" when it cannot be had.
QString textOf(const QString &path)
{
    // A failed read and a read that finds no text both come back as "", so the tests in this file
    // look for words that must or must not be in the text rather than for a failure.
    return mdlDocuments::ReadWordDocumentText(path).valueOr(QString());
}

// The Hebrew paragraph, the escaped ampersand and the accented letter let the reading test check
// that entities are decoded and right-to-left text survives; the title must not reach the text,
// which shows the head is dropped.
const QString kEnglishAndHebrew = u"<html><head><meta charset=\"utf-8\"><title>Sample Title</title></head><body>"
                                  u"<p>The court ruled today. The appeal was denied.</p>"
                                  u"<p>בית המשפט פסק היום. הערעור נדחה.</p>"
                                  u"<p>Tom &amp; Jerry at the caf&eacute;.</p></body></html>"_s;
// It shares no word with the first sample, so a second document that was wrongly given the first
// one's cached text would be caught by the "court" check.
const QString kOther = u"<html><body><p>A different report about zebras.</p></body></html>"_s;

// Counts the conversions that reach the real converter.
struct CountingConverter : WordConverter {
    explicit CountingConverter(std::shared_ptr<WordConverter> real)
        : m_real(std::move(real))
    {
    }
    Result<QByteArray> convertToHtml(const QString &path, const KeepWaiting &keepWaiting) override
    {
        // Counted before forwarding, so calls counts conversions that reach the real converter; a
        // text served from the cache never comes here.
        ++calls;
        return m_real->convertToHtml(path, keepWaiting);
    }
    int calls = 0;

private:
    std::shared_ptr<WordConverter> m_real;
};

QString findSoffice()
{
    return QStandardPaths::findExecutable(u"soffice"_s);
}

// An open failure writes nothing and says nothing; soffice then makes no .doc, and the renames at
// the end of SetUp fail the fixture.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Two .doc files of the same name in two folders, made by one soffice run
// from small HTML files.
class SofficeDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        soffice = findSoffice();
        if (soffice.isEmpty())
            GTEST_SKIP() << "LibreOffice (soffice) is not installed";
        const QString root = fixtures.path();
        QDir(root).mkpath(u"html"_s);
        writeFile(root + u"/html/first.html"_s, kEnglishAndHebrew.toUtf8());
        writeFile(root + u"/html/second.html"_s, kOther.toUtf8());
        QProcess maker;
        maker.setProgram(soffice);
        // The profile folder, given as a file URL, sits inside the temporary folder so the run
        // never uses the user's own LibreOffice profile; both HTML files are converted in the one
        // run, to the Word 97 filter.
        maker.setArguments({ u"-env:UserInstallation="_s + QUrl::fromLocalFile(root + u"/profile"_s).toString(),
            u"--headless"_s, u"--norestore"_s, u"--convert-to"_s, u"doc:MS Word 97"_s, u"--outdir"_s, root + u"/made"_s,
            root + u"/html/first.html"_s, root + u"/html/second.html"_s });
        maker.setProcessChannelMode(QProcess::MergedChannels);
        maker.start();
        // Waits up to 180000 ms; if soffice has not finished by then, the fatal assertion ends
        // SetUp.
        ASSERT_TRUE(maker.waitForFinished(180000));
        QDir(root).mkpath(u"a"_s);
        QDir(root).mkpath(u"b"_s);
        // Both documents end up named report.doc in different folders, so a cache keyed by the
        // file name alone would hand the second document the first one's text.
        ASSERT_TRUE(QFile::rename(root + u"/made/first.doc"_s, fixture(u"a/report.doc"_s)));
        ASSERT_TRUE(QFile::rename(root + u"/made/second.doc"_s, fixture(u"b/report.doc"_s)));
    }

    QString fixture(const QString &relative) const { return fixtures.path() + u'/' + relative; }

    QString soffice;
    QTemporaryDir fixtures;
    test::TempHome home;
};

// Runs that need no real document.
class SofficeConverterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        soffice = findSoffice();
        if (soffice.isEmpty())
            GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    }
    QString soffice;
    test::TempHome home;
};

TEST_F(SofficeDocumentTest, ReadsEnglishAndHebrewTextOnceAndThenFromTheCache)
{
    auto counting = std::make_shared<CountingConverter>(std::make_shared<SofficeConverter>());
    services::Scoped<WordConverter> installed(counting);

    const QString text = textOf(fixture(u"a/report.doc"_s));
    EXPECT_TRUE(text.contains(u"The court ruled today. The appeal was denied."_s)) << text.toStdString();
    for (const QString &word : { u"בית"_s, u"המשפט"_s, u"הערעור"_s, u"נדחה"_s, u"Tom & Jerry"_s, u"café"_s })
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << " in " << text.toStdString();
    EXPECT_FALSE(text.contains(u"Sample Title"_s));
    EXPECT_FALSE(text.contains(u"font-family"_s));
    EXPECT_FALSE(text.contains(u'<'));

    EXPECT_EQ(textOf(fixture(u"a/report.doc"_s)), text);
    // The second read of the same document is answered from the cache, so the count stays at 1.
    EXPECT_EQ(counting->calls, 1);

    const QString other = textOf(fixture(u"b/report.doc"_s));
    EXPECT_TRUE(other.contains(u"zebras"_s)) << other.toStdString();
    EXPECT_FALSE(other.contains(u"court"_s));
    // Same name but another folder: a second conversion happens.
    EXPECT_EQ(counting->calls, 2);
}

TEST_F(SofficeConverterTest, AFileThatIsNotAWordDocumentGivesATextOrNothing)
{
    services::Scoped<WordConverter> installed(std::make_shared<SofficeConverter>());
    QByteArray junk(4096, '\0');
    // The bytes follow a fixed formula, so each run feeds soffice the same junk; for example byte
    // 1 is (7919 + 13) % 256 = 252.
    for (int i = 0; i < junk.size(); ++i)
        junk[i] = char((i * 7919 + 13) % 256);
    const QString path = home.writeFile(u"junk.doc"_s, junk);
    const QString text = textOf(path);
    // Either an empty text or some text passes; the only demand is that no raw HTML leaks into the
    // result.
    EXPECT_FALSE(text.contains(u"<html"_s, Qt::CaseInsensitive));
}

TEST_F(SofficeConverterTest, AConversionThatTakesTooLongIsStopped)
{
    const QString document = home.writeFile(u"a.doc"_s, "some text");
    ConversionLimits limits;
    // One millisecond is too short for any soffice run, so the conversion must be cut off and
    // reported as an input-output error.
    limits.timeoutMs = 1;
    SofficeConverter hasty(soffice, limits);
    const auto html = hasty.convertToHtml(document, {});
    EXPECT_EQ(html.status().code(), Status::Code::IoError) << html.status().message().toStdString();

    SofficeConverter stopped(soffice);
    // A wait callback that says no at once ends the conversion as cancelled, not as a time-out.
    EXPECT_EQ(stopped.convertToHtml(document, [] { return false; }).status().code(), Status::Code::Cancelled);
}

} // namespace
} // namespace qiv
