// Word-processor text through a fake converter: the text cache, failures, and the missing-program notice.
#include "database/app_state.h"
#include "database/document_text.h"
#include "database/word_document_text.h"
#include "database/word_text_cache.h"
#include "platform/services.h"
#include "platform/user_notifier.h"
#include "platform/word_converter.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace qiv {
namespace {

// The document's text, "" when it cannot be had.
QString textOf(const QString &path)
{
    return mdlDocuments::ReadWordDocumentText(path).valueOr(QString());
}

// Exports every document as a body that names the document and its contents,
// unless told to fail.
struct FakeConverter : WordConverter {
    Result<QByteArray> convertToHtml(const QString &path, const KeepWaiting &) override
    {
        ++calls;
        if (!failure.isOk())
            return failure;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return Status::ioError(path);
        return "<html><head><title>T</title><style>p { margin: 0 }</style></head><body><p>" + path.toUtf8() + " "
            + file.readAll() + "</p>\n</body></html>";
    }
    Status failure;
    int calls = 0;
};

struct RecordingNotifier : UserNotifier {
    void tellUser(const QString &text, const QString &, const QString &) override { told << text; }
    QStringList told;
};

class WordDocumentTextTest : public ::testing::Test {
protected:
    void SetUp() override { services::install<WordConverter>(converter); }
    void TearDown() override { services::install<WordConverter>(nullptr); }
    test::TempHome home;
    std::shared_ptr<FakeConverter> converter = std::make_shared<FakeConverter>();
};

TEST_F(WordDocumentTextTest, ConvertsOnceAndThenReadsTheCache)
{
    const QString doc = home.writeFile(u"a/report.doc"_s, "first version");
    const QString text = textOf(doc);
    EXPECT_TRUE(text.contains(u"first version"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"margin"_s));
    EXPECT_EQ(textOf(u"  "_s + doc + u"  "_s), text);
    EXPECT_EQ(mainMdl::ReadDocumentTextByType(doc, AppState {}).valueOr(QString()), text);
    EXPECT_EQ(converter->calls, 1);
    EXPECT_EQ(mdlDocuments::CachedWordDocumentText(doc).value_or(u"none"_s), text);
    EXPECT_TRUE(QFileInfo(mdlDocuments::WordTextCacheFile(doc)).path().endsWith(u"/Qiv2"_s));

    // Another document of the same name has its own text.
    const QString other = home.writeFile(u"b/report.doc"_s, "another document");
    EXPECT_TRUE(textOf(other).contains(u"another document"_s));
    EXPECT_EQ(converter->calls, 2);

    // An edited document is converted again.
    home.writeFile(u"a/report.doc"_s, "second, longer version");
    EXPECT_TRUE(textOf(doc).contains(u"second, longer version"_s));
    EXPECT_EQ(converter->calls, 3);
}

// A failed conversion gives no text and says why; it is never cached, so
// the document is converted again (a damaged one may be mended, a time-out
// or a stop may go better next time).
TEST_F(WordDocumentTextTest, AFailedConversionGivesNoTextAndIsNeverCached)
{
    const QString doc = home.writeFile(u"not-word.doc"_s, "\x01\x02 plain bytes");
    converter->failure = Status::corruption(u"cannot load"_s);
    EXPECT_FALSE(mdlDocuments::ReadWordDocumentText(doc));
    const Result<QString> read = mdlDocuments::ReadWordDocumentText(doc);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.status().message(), u"its text could not be converted: cannot load"_s);
    EXPECT_EQ(converter->calls, 2);
    EXPECT_FALSE(mdlDocuments::CachedWordDocumentText(doc).has_value());

    const QString slow = home.writeFile(u"slow.doc"_s, "x");
    converter->failure = Status::ioError(u"time-out"_s);
    EXPECT_FALSE(mdlDocuments::ReadWordDocumentText(slow));
    converter->failure = Status::ok();
    EXPECT_TRUE(textOf(slow).contains(u"slow.doc"_s)); // tried again
    EXPECT_TRUE(textOf(doc).contains(u"plain bytes"_s)); // tried again

    EXPECT_FALSE(mdlDocuments::ReadWordDocumentText(home.path() + u"/missing.doc"_s));
    EXPECT_EQ(converter->calls, 5);
}

// An empty entry (as an older version left for every failed conversion)
// stands for no text read, never for the document's text: the document is
// converted again, and a failure is said rather than hidden.
TEST_F(WordDocumentTextTest, AnEmptyCacheEntryIsNoEntry)
{
    const QString doc = home.writeFile(u"memo.doc"_s, "the memo's words");
    ASSERT_TRUE(mdlDocuments::WriteWordTextCache(mdlDocuments::WordTextCacheFile(doc), QString()));
    EXPECT_FALSE(mdlDocuments::CachedWordDocumentText(doc).has_value());

    converter->failure = Status::corruption(u"cannot load"_s);
    const Result<QString> failed = mdlDocuments::ReadWordDocumentText(doc);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.status().message(), u"its text could not be converted: cannot load"_s);
    EXPECT_EQ(converter->calls, 1);

    converter->failure = Status::ok();
    EXPECT_TRUE(textOf(doc).contains(u"the memo's words"_s));
    EXPECT_EQ(converter->calls, 2);
}

TEST_F(WordDocumentTextTest, AMissingConverterProgramIsToldOnce)
{
    auto notifier = std::make_shared<RecordingNotifier>();
    services::Scoped<UserNotifier> notices(notifier);
    converter->failure = Status::notFound(u"no soffice"_s);
    const QString a = home.writeFile(u"a.doc"_s, "a");
    const QString b = home.writeFile(u"b.doc"_s, "b");
    EXPECT_FALSE(mdlDocuments::ReadWordDocumentText(a));
    EXPECT_FALSE(mdlDocuments::ReadWordDocumentText(b));
    EXPECT_FALSE(mdlDocuments::ReadWordDocumentText(a));
    EXPECT_EQ(converter->calls, 3); // not remembered: installing the program makes it work
    ASSERT_EQ(notifier->told.size(), 1);
    EXPECT_TRUE(notifier->told.front().contains(u"LibreOffice"_s));

    auto another = std::make_shared<FakeConverter>();
    another->failure = Status::notFound(u"no soffice"_s);
    services::Scoped<WordConverter> replaced(another);
    EXPECT_FALSE(mdlDocuments::ReadWordDocumentText(a));
    EXPECT_EQ(notifier->told.size(), 2);
}

TEST_F(WordDocumentTextTest, NoConverterInstalledGivesNoText)
{
    services::install<WordConverter>(nullptr);
    EXPECT_FALSE(mdlDocuments::ReadWordDocumentText(home.writeFile(u"a.doc"_s, "a")));
}

TEST(WordHtmlToTextTest, DropsTheHeadAndJoinsTheLines)
{
    const QString libreOffice
        = u"<html>\r\n<head><title>Title</title>\r\n<style>p { color: red }</style></head>\r\n"
          u"<body lang=\"he\"><p>First line<br>still first</p>\r\n\r\n<p>שלום&nbsp;עולם</p>\r\n</body></html>"_s;
    EXPECT_EQ(mdlDocuments::WordHtmlToText(libreOffice), u" First linestill first  שלום\u00A0עולם   "_s);

    const QString marked = u"<html><style>x</style><p>junk mso-bidi-language:#0400;}</p><p>Body text</p></html>"_s;
    EXPECT_EQ(mdlDocuments::WordHtmlToText(marked), u" Body text "_s);
    EXPECT_EQ(mdlDocuments::WordHtmlToText(QString()), QString());
}

} // namespace
} // namespace qiv
