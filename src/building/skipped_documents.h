// The documents a build leaves out, cuts or takes without text, named in its report, its closing message and the log.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace qiv::building {

// A document, or a folder of documents, that a build could not take.
struct Skipped {
    QString path;
    QString why;
    bool operator==(const Skipped &) const = default;
};

// Every build keeps its left-out and cut documents here, so that each is
// named the same way whichever build met it.
class SkippedDocuments {
public:
    // log takes one event line; by default programlog::AppendLogLine.
    explicit SkippedDocuments(std::function<void(const QString &event)> log = {});

    // Notes "path: why" and logs "Document left out: path: why".
    void leaveOut(const QString &path, const QString &why);
    // Notes "path: why" and logs "Document cut: path: why".
    void cut(const QString &path, const QString &why);
    // A document taken without keywords, as no search finds it: notes
    // "path: why" and logs "Document without text: path: why".
    void withoutText(const QString &path, const QString &why);

    const QStringList &leftOut() const { return m_leftOut; }
    const QStringList &cutDocuments() const { return m_cut; }
    const QStringList &withoutTextDocuments() const { return m_withoutText; }
    bool isEmpty() const { return m_leftOut.isEmpty() && m_cut.isEmpty() && m_withoutText.isEmpty(); }
    // The closing message's subheading.
    QString subheading() const;
    // The closing message.
    QString text() const;
    void clear();

private:
    void log(const QString &event) const;

    std::function<void(const QString &)> m_log;
    QStringList m_leftOut;
    QStringList m_cut;
    QStringList m_withoutText;
};

// The message that names them after a build, each as "path: why".
QString skippedDocumentsText(const QStringList &leftOut, const QStringList &cut, const QStringList &withoutText = {});

// The message that names documents stored without a keyword, each as
// "path: why" (Qiv reads no text of its kind, its conversion failed, or its
// text gives no keyword);
// "" for none.
QString unreadDocumentsText(const QStringList &documents);

} // namespace qiv::building
