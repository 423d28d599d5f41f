// The research statistics rows.
#include "research/research_statistics.h"

#include "platform/vb.h"
#include "text_engine/sentences.h"
#include "text_engine/string_helpers.h"

using namespace Qt::StringLiterals;

namespace qiv::research {

// Bytes over 10 are hundredths of a kilobyte of 1000 bytes: 1505 gives 150.5, rounded to 150 and
// written "1.5"; 1515 gives 152, "1.52"; 2000 gives "2".
QString kilobytes(qint64 bytes, QChar decimalPoint)
{
    // Hundredths as a whole number, so the rounding sees the exact half.
    const qint64 hundredths = qint64(vb::RoundHalfEven(double(bytes) / 10.0));
    QString text = QString::number(hundredths / 100);
    const qint64 fraction = hundredths % 100;
    if (fraction != 0) {
        // Padding to two digits keeps 5 hundredths as "05" ("0.05"), and dropping a trailing zero
        // turns 50 into "5".
        QString digits = u"%1"_s.arg(fraction, 2, 10, QLatin1Char('0'));
        if (digits.endsWith(u'0'))
            digits.chop(1);
        text += decimalPoint + digits;
    }
    return text;
}

QList<StatisticsRow> researchStatistics(const StatisticsInputs &inputs)
{
    const QString &text = inputs.plainText;
    // Each row's number picks its label from the interface texts; the order here is the order
    // shown.
    return {
        { 305, mdlStrings::ProperCase(inputs.subject) },
        { 321, QString::number(inputs.tocUpperBound) },
        { 322, vb::CStr(inputs.researchSize) },
        { 323, QString::number(text.size()) + u" Characters."_s },
        { 324, QString::number(mdlStrings::WordCount(text)) + u" Words."_s },
        { 325, QString::number(mdlStrings::SentenceCount(text)) + u" Sentences."_s },
        { 287, kilobytes(inputs.workFileBytes, inputs.decimalPoint) + u" KB"_s },
    };
}

} // namespace qiv::research
