// The prepared texts of the documents a research build has read, so that a document found for many topics is read
// once.
#pragma once

#include <QHash>
#include <QQueue>
#include <QString>

#include <optional>

namespace qiv {

// Keeps texts up to a total number of characters; the oldest go first.
class ResearchTextCache {
public:
    explicit ResearchTextCache(qsizetype budgetChars = 24 * 1024 * 1024)
        : m_budget(budgetChars)
    {
    }

    std::optional<QString> find(const QString &path) const;
    // A text larger than the whole budget is not kept.
    void insert(const QString &path, const QString &text);
    qsizetype size() const { return m_used; }

private:
    qsizetype m_budget;
    qsizetype m_used = 0;
    QHash<QString, QString> m_texts;
    QQueue<QString> m_order;
};

} // namespace qiv
