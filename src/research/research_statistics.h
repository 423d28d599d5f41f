// The figures of the research statistics: subject, chapters, cited documents, characters, words, sentences and the
// work file's size.
#pragma once

#include <QList>
#include <QString>

namespace qiv::research {

struct StatisticsRow {
    // The interface text whose entry names the row (the label adds ":").
    int labelText = 0;
    QString value;
};

struct StatisticsInputs {
    // The editor's text as it stands now.
    QString plainText;
    // The wizard's subject box.
    QString subject;
    qsizetype tocUpperBound = 0;
    double researchSize = 0;
    // The work file's length; 0 when it is missing.
    qint64 workFileBytes = 0;
    // The decimal separator of the kilobytes.
    QChar decimalPoint = u'.';
};

// The seven rows in their order: subject in proper case, table-of-contents
// entries, cited documents, "C Characters.", "W Words.", "N Sentences." and
// "K KB" with K the bytes / 1000 rounded to two decimals (halves to even),
// without trailing zeros.
QList<StatisticsRow> researchStatistics(const StatisticsInputs &inputs);

// The kilobytes as the last row writes them ("1.5", "2", "0").
QString kilobytes(qint64 bytes, QChar decimalPoint = u'.');

} // namespace qiv::research
