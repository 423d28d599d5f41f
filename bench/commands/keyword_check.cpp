// qiv-bench keyword-check DB.dta: whether every document a keyword lookup lists holds that keyword in its text.
#include "bench_commands.h"

#include "database/app_state.h"
#include "database/database_check.h"
#include "database/document_info_format.h"
#include "database/document_info_record.h"
#include "database/document_text.h"
#include "database/database_files.h"
#include "database/opened_database.h"
#include "database/member_files.h"
#include "database/path_record.h"
#include "database/record_file.h"
#include "database/word_lookup.h"
#include "database/word_record.h"
#include "platform/vb.h"

#include <QSet>

#include <cstdio>
#include <vector>

namespace {

using namespace qiv;

// The forms of the words a document holds by the deep scan's rule (a word
// between two blanks of its lower-cased text), each as the keyword field
// holds it: a stored keyword cut to its field is held by the words cut alike.
// Why, when the document cannot be read.
Result<QSet<QString>> heldForms(const QString &path, const AppState &state)
{
    const Result<QString> read = mainMdl::ReadDocumentTextByType(path, state);
    if (!read)
        return read.status();
    const QString text = vb::LCase(read.value());
    QSet<QString> forms;
    const QList<QStringView> words = QStringView(text).split(u' ');
    // The first and the last piece have no blank on one side.
    for (qsizetype i = 1; i + 1 < words.size(); ++i)
        if (!words[i].isEmpty())
            forms.insert(keywordFieldForm(words[i]));
    return forms;
}

// For every stored keyword: its lookup's documents, each tested for the
// keyword or one of the plurals the builders fold into it ("s", "es"), all
// compared as the keyword field holds them: among the document's own stored
// keywords (a document listed without it there is a wrong answer of the
// index), and in its text between two blanks (the deep scan's rule; the
// keyword extraction also takes words next to punctuation or line ends and
// from the file name, so this count is for reading, not a failure). A
// document whose text cannot be read is not tested against its text: it is
// named on the error stream ("unread: path: why"), as qiv-bench deep names it.
// Standard output: the check's lines, the first documents listed without the
// word in their text, and the counts; exit code 1 when the database has an
// error or a lookup lists a document without the word among its keywords,
// else 3 when a document could not be read.
int run(const QStringList &arguments)
{
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: qiv-bench keyword-check DB.dta\n");
        return 2;
    }
    const QString db = arguments[0];
    const CheckReport check = checkDatabase(db);
    for (const QString &line : formatCheckReport(check))
        std::printf("check: %s\n", line.toUtf8().constData());

    bench::installWebFetcher();
    AppState state;
    mainMdl::InitFixedTables(state);
    OpenedDatabase opened(db);
    Result<RecordFile> paths = opened.read(dbfiles::Member::Pth);
    Result<RecordFile> keywords = opened.read(dbfiles::Member::Wrd);
    Result<RecordFile> info = opened.read(dbfiles::Member::Dnf);
    for (const Result<RecordFile> *member : { &paths, &keywords, &info })
        if (!*member) {
            std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(db), qPrintable(member->status().message()));
            return 2;
        }
    // The files stay the database's; documents are read with it let go.
    opened.release();
    RecordFile &pth = paths.value();
    RecordFile &wrd = keywords.value();
    std::vector<QSet<QString>> held(size_t(pth.recordCount() + 1));
    std::vector<QSet<QString>> stored(size_t(pth.recordCount() + 1));
    std::vector<bool> complete(size_t(pth.recordCount() + 1), false);
    std::vector<bool> readable(size_t(pth.recordCount() + 1), true);
    QStringList unreadDocuments;
    qint64 cutLists = 0;
    // A read that fails gives no counts: they would be of a part of the database.
    const auto unread = [](const Status &why) {
        std::fprintf(stderr, "%s\n", qPrintable(why.message()));
        return 2;
    };
    RecordFile &dnf = info.value();
    Status read = dnf.scan(1, [&](qint64 n, QByteArrayView bytes) {
            DocumentInfoRecord r;
            if (n >= qint64(stored.size()) || !r.decodeFrom(bytes))
                return true;
            // A list that may have been cut by its field is no reference.
            const QString list = vb::Trim(r.Keywords);
            if (list.toUtf8().size() + 21 >= document_info_format::kKeywordsWidth) {
                ++cutLists;
                return true;
            }
            complete[size_t(n)] = true;
            for (const QString &keyword : list.split(u'|', Qt::SkipEmptyParts))
                stored[size_t(n)].insert(keywordFieldForm(keyword));
            return true;
        });
    if (read)
        read = pth.scan(1, [&](qint64 n, QByteArrayView bytes) {
            PathRecord r;
            if (!r.decodeFrom(bytes))
                return true;
            const QString path = vb::Trim(r.Path);
            Result<QSet<QString>> forms = heldForms(path, state);
            if (forms) {
                held[size_t(n)] = std::move(forms).value();
            } else {
                readable[size_t(n)] = false;
                unreadDocuments.append(mainMdl::UnreadDocumentLine(path, forms.status()));
            }
            return true;
        });
    if (!read)
        return unread(read);
    QStringList words;
    qint64 cut = 0;
    read = wrd.scan(1, [&](qint64, QByteArrayView bytes) {
        WordRecord r;
        if (r.decodeFrom(bytes) && !vb::Trim(r.Word).isEmpty()) {
            words.append(vb::Trim(r.Word));
            cut += r.Word.endsWith(u' ') ? 0 : 1;
        }
        return true;
    });
    if (!read)
        return unread(read);

    qint64 listed = 0;
    qint64 wrong = 0;
    qint64 notItsKeyword = 0;
    QList<QPair<QString, QString>> wrongWords;
    for (const QString &word : std::as_const(words)) {
        const QString form = keywordFieldForm(word);
        const QString forms[] = { form, keywordFieldForm(word + u's'), keywordFieldForm(word + QStringLiteral("es")) };
        const QList<WordHit> hits = lookupWordHits(db, word, {}, -1, &read);
        if (!read)
            return unread(read);
        for (const WordHit &hit : hits) {
            ++listed;
            const QSet<QString> &keywords = stored[size_t(hit.documentNumber)];
            // A word of one character is indexed but left out of the stored list.
            if (word.size() >= 2 && complete[size_t(hit.documentNumber)] && !keywords.contains(forms[0]) && !keywords.contains(forms[1]) && !keywords.contains(forms[2])
                && ++notItsKeyword <= 10)
                std::printf("not a keyword: \"%s\" lists %s\n", word.toUtf8().constData(),
                    hit.path.toUtf8().constData());
            if (!readable[size_t(hit.documentNumber)])
                continue;
            const QSet<QString> &in = held[size_t(hit.documentNumber)];
            if (in.contains(forms[0]) || in.contains(forms[1]) || in.contains(forms[2]))
                continue;
            ++wrong;
            if (wrongWords.isEmpty() || wrongWords.last().first != word)
                wrongWords.append({ word, hit.path });
        }
    }
    // The first wrong answers, one document for each word.
    for (qsizetype i = 0; i < wrongWords.size() && i < 30; ++i)
        std::printf("wrong: \"%s\" lists %s\n", wrongWords[i].first.toUtf8().constData(),
            wrongWords[i].second.toUtf8().constData());
    std::printf("documents %lld\nkeywords %lld\nkeywords filling their field %lld\nlisted %lld\nwrong %lld in %lld "
                "keywords\nstored keyword lists that fill their field %lld\nlisted without the word among its stored keywords "
                "%lld\n",
        static_cast<long long>(pth.recordCount()), static_cast<long long>(words.size()), static_cast<long long>(cut),
        static_cast<long long>(listed), static_cast<long long>(wrong), static_cast<long long>(wrongWords.size()),
        static_cast<long long>(cutLists), static_cast<long long>(notItsKeyword));
    for (const QString &unread : std::as_const(unreadDocuments))
        std::fprintf(stderr, "unread: %s\n", unread.toUtf8().constData());
    if (!check.isSound() || notItsKeyword != 0)
        return 1;
    return unreadDocuments.isEmpty() ? 0 : 3;
}

[[maybe_unused]] const bool registered
    = qiv::bench::registerCommand(QStringLiteral("keyword-check"), QStringLiteral("DB.dta"), run);

} // namespace
