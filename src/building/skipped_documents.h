// The documents and folders a build leaves out, cuts or takes without text, named in its report, its closing message and the log.
#pragma once

#include "platform/status.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace qiv::building {

// A document, or a folder of documents, that a build could not take. A
// folder listed in part (inPart) gave the documents it listed; why says
// which entries those were.
struct Skipped {
    QString path;
    QString why;
    bool inPart = false;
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
    // Ok, or an IoError naming every document left out, when a build that
    // stored none of its documents left some out because a call on them
    // failed (documentchecks::isFailedRead): installed, its empty database
    // would replace the old one for an I/O error. Documents left out for what
    // they are, or stored without text, make no failure.
    Status nothingRead(qint64 stored) const;
    // Notes "path: why" and logs "Document cut: path: why".
    void cut(const QString &path, const QString &why);
    // A document taken without keywords, as no search finds it: notes
    // "path: why" and logs "Document without text: path: why".
    void withoutText(const QString &path, const QString &why);
    // A folder a walk or a list could not read whole, or a link to a folder
    // it does not follow: a folder, never called a document. Notes "path:
    // why" and logs "Folder left out: path: why", or for one listed in part
    // "Folder listed in part: path: why".
    void folder(const Skipped &folder);

    const QStringList &leftOut() const { return m_leftOut; }
    const QStringList &cutDocuments() const { return m_cut; }
    const QStringList &withoutTextDocuments() const { return m_withoutText; }
    const QStringList &foldersLeftOut() const { return m_foldersLeftOut; }
    const QStringList &foldersInPart() const { return m_foldersInPart; }
    bool isEmpty() const
    {
        return m_leftOut.isEmpty() && m_cut.isEmpty() && m_withoutText.isEmpty() && m_foldersLeftOut.isEmpty()
            && m_foldersInPart.isEmpty();
    }
    // The closing message's subheading.
    QString subheading() const;
    // The closing message.
    QString text() const;
    void clear();

private:
    void log(const QString &event) const;

    std::function<void(const QString &)> m_log;
    QStringList m_leftOut;
    qint64 m_failedReads = 0;
    QStringList m_cut;
    QStringList m_withoutText;
    QStringList m_foldersLeftOut;
    QStringList m_foldersInPart;
};

// The message that names them after a build, each as "path: why".
QString skippedDocumentsText(const QStringList &leftOut, const QStringList &cut, const QStringList &withoutText = {});

// The message that names the folders not read whole, each as "path: why":
// those left out, and those listed in part; "" for none.
QString skippedFoldersText(const QStringList &leftOut, const QStringList &inPart);
// The same for folders as a list gives them.
QString skippedFoldersText(const QList<Skipped> &folders);

// The message that names documents stored without a keyword, each as
// "path: why" (Qiv reads no text of its kind, its conversion failed, or its
// text gives no keyword);
// "" for none.
QString unreadDocumentsText(const QStringList &documents);

} // namespace qiv::building
