// The readable source table of a pack and the plain text made from it.
#include "language/entry_table.h"

#include "language/language_pack.h"
#include "platform/text_file.h"

namespace qiv::language {
namespace {

// Turns the readable entry table into a list of entries, and joins such a list into a pack's plain
// text. parseEntryTable skips blank and "#" lines and checks each other line's number against the
// count of entries kept so far. It keeps the text after the first TAB as it stands. joinEntries
// joins the entries with kEntrySeparator, then cuts the result back with cutEntries and refuses
// any list that does not come back the same. allDigits rejects a number part that is empty or
// holds anything but digits.
bool allDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

Result<QStringList> parseEntryTable(QStringView table, int expectedCount)
{
    QStringList entries;
    const QStringList lines = textfile::splitLines(table);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Line numbers count from 1 and include comment lines, so a message points at the table's
        // own line.
        const auto where = QStringLiteral("line %1: ").arg(i + 1);
        const qsizetype tab = line.indexOf(u'\t');
        // With no TAB the number part is empty, so allDigits fails and the line is refused.
        const QStringView number = QStringView(line).left(tab < 0 ? 0 : tab);
        if (!allDigits(number))
            return Status::invalidArgument(where + QStringLiteral("an entry number and a TAB are expected."));
        bool ok = false;
        // toInt can still fail on a run of digits too long for an int, and then the line is
        // refused. For the third entry, "2<TAB>Save" gives k 2, which equals entries.size(), 2.
        const int k = number.toInt(&ok);
        if (!ok || k != entries.size())
            return Status::invalidArgument(
                where + QStringLiteral("entry %1 where entry %2 was expected.").arg(number).arg(entries.size()));
        if (k >= expectedCount)
            return Status::invalidArgument(
                where + QStringLiteral("entry %1 is past the last entry, %2.").arg(k).arg(expectedCount - 1));
        // Everything after the first TAB is kept, any further TABs included.
        entries.append(line.mid(tab + 1));
    }
    if (entries.size() != expectedCount)
        return Status::invalidArgument(
            QStringLiteral("The table has %1 entries; %2 are needed.").arg(entries.size()).arg(expectedCount));
    return entries;
}

Result<QString> joinEntries(const QStringList &entries)
{
    QString text = entries.join(kEntrySeparator);
    // Cutting the joined text back is the test. An entry holding " | " cuts into two pieces. A
    // list of one empty entry joins to "", which cuts to no entries.
    const QStringList back = cutEntries(text);
    for (qsizetype k = 0; k < entries.size(); ++k) {
        if (k >= back.size() || back[k] != entries[k])
            return Status::invalidArgument(
                QStringLiteral("Entry %1 cannot stand in a pack: \"%2\".").arg(k).arg(entries[k]));
    }
    if (back.size() != entries.size())
        return Status::invalidArgument(QStringLiteral("The entries do not cut back to themselves."));
    return text;
}

} // namespace qiv::language
