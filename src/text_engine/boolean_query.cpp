// Typed queries into operator form.
#include "text_engine/boolean_query.h"

#include "platform/vb.h"

#include <QStringList>

namespace qiv {

BooleanQuery parseBooleanQuery(const QString &query)
{
    QStringList words = vb::Split(query, u" ");
    words.removeAll(QString());
    // Empty words are dropped and the rest rejoined with single blanks before normalizing; the
    // trim removes the blank the normalized form ends with. «cats  dogs OR mice» gives CATS, AND,
    // DOGS, OR, mice.
    words = vb::Split(vb::Trim(mdlStrings::NormalizeBooleanQuery(words.join(u' '))), u" ");
    BooleanQuery parsed;
    if (words.isEmpty())
        return parsed;
    parsed.first = words[0];
    if (parsed.first.isEmpty())
        return parsed;
    // Odd places hold operators and even places their words, so the loop steps by two; the i + 1
    // test skips an operator with no word after it.
    for (qsizetype i = 1; i + 1 < words.size(); i += 2) {
        const QString &op = words[i];
        // Anything other than OR or NOT in an operator place reads as AND.
        const BooleanOperator kind = op == u"OR" ? BooleanOperator::Or
            : op == u"NOT"                      ? BooleanOperator::Not
                                                : BooleanOperator::And;
        parsed.pairs.append({ kind, words[i + 1] });
    }
    return parsed;
}

} // namespace qiv

namespace qiv::mdlStrings {

QString NormalizeBooleanQuery(const QString &query)
{
    const QStringList words = vb::Split(query, u" ");
    if (words.isEmpty())
        return {};
    QString result = vb::UCase(words[0]) + u' ';
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString upper = vb::UCase(words[i]);
        if (upper == u"NOT" || upper == u"OR" || upper == u"AND") {
            // A last operator has nothing to combine; the query stands without it.
            if (i + 1 >= words.size())
                break;
            // The word after an operator keeps its typed case, and ++i stops it being read again.
            result += upper + u' ' + words[i + 1] + u' ';
            ++i;
        } else {
            result += QStringLiteral("AND ") + upper + u' ';
        }
    }
    return result;
}

} // namespace qiv::mdlStrings
