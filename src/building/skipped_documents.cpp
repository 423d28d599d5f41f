// Noting, logging and naming the documents and folders a build leaves out, cuts or takes without text.
#include "building/skipped_documents.h"

#include "database/document_checks.h"
#include "shell/program_log.h"

namespace qiv::building {

SkippedDocuments::SkippedDocuments(std::function<void(const QString &event)> log)
    : m_log(std::move(log))
{
}

void SkippedDocuments::log(const QString &event) const
{
    // Events go to the hook given at construction, or to the program log when no hook was given.
    if (m_log)
        m_log(event);
    else
        (void)programlog::AppendLogLine(event);
}

void SkippedDocuments::leaveOut(const QString &path, const QString &why)
{
    m_leftOut.append(path + QStringLiteral(": ") + why);
    // Only reasons that documentchecks::isFailedRead picks out add to m_failedReads, which
    // nothingRead tests.
    m_failedReads += documentchecks::isFailedRead(why);
    log(QStringLiteral("Document left out: ") + path + QStringLiteral(": ") + why);
}

Status SkippedDocuments::nothingRead(qint64 stored) const
{
    // Ok once any document was stored, or when nothing was left out for a failed read. For
    // example, stored 0 with two failed reads gives an IoError that names every document left out,
    // including those left out for other reasons, but no cut ones.
    if (stored > 0 || m_failedReads == 0)
        return Status::ok();
    return Status::ioError(QStringLiteral("No document could be read, so no database was made and the one there, if "
                                          "any, is as it was.\r\n\r\n")
        + skippedDocumentsText(m_leftOut, {}));
}

void SkippedDocuments::cut(const QString &path, const QString &why)
{
    m_cut.append(path + QStringLiteral(": ") + why);
    log(QStringLiteral("Document cut: ") + path + QStringLiteral(": ") + why);
}

void SkippedDocuments::withoutText(const QString &path, const QString &why)
{
    m_withoutText.append(path + QStringLiteral(": ") + why);
    log(QStringLiteral("Document without text: ") + path + QStringLiteral(": ") + why);
}

void SkippedDocuments::folder(const Skipped &folder)
{
    (folder.inPart ? m_foldersInPart : m_foldersLeftOut).append(folder.path + QStringLiteral(": ") + folder.why);
    log((folder.inPart ? QStringLiteral("Folder listed in part: ") : QStringLiteral("Folder left out: ")) + folder.path
        + QStringLiteral(": ") + folder.why);
}

QString SkippedDocuments::subheading() const
{
    // A folder left out leaves out its documents; one listed in part may
    // have given every document it holds.
    if (!m_leftOut.isEmpty() || !m_cut.isEmpty() || !m_foldersLeftOut.isEmpty())
        return QStringLiteral("Documents Left Out");
    // With nothing left out or cut, folders listed in part come before documents without text;
    // with nothing noted at all, this still gives Documents Without Text.
    return m_foldersInPart.isEmpty() ? QStringLiteral("Documents Without Text") : QStringLiteral("Folders Listed In Part");
}

QString SkippedDocuments::text() const
{
    QStringList parts;
    // Each group that has entries adds one part, and the parts are joined by a blank line, so
    // nothing noted gives an empty text.
    if (!m_leftOut.isEmpty() || !m_cut.isEmpty())
        parts.append(skippedDocumentsText(m_leftOut, m_cut));
    if (!m_foldersLeftOut.isEmpty() || !m_foldersInPart.isEmpty())
        parts.append(skippedFoldersText(m_foldersLeftOut, m_foldersInPart));
    // Documents without text become a part of their own here, not through skippedDocumentsText's
    // third list.
    if (!m_withoutText.isEmpty())
        parts.append(unreadDocumentsText(m_withoutText));
    return parts.join(QStringLiteral("\r\n\r\n"));
}

void SkippedDocuments::clear()
{
    // Empties every list and the failed-read count; the log hook stays as it was.
    m_leftOut.clear();
    m_failedReads = 0;
    m_cut.clear();
    m_withoutText.clear();
    m_foldersLeftOut.clear();
    m_foldersInPart.clear();
}

QString skippedDocumentsText(const QStringList &leftOut, const QStringList &cut, const QStringList &withoutText)
{
    QString text;
    if (!leftOut.isEmpty())
        text += QStringLiteral("These documents were left out of the database:\r\n")
            + leftOut.join(QStringLiteral("\r\n"));
    if (!cut.isEmpty()) {
        // A blank line goes before a section only when an earlier section already wrote text.
        if (!text.isEmpty())
            text += QStringLiteral("\r\n\r\n");
        text += QStringLiteral("These documents are too large, and only their beginning is in the database:\r\n")
            + cut.join(QStringLiteral("\r\n"));
    }
    if (!withoutText.isEmpty()) {
        if (!text.isEmpty())
            text += QStringLiteral("\r\n\r\n");
        text += unreadDocumentsText(withoutText);
    }
    return text;
}

QString skippedFoldersText(const QStringList &leftOut, const QStringList &inPart)
{
    QString text;
    if (!leftOut.isEmpty())
        text += QStringLiteral("These folders were left out of the database:\r\n") + leftOut.join(QStringLiteral("\r\n"));
    if (!inPart.isEmpty()) {
        if (!text.isEmpty())
            text += QStringLiteral("\r\n\r\n");
        text += QStringLiteral(
                    "These folders were listed only in part, and only the documents they listed are in the database:\r\n")
            + inPart.join(QStringLiteral("\r\n"));
    }
    return text;
}

QString skippedFoldersText(const QList<Skipped> &folders)
{
    QStringList leftOut;
    QStringList inPart;
    for (const Skipped &folder : folders)
        (folder.inPart ? inPart : leftOut).append(folder.path + QStringLiteral(": ") + folder.why);
    return skippedFoldersText(leftOut, inPart);
}

QString unreadDocumentsText(const QStringList &documents)
{
    // Without documents there is no heading either, only an empty string.
    if (documents.isEmpty())
        return {};
    return QStringLiteral("These documents are in the database without keywords, so no search finds them:\r\n")
        + documents.join(QStringLiteral("\r\n"));
}

} // namespace qiv::building
