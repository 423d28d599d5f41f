// List string operations.
#include "text_engine/list_strings.h"

#include "platform/vb.h"
#include "text_engine/pattern_presence.h"

#include <QSet>
#include <QStringList>

#include <cmath>
#include <utility>

namespace qiv {
namespace mdlStrings {

// Keeps items whose trimmed first field has two or more characters and writes the fields before
// the last run together, then "|": "ab;cd;5|" gives "abcd|", and an item with no ";" writes only
// "|".
QString GetListKeys(const QString &list)
{
    QString result;
    result.reserve(list.size());
    ForEachListItem(list, [&](qsizetype, QStringView item) {
        const qsizetype firstSemicolon = item.indexOf(u';');
        if (vb::TrimmedView(firstSemicolon < 0 ? item : item.first(firstSemicolon)).size() < 2)
            return;
        // Every field but the last, joined without their separators.
        const qsizetype lastSemicolon = item.lastIndexOf(u';');
        if (lastSemicolon > 0) {
            for (QChar c : item.first(lastSemicolon))
                if (c != u';')
                    result += c;
        }
        result += u'|';
    });
    return result;
}

QString GetListValues(const QString &list)
{
    QString result;
    result.reserve(list.size());
    ForEachListItem(list, [&](qsizetype, QStringView item) {
        // The last field, its commas and full stops dropped.
        const QStringView value = item.sliced(item.lastIndexOf(u';') + 1);
        const qsizetype before = result.size();
        for (QChar c : value)
            if (c != u',' && c != u'.')
                result += c;
        if (result.size() > before)
            result += u'|';
    });
    return result;
}

QString GetListValue(const QString &list, const QString &key)
{
    if (vb::IsNumeric(key))
        return QStringLiteral("0");
    const QString k = u'|' + key + u';';
    const qsizetype at = (u'|' + list).indexOf(k);
    if (at < 0)
        return QStringLiteral("0");
    // In list coordinates the key starts at `at`; the end search starts one
    // character into the value, as the stored lists expect.
    qsizetype end = list.indexOf(u'|', at + k.size());
    if (end < 0)
        end = list.size();
    // The cut starts at the key, so its ";" always yields a second field; "a;5;x" splits into "a",
    // "5", "x", "" and returns "5".
    const QStringList fields = vb::Split(list.mid(at, end - at) + u';', u";");
    return fields.size() > 1 ? fields[1] : QString();
}

QString ListFieldLookup(const QString &key, const QString &list)
{
    if (key.isEmpty() || list.isEmpty())
        return {};
    const QString k = u'|' + vb::LCase(key) + u';';
    const qsizetype at = (u'|' + vb::LCase(list)).indexOf(k);
    if (at < 0)
        return QStringLiteral("0");
    // The prepended "|" shifts positions by one, so at + k.size() - 1 is where the value starts in
    // list. The match uses lowered copies, but the value keeps its stored case and runs up to the
    // next "|".
    const qsizetype valueStart = at + k.size() - 1;
    qsizetype end = list.indexOf(u'|', valueStart);
    if (end < 0)
        end = list.size();
    return list.mid(valueStart, end - valueStart);
}

qint64 FindInSortedList(const QString &list, double value)
{
    if (list.isEmpty())
        return 0;
    // The added "|" makes the last number an item, and size() - 1 leaves out the empty piece after
    // it. For "9|5|2|" and 5, the probe hits the 5 at index 1, so the result is 3, just after it.
    const QStringList pieces = vb::Split(list.endsWith(u'|') ? list : list + u'|', u"|");
    return SortedInsertPosition(pieces.size() - 1, [&](qint64 i) { return vb::Val(pieces[i]); }, value);
}

QString CleanListItems(const QString &list)
{
    QString work = list;
    QString result;
    for (QString piece : vb::Split(list, u"|")) {
        bool changed = false;
        if (!piece.isEmpty()) {
            const qsizetype before = work.size();
            // work loses every occurrence of each piece in turn, so a piece is written only when
            // its removal changes nothing: it is empty, or earlier removals already took it. For
            // example, "a|ab|" gives "ab||".
            work.replace(piece, QString());
            changed = work.size() != before;
        }
        piece.remove(u'\n');
        if (!changed)
            result += piece + u'|';
    }
    return result;
}

QString CommonListItems(const QString &first, const QString &second)
{
    // The lexically smaller list supplies the items, in their stored case. Each item is kept when
    // its lowered form occurs anywhere in the other lowered list, so a match inside a longer item
    // there counts too.
    const bool firstAfter = QStringView(first).compare(second) > 0;
    const QString &split = firstAfter ? second : first;
    const QString other = vb::LCase(firstAfter ? first : second);
    QStringList pieces = vb::Split(split, u"|");
    if (!pieces.isEmpty())
        pieces.removeLast(); // the text after the last "|" is not an item
    QStringList lowered;
    lowered.reserve(pieces.size());
    for (const QString &piece : std::as_const(pieces))
        lowered.append(vb::LCase(piece));
    // One pass over the other list for all items: testing them one by one
    // costs the product of the two lists' lengths.
    const QList<bool> present = PatternsPresent(lowered, other);
    QString result;
    for (qsizetype i = 0; i < pieces.size(); ++i)
        if (present[i])
            result += pieces[i] + u'|';
    return result;
}

std::optional<QString> ListToRecords(const QString &keys, const QString &values)
{
    const QStringList keyPieces = vb::Split(keys, u"|");
    const QStringList valuePieces = vb::Split(values, u"|");
    QString result = QStringLiteral("|");
    // The piece after the last key "|" is not a key. Any key beyond the last value piece turns the
    // whole result into nothing.
    for (qsizetype i = 0; i + 1 < keyPieces.size(); ++i) {
        if (i >= valuePieces.size())
            return std::nullopt;
        result += keyPieces[i] + u';' + valuePieces[i] + u'|';
    }
    return result;
}

void SwapKeywordSlots(KeywordSlot &a, KeywordSlot &b) { std::swap(a, b); }

} // namespace mdlStrings

namespace mainMdl {

QString UniqueListItems(const QString &list)
{
    QStringList items = vb::Split(list, u"|");
    if (!items.isEmpty())
        items.removeLast(); // the text after the last "|" is not an item
    QSet<QString> seen;
    QString result;
    for (const QString &item : std::as_const(items)) {
        if (seen.contains(item))
            continue;
        seen.insert(item);
        result += item + u'|';
    }
    return result;
}

} // namespace mainMdl
} // namespace qiv
