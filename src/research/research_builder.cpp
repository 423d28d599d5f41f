// The research builder's steps: topics, per-topic search, per-document sentences and citations, the document.
#include "research/research_builder.h"

#include "database/boolean_search.h"
#include "database/document_text.h"
#include "database/word_lookup.h"
#include "platform/random_source.h"
#include "platform/vb.h"
#include "research/research_outline.h"
#include "text_engine/sentences.h"
#include "text_engine/string_helpers.h"
#include "text_engine/summarize.h"

using namespace Qt::StringLiterals;

namespace qiv {

ResearchBuildJob::ResearchBuildJob(ResearchSettings settings, const AppState &state, RandomSource &random)
    : m_settings(std::move(settings))
    , m_state(state)
    , m_random(random)
{
    // Work needs a trimmed subject of at least two characters and at least one node. For example,
    // " a " trims to "a", which gives no work.
    const QString trimmed = vb::Trim(m_settings.subject);
    m_hasWork = !trimmed.isEmpty() && !m_settings.nodes.isEmpty() && trimmed.size() >= 2;
    // The proper-cased subject feeds the searches and the subject line; chapter headings use
    // m_settings.subject as typed.
    m_subject = mdlStrings::ProperCase(m_settings.subject);
    m_documentText
        = [this](const QString &path) { return mainMdl::ReadDocumentTextByType(path, m_state, m_keepWaiting); };
}

void ResearchBuildJob::report(ResearchPhase phase, qsizetype topic)
{
    m_phase = phase;
    if (m_progress)
        m_progress({ phase, topic, m_titles.size() - 1 });
}

void ResearchBuildJob::gatherTopics()
{
    QList<ResearchTopicNode> &nodes = m_settings.nodes;
    // One forward pass: a ticked node ticks its direct parent.
    for (qsizetype n = 1; n < nodes.size(); ++n) {
        const int parent = nodes[n].parent;
        if (nodes[n].ticked && parent >= 0 && parent < nodes.size() && !nodes[parent].ticked)
            nodes[parent].ticked = true;
    }
    // Slot 0 stays empty so that topic n sits at index n in the titles, the chapters and every
    // output list, which is why report counts size minus one.
    m_titles = QStringList(1);
    report(ResearchPhase::TableOfContents);
    for (qsizetype n = 1; n < nodes.size(); ++n) {
        const ResearchTopicNode &node = nodes[n];
        // A ticked node whose text is only whitespace gives no topic.
        if (!node.ticked || vb::Trim(mdlStrings::CollapseWhitespace(node.text)).isEmpty())
            continue;
        const int parent = node.parent;
        // A node directly under the root, or one with an out-of-range parent, is titled by its own
        // text. A deeper node gets the parent's proper-cased text, a space, then its own text as
        // written.
        if (parent <= 0 || parent >= nodes.size())
            m_titles.append(mdlStrings::ProperCase(node.text));
        else
            m_titles.append(mdlStrings::ProperCase(nodes[parent].text) + u' ' + node.text);
    }
    const qsizetype topics = m_titles.size() - 1;
    m_chapters = QStringList(topics + 1);
    m_out.ResearchTopicHits = QStringList(topics + 1);
    m_out.ResearchTocIndex = QStringList(topics + 1);
    m_out.ResearchTocEntries = QStringList(topics + 1);
    // With no topics the phase stays TableOfContents, and step then marks the build Done without
    // writing a document.
    if (topics > 0)
        report(ResearchPhase::ResearchText);
}

void ResearchBuildJob::searchTopic()
{
    const QString &title = m_titles[m_topic];
    const QList<WordHit> hits
        = booleanSearchHits(m_settings.database, m_subject + u' ' + title, SearchFilter {}, -1, &m_status);
    m_out.ResearchTopicHits[m_topic] = m_settings.database.isEmpty() ? QString() : hitListText(hits);
    // An excluded document leaves an empty entry in the topic's list.
    m_pending.clear();
    m_topicDocuments.clear();
    for (const WordHit &hit : hits) {
        // Whether a path is excluded is looked up once per build and cached. The spaces around the
        // path keep it from matching inside a longer path.
        auto excluded = m_excluded.constFind(hit.path);
        if (excluded == m_excluded.cend())
            excluded = m_excluded.insert(hit.path, m_settings.excludedArticles.contains(u' ' + hit.path + u' '));
        // An excluded hit still takes a slot: hits a and b with b excluded give pending "a", ""
        // and topic documents "a||".
        const QString entry = *excluded ? QString() : hit.path;
        m_pending.append(entry);
        m_topicDocuments += entry + u'|';
    }
    m_nextPending = 0;
    report(ResearchPhase::ResearchText, m_topic);
}

std::optional<QString> ResearchBuildJob::textOf(const QString &path)
{
    // Cached text is returned without reading again, so a document found by several topics is read
    // and cleaned once while the cache holds it.
    if (std::optional<QString> cached = m_cache.find(path))
        return cached;
    const Result<QString> read = m_documentText(path);
    if (!read) {
        // Named once, however many topics find it; a document the stop gave
        // up on was not tried to its end.
        const QString line = mainMdl::UnreadDocumentLine(path, read.status());
        // Reads ending Cancelled are not listed, and a repeated line is listed only once.
        if (read.status().code() != Status::Code::Cancelled && !m_unread.contains(line))
            m_unread.append(line);
        return std::nullopt;
    }
    QString text = mdlStrings::CollapseWhitespace(mdlStrings::NormalizePunctuation(read.value()));
    m_cache.insert(path, text);
    return text;
}

void ResearchBuildJob::readDocument(const QString &path)
{
    const QString &title = m_titles[m_topic];
    const std::optional<QString> text = textOf(path);
    if (!text)
        return;
    // Only the sentences that contain the topic title reach the summarizer.
    const QString sentences = mdlStrings::SentencesContaining(*text, title);
    const QString summary
        = Summarize::SummarizeText(sentences, m_settings.ratio, title, QString(), false, m_state, m_random);
    QStringList pieces = summary.split(u". "_s);
    // The text after the last ". " is never taken.
    pieces.removeLast();
    QString fresh;
    for (const QString &piece : std::as_const(pieces)) {
        // A piece already present in m_used is skipped. New pieces are stored with their ". "
        // ending.
        if (m_used.contains(piece))
            continue;
        const QString sentence = piece + u". "_s;
        fresh += sentence;
        m_used.append(sentence);
    }
    if (fresh.isEmpty())
        return;
    // value() gives 0 for an unseen path, so 0 means a first citation. Numbers then follow
    // first-citation order from 1: the second new document becomes (2).
    int number = m_citation.value(path);
    if (number == 0) {
        m_bibliography.append(path);
        number = int(m_bibliography.size());
        m_citation.insert(path, number);
    }
    m_chapters[m_topic] += fresh + u" ("_s + QString::number(number) + u") "_s;
    // The topic's whole document list is recorded only once one of its documents has added text.
    m_out.ResearchTocIndex[m_topic] = m_topicDocuments;
}

void ResearchBuildJob::connectSmallChapters()
{
    report(ResearchPhase::Connecting);
    research::Outline outline { m_titles, m_chapters, m_out.ResearchTocIndex.mid(0, m_titles.size()) };
    research::connectSmallChapters(outline);
    m_titles = outline.titles;
    m_chapters = outline.chapters;
    // The document lists move with their titles; the array keeps its bounds.
    for (qsizetype i = 1; i < m_out.ResearchTocIndex.size(); ++i)
        m_out.ResearchTocIndex[i] = i < outline.documents.size() ? outline.documents[i] : QString();
}

void ResearchBuildJob::writeDocument()
{
    report(ResearchPhase::Document);
    research::Outline outline { m_titles, m_chapters, {} };
    const QStringList numbered = research::numberTitles(outline);
    QString text = u"Main Subject: \""_s + m_subject + u"\"\n\nI. Table Of Contents\n\n"_s;
    for (qsizetype i = 1; i < numbered.size(); ++i) {
        // Topics left without a numbered title are kept out of the contents.
        if (numbered[i].isEmpty())
            continue;
        m_out.ResearchTocEntries[i] = numbered[i];
        text += research::contentsLine(numbered[i]) + u'\n';
    }
    text += u"\n\nII. Research Body\n\n"_s;
    // Every topic adds a separator, even one with an empty chapter; CollapseBlankLines later
    // removes the surplus blank lines.
    for (qsizetype i = 1; i < numbered.size(); ++i) {
        text += u"\n\n"_s;
        if (!m_chapters[i].isEmpty())
            text += research::chapterHeading(numbered[i], m_settings.subject) + u"\n\n"_s + m_chapters[i];
    }
    text += u"\n\nIII. Biblilography\n\n"_s;
    report(ResearchPhase::Bibliography);
    for (qsizetype k = 0; k < m_bibliography.size(); ++k)
        text += u'(' + QString::number(k + 1) + u") "_s + mdlStrings::GetFileName(m_bibliography[k]) + u'\n';
    m_text = mdlStrings::CollapseBlankLines(text);
    // With no citations the list holds a single empty entry.
    m_out.ResearchDocuments = m_bibliography.isEmpty() ? QStringList(1) : m_bibliography;
    m_out.ResearchSize = double(m_bibliography.size());
    m_documentWritten = true;
}

bool ResearchBuildJob::step()
{
    if (!m_hasWork || m_stopped || !m_status || m_phase == ResearchPhase::Done)
        return false;
    if (!m_started) {
        m_started = true;
        gatherTopics();
        // With no topics the build ends here; documentWritten stays false.
        if (m_titles.size() == 1)
            m_phase = ResearchPhase::Done;
        return m_phase != ResearchPhase::Done;
    }
    if (m_phase == ResearchPhase::ResearchText) {
        // A new topic starts on the first call of this phase (m_topic 0) and whenever the current
        // topic's pending documents run out.
        if (m_topic == 0 || m_nextPending >= m_pending.size()) {
            if (++m_topic < m_titles.size()) {
                searchTopic();
                return m_status.isOk();
            }
            if (m_settings.connectSmallChapters)
                connectSmallChapters();
            writeDocument();
            report(ResearchPhase::Done);
            return false;
        }
        // Each call handles one pending entry; an excluded (empty) entry uses up a step without
        // any reading.
        const QString path = m_pending[m_nextPending++];
        if (!path.isEmpty())
            readDocument(path);
        return true;
    }
    return false;
}

void ResearchBuildJob::run()
{
    // run processes no events between steps, unlike the polling loop the header shows.
    while (step()) { }
}

void ResearchBuildJob::applyTo(ResearchState &state) const
{
    // ResearchDocuments is copied even without work; the other fields change only when there was
    // work.
    state.ResearchDocuments = m_out.ResearchDocuments;
    if (!m_hasWork)
        return;
    state.ResearchSubject = m_subject;
    state.ResearchSize = m_out.ResearchSize;
    state.ResearchTocEntries = m_out.ResearchTocEntries;
    state.ResearchTocIndex = m_out.ResearchTocIndex;
    state.ResearchTopicHits = m_out.ResearchTopicHits;
}

} // namespace qiv
