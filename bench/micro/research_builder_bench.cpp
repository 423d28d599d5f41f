// Research build speed over generated databases: how the cost grows with documents and topics, and the taken-text
// test against a plain search of the whole taken text.
#include "database/app_state.h"
#include "database/document_info_record.h"
#include "database/path_record.h"
#include "database/posting_record.h"
#include "database/record_appender.h"
#include "database/word_record.h"
#include "platform/random_source.h"
#include "research/research_builder.h"
#include "research/used_text_index.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace qiv;

// Topics are drawn from this many words, so the largest build case, which ticks 100 topics, ticks
// every word a document can name.
constexpr int kTopicWords = 100;
constexpr int kTopicsPerDocument = 5;
constexpr int kSentencesPerDocument = 30;

// Two letters from t / 26 and t % 26: t = 0 gives "topicaa" and t = 27 gives "topicbb". For t
// below 100 the first letter stays within a to d.
QString topicWord(int t)
{
    return QStringLiteral("topic") + QChar(u'a' + t / 26) + QChar(u'a' + t % 26);
}

// Any failed append ends the process with code 1, so no benchmark ever runs over a partly written
// database.
template <class Record> void write(RecordAppender &out, const Record &r)
{
    if (!out.appendRecord(r).isOk()) {
        std::fprintf(stderr, "cannot write the benchmark database\n");
        std::exit(1);
    }
}

// Documents of thirty sentences about the subject and five of the topic
// words, each sentence naming one of them; a database that holds them.
class ResearchCorpus {
public:
    // The generator is seeded with the document count, so each size yields the same corpus on
    // every run.
    explicit ResearchCorpus(int documents)
    {
        QRandomGenerator random { quint32(documents) };
        const QString folder = m_dir.path() + QStringLiteral("/Corpus");
        QDir().mkpath(folder);
        m_dta = folder + QStringLiteral("/Corpus.dta");
        // chopped(3) keeps the dot: ".../Corpus/Corpus.dta" becomes ".../Corpus/Corpus." and each
        // file's extension is appended to that.
        const QString base = m_dta.chopped(3);
        RecordAppender pth(base + QStringLiteral("pth"), PathRecord::kLength);
        RecordAppender dnf(base + QStringLiteral("DNF"), DocumentInfoRecord::kLength);
        RecordAppender wrd(base + QStringLiteral("wrd"), WordRecord::kLength);
        RecordAppender dta(base + QStringLiteral("dta"), PostingRecord::kLength);
        for (RecordAppender *f : { &pth, &dnf, &wrd, &dta })
            (void)f->open(RecordAppender::Start::Truncate);

        // Keyed by word in a std::map, so words are written in sorted order. Each list holds
        // ascending document numbers because d only grows.
        std::map<QString, std::vector<int>> postings;
        for (int d = 1; d <= documents; ++d) {
            QStringList topics;
            // Topics are drawn with replacement, so one document may draw the same word twice.
            // Sentence s names topics[s % 5], so each slot is named in six sentences.
            for (int k = 0; k < kTopicsPerDocument; ++k)
                topics.append(topicWord(int(random.bounded(kTopicWords))));
            QString text;
            for (int s = 0; s < kSentencesPerDocument; ++s)
                text += QStringLiteral("Solar work on %1 number %2 went on in place %3 in the year %4 as planned. ")
                            .arg(topics[s % kTopicsPerDocument])
                            .arg(random.bounded(1000))
                            .arg(random.bounded(100000))
                            .arg(1900 + random.bounded(120));
            const QString path = folder + QStringLiteral("/doc%1.txt").arg(d);
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(text.toLatin1()) < 0)
                std::exit(1);
            write(pth, PathRecord { double(d), path });
            DocumentInfoRecord info;
            info.DocumentNumber = d;
            info.Classification = QStringLiteral("1");
            // The keyword field keeps any repeated topic, for example
            // "solar|topicab|topicab|...|". Only the posting lists drop repeats.
            info.Keywords = QStringLiteral("solar|") + topics.join(u'|') + u'|';
            write(dnf, info);
            // Every document is in the subject's list.
            postings[QStringLiteral("solar")].push_back(d);
            // Repeats are removed so that a document appears at most once in a word's posting
            // list.
            topics.removeDuplicates();
            for (const QString &topic : topics)
                postings[topic].push_back(d);
        }
        // Posting numbers run on across all words. Each word record stores its first posting
        // number, and each posting links to the next one. With 1000 documents, "solar" sorts first
        // and takes postings 1 to 1000, and the next word starts at 1001.
        qint64 posting = 1;
        double wordNumber = 0;
        for (const auto &[word, docs] : postings) {
            write(wrd, WordRecord { ++wordNumber, word, double(posting) });
            for (size_t i = 0; i < docs.size(); ++i, ++posting) {
                // The last posting of a word gets a next link of 0 and a flag of -1. Every other
                // posting links to posting + 1 with flag 0.
                const bool last = i + 1 == docs.size();
                write(dta,
                    PostingRecord {
                        wordNumber, 1, double(docs[i]), last ? 0.0 : double(posting + 1), qint16(last ? -1 : 0) });
            }
        }
        for (RecordAppender *f : { &pth, &dnf, &wrd, &dta })
            (void)f->finish();
    }
    const QString &dta() const { return m_dta; }

private:
    // The corpus files live only as long as this object. corpus() keeps each object until the
    // program exits.
    QTemporaryDir m_dir;
    QString m_dta;
};

// Builds each document count once and shares it between the cases that use it: 1000 and 4000 each
// appear twice. Building happens before the timed loop.
const ResearchCorpus &corpus(int documents)
{
    static std::map<int, std::unique_ptr<ResearchCorpus>> made;
    auto &slot = made[documents];
    if (!slot)
        slot = std::make_unique<ResearchCorpus>(documents);
    return *slot;
}

// Documents and ticked topics as arguments; counters per topic and per
// document read.
void BM_ResearchBuild(benchmark::State &state)
{
    const int documents = int(state.range(0));
    const int topics = int(state.range(1));
    ResearchSettings settings;
    settings.database = corpus(documents).dta();
    settings.subject = QStringLiteral("solar");
    settings.ratio = 30;
    settings.nodes.append({ QStringLiteral("Solar"), -1, true });
    for (int t = 0; t < topics; ++t)
        settings.nodes.append({ topicWord(t), 0, true });
    AppState app;
    FixedRandomSource random({ 0.25, 0.5, 0.75 });
    qint64 cited = 0;
    // A fresh job is built on each iteration, and Iterations(1) below means each case times one
    // build.
    for (auto _ : state) {
        ResearchBuildJob job(settings, app, random);
        job.run();
        if (!job.documentWritten() || job.citationCount() == 0)
            state.SkipWithError("the research is empty");
        benchmark::DoNotOptimize(job.documentText());
        cited = job.citationCount();
    }
    // kIsRate divides by the elapsed time and kInvert turns that around, so the counter reports
    // time per topic. For example, 50 topics built in 2 s report 0.04 s.
    state.counters["topic"] = benchmark::Counter(
        double(topics) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["cited"] = double(cited);
}
// The 50-topic cases show growth with documents. The pairs at 1000 and at 4000 documents show
// growth with topics.
BENCHMARK(BM_ResearchBuild)
    ->Args({ 1000, 25 })
    ->Args({ 1000, 50 })
    ->Args({ 2000, 50 })
    ->Args({ 4000, 50 })
    ->Args({ 4000, 100 })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Sentences of about a hundred characters, a tenth of them repeated.
QStringList sentences(int count)
{
    // A fixed seed gives both taken-text benchmarks the same list for the same count.
    QRandomGenerator random(11);
    QStringList out;
    for (int i = 0; i < count; ++i) {
        // After the first eleven entries, about one in ten copies an earlier entry chosen from
        // out[0] to out[i - 1]. Those indices are all valid, since out holds i entries at that
        // point.
        if (i > 10 && random.bounded(10) == 0) {
            out.append(out[random.bounded(i)]);
            continue;
        }
        QString s;
        // Each number is below 100000, so it takes at most four base-36 digits, which keeps a
        // sentence to at most 80 characters.
        for (int w = 0; w < 16; ++w)
            s += QString::number(random.bounded(100000), 36) + u' ';
        out.append(s);
    }
    return out;
}

void BM_TakenTextIndex(benchmark::State &state)
{
    const QStringList pieces = sentences(int(state.range(0)));
    for (auto _ : state) {
        // The index starts empty on each iteration. A repeated sentence is found by contains() and
        // is not appended a second time.
        UsedTextIndex used;
        for (const QString &piece : pieces)
            if (!used.contains(piece))
                used.append(piece + QStringLiteral(". "));
        benchmark::DoNotOptimize(used.squeezed());
    }
}
BENCHMARK(BM_TakenTextIndex)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

// The plain rule: each sentence searched for in the whole taken text.
void BM_TakenTextPlainSearch(benchmark::State &state)
{
    const QStringList pieces = sentences(int(state.range(0)));
    for (auto _ : state) {
        QString taken;
        for (const QString &piece : pieces) {
            // The search runs over the whole text taken so far, so its cost grows with the text.
            // Both sides are compared in squeezed form. The plain rule runs only up to 20000
            // sentences, where the index goes to 80000.
            const QString squeezed = UsedTextIndex::squeeze(piece);
            if (!taken.contains(squeezed))
                taken += UsedTextIndex::squeeze(piece + QStringLiteral(". "));
        }
        benchmark::DoNotOptimize(taken);
    }
}
BENCHMARK(BM_TakenTextPlainSearch)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
