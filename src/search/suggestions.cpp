// Choosing the suggestion entries and writing the results line.
#include "search/suggestions.h"

#include "platform/vb.h"
#include "text_engine/string_helpers.h"

using namespace Qt::StringLiterals;

namespace qiv::search {

QStringList SuggestionCaptions(const QString &similarWords)
{
    // The trimmed list is split at each single blank; every result has exactly five captions, and
    // an empty one hides its entry.
    const QStringList words = vb::Split(vb::Trim(similarWords), u" ");
    QStringList captions(5);
    // From six words up, the first word is passed over and the next five are proper-cased: "a b c
    // d e f g" gives B, C, D, E and F, and g is dropped.
    if (words.size() >= 6) {
        for (int k = 0; k < 5; ++k)
            captions[k] = mdlStrings::ProperCase(words[k + 1]);
        return captions;
    }
    // Here there are at most five words, so each fits a slot unchanged; the slots after them stay
    // empty.
    for (int k = 0; k < words.size(); ++k)
        captions[k] = words[k];
    return captions;
}

QString SuggestionMarker(const QStringList &interfaceText)
{
    return interfaceText.value(294) + u". "_s + interfaceText.value(295);
}

QString SuggestionLine(qint64 rowCount, const QStringList &interfaceText, const QStringList &captions)
{
    QString line = QString::number(rowCount) + u' ' + SuggestionMarker(interfaceText) + u": "_s;
    for (const QString &caption : captions)
        if (!caption.isEmpty())
            line += mdlStrings::ProperCase(caption) + u", "_s;
    line.chop(2);
    return line + u'.';
}

} // namespace qiv::search
