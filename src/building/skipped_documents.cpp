// Noting, logging and naming the documents a build leaves out or cuts.
#include "building/skipped_documents.h"

#include "shell/program_log.h"

namespace qiv::building {

SkippedDocuments::SkippedDocuments(std::function<void(const QString &event)> log)
    : m_log(std::move(log))
{
}

void SkippedDocuments::log(const QString &event) const
{
    if (m_log)
        m_log(event);
    else
        (void)programlog::AppendLogLine(event);
}

void SkippedDocuments::leaveOut(const QString &path, const QString &why)
{
    m_leftOut.append(path + QStringLiteral(": ") + why);
    log(QStringLiteral("Document left out: ") + path + QStringLiteral(": ") + why);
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

QString SkippedDocuments::subheading() const
{
    return m_leftOut.isEmpty() && m_cut.isEmpty() ? QStringLiteral("Documents Without Text")
                                                  : QStringLiteral("Documents Left Out");
}

QString SkippedDocuments::text() const
{
    return skippedDocumentsText(m_leftOut, m_cut, m_withoutText);
}

void SkippedDocuments::clear()
{
    m_leftOut.clear();
    m_cut.clear();
    m_withoutText.clear();
}

QString skippedDocumentsText(const QStringList &leftOut, const QStringList &cut, const QStringList &withoutText)
{
    QString text;
    if (!leftOut.isEmpty())
        text += QStringLiteral("These documents were left out of the database:\r\n")
            + leftOut.join(QStringLiteral("\r\n"));
    if (!cut.isEmpty()) {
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

QString unreadDocumentsText(const QStringList &documents)
{
    if (documents.isEmpty())
        return {};
    return QStringLiteral("These documents are in the database without keywords, so no search finds them:\r\n")
        + documents.join(QStringLiteral("\r\n"));
}

} // namespace qiv::building
