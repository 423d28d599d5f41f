// The summariser's view of a text: full stops protected, then pieces split at ". ".
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <vector>

namespace qiv::Summarize {

// "MR.", "mr.", "MRS.", "mrs." lose their full stop, and a digit or capital
// letter before ". " keeps the full stop but loses the blank, so that none of
// these splits a sentence.
QString ProtectFullStops(const QString &text);

// The protected text cut at every ". ", each piece also in lower case.
// An empty text has no pieces.
class Pieces {
public:
    explicit Pieces(const QString &protectedText);
    Pieces(const Pieces &) = delete;
    Pieces &operator=(const Pieces &) = delete;

    const QString &text() const { return m_text; }
    // n of the rules: the number of the last piece (-1 when there is none).
    qsizetype last() const { return m_exact.size() - 1; }
    QStringView piece(qsizetype j) const { return m_exact[j]; }
    QStringView lower(qsizetype j) const { return m_lower[j]; }
    // For each piece, whether its lower-case form holds part (inStr): one
    // search through the whole text rather than one per piece.
    std::vector<bool> lowerHolds(QStringView part) const;

private:
    QString m_text;
    QString m_lowerText;
    QList<QStringView> m_exact;
    QList<QStringView> m_lower;
};

// The old runtime's InStr as a test: an empty part is found in any text that
// is not empty.
inline bool inStr(QStringView text, QStringView part)
{
    return part.isEmpty() ? !text.isEmpty() : text.contains(part);
}

} // namespace qiv::Summarize
