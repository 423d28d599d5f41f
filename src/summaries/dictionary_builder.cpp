// Reading our word lists and dictd dictionaries, and writing their entries as dictionary records.
#include "summaries/dictionary_builder.h"

#include "platform/codec.h"
#include "platform/vb.h"
#include "summaries/dictionary_record.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <zlib.h>

namespace qiv::dictionary {

namespace {

// dictd writes offsets and lengths as big-endian base-64 numbers.
std::optional<qint64> dictdNumber(QByteArrayView digits)
{
    // Each character's position in this alphabet is its digit value, so "A" is 0, "Z" is 25 and
    // "b" is 27. At most eight digits are accepted, which is 48 bits, so the value and the sum of
    // two such values stay well inside qint64.
    static constexpr QByteArrayView alphabet("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    qint64 value = 0;
    for (char c : digits) {
        const qsizetype digit = alphabet.indexOf(c);
        if (digit < 0)
            return std::nullopt;
        // The number is read most significant digit first. For example, "BA" gives 1*64+0 = 64,
        // and "Bb" gives 1*64+27 = 91.
        value = value * 64 + digit;
    }
    return value;
}

// The pieces are views into bytes, so bytes must outlive them. There is one piece more than there
// are separators, and empty ones are kept: "a\t\tb" gives "a", "" and "b".
QList<QByteArrayView> splitView(QByteArrayView bytes, char separator)
{
    QList<QByteArrayView> pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes[i] == separator) {
            pieces.append(bytes.sliced(start, i - start));
            start = i + 1;
        }
    // The piece after the last separator is always appended. An empty input therefore gives one
    // empty piece, and a text ending in "\n" gives an empty last line.
    pieces.append(bytes.sliced(start));
    return pieces;
}

bool isOwnEntry(const QString &headword)
{
    // The test is on the prefix, so any headword that begins with either form counts as the
    // dictionary's own entry.
    return headword.startsWith(u"00database") || headword.startsWith(u"00-database");
}

// A definition line that carries a translation, cleaned; "" for the others.
QString translationLine(QString line)
{
    // The first pattern strips a leading sense number such as "2. ". The second strips every <...>
    // tag with the whitespace before it. For example, "2. <n> house" becomes "house".
    static const QRegularExpression numbering(QStringLiteral("^\\d+\\.\\s+"));
    static const QRegularExpression tags(QStringLiteral("\\s*<[^<>]*>"));
    line = line.trimmed();
    // The test runs after trimming, so an indented line is judged by its first word. The prefixes
    // are compared case-sensitively.
    if (line.isEmpty() || line.startsWith(u'"') || line.startsWith(u"see:") || line.startsWith(u"Synonym")
        || line.startsWith(u"Antonym") || line.startsWith(u"Note:") || line.startsWith(u"Syn:"))
        return {};
    line.remove(numbering);
    line.remove(tags);
    return line.simplified();
}

int encodedWidth(const QString &text)
{
    // The result is the byte count after encoding, the unit in which dictionary_format gives the
    // field widths.
    return int(codec::encodeLine(text).size());
}

void addTranslation(QStringList &senses, const QString &translation)
{
    // Senses are split only at "; ", so "a;b" stays one sense. Each sense is trimmed and added
    // only if it is not already in the list, compared exactly.
    for (const QString &sense : translation.split(QStringLiteral("; "), Qt::SkipEmptyParts))
        if (!senses.contains(sense.trimmed()))
            senses.append(sense.trimmed());
}

} // namespace

QList<Entry> readWordList(QByteArrayView text)
{
    QList<Entry> entries;
    // Lines are split at "\n" alone; trimming removes the "\r" of a CRLF line. The word is what
    // comes before the first tab and the translation is the rest, so "cat\tfeline\tpet" gives
    // "cat" and "feline\tpet".
    for (const QString &line : QString::fromUtf8(text).split(u'\n')) {
        const QString l = line.trimmed();
        const qsizetype tab = l.indexOf(u'\t');
        if (l.isEmpty() || l.startsWith(u'#') || tab < 0)
            continue;
        entries.append({ l.left(tab).trimmed(), l.mid(tab + 1).trimmed() });
    }
    return entries;
}

QList<Entry> readDictd(QByteArrayView index, QByteArrayView dict)
{
    QList<Entry> entries;
    for (QByteArrayView line : splitView(index, '\n')) {
        const QList<QByteArrayView> fields = splitView(line, '\t');
        // Fewer than three fields includes the empty piece after a final newline. Fields past the
        // third are ignored.
        if (fields.size() < 3)
            continue;
        const QString headword = QString::fromUtf8(fields[0]).trimmed();
        const auto offset = dictdNumber(fields[1].trimmed());
        const auto length = dictdNumber(fields[2].trimmed());
        if (headword.isEmpty() || isOwnEntry(headword) || !offset || !length || *offset + *length > dict.size())
            continue;
        // split always yields at least one element, so there is always a first line to drop.
        QStringList lines = QString::fromUtf8(dict.sliced(*offset, *length)).split(u'\n');
        lines.removeFirst(); // the headword with its pronunciation
        QStringList senses;
        for (const QString &l : std::as_const(lines))
            if (const QString t = translationLine(l); !t.isEmpty() && !senses.contains(t))
                senses.append(t);
        // An entry whose every line was filtered out gives no Entry.
        if (!senses.isEmpty())
            entries.append({ headword, senses.join(QStringLiteral("; ")) });
    }
    return entries;
}

QSet<QString> dictdHeadwords(QByteArrayView index)
{
    QSet<QString> words;
    for (QByteArrayView line : splitView(index, '\n')) {
        // A line without a tab, or one starting with a tab, is skipped. Offsets are not checked
        // here, and "00database" headwords are included.
        const qsizetype tab = line.indexOf('\t');
        if (tab > 0)
            words.insert(vb::LCase(QString::fromUtf8(line.first(tab)).trimmed()));
    }
    return words;
}

std::optional<QByteArray> gunzipFile(const QString &path)
{
    // zlib's gzopen also reads a file that is not compressed, as it stands.
    gzFile file = gzopen(QFile::encodeName(path).constData(), "rb");
    if (!file)
        return std::nullopt;
    QByteArray out;
    char buffer[1 << 16];
    int got = 0;
    // gzread returns the bytes read, 0 at the end and -1 on an error; got keeps whichever ended
    // the loop.
    while ((got = gzread(file, buffer, sizeof buffer)) > 0)
        out.append(buffer, got);
    const bool failed = got < 0;
    gzclose(file);
    // The file is closed either way, and a read error discards everything read before it.
    if (failed)
        return std::nullopt;
    return out;
}

QList<Entry> mergeEntries(const QList<Entry> &entries)
{
    QList<QString> order;
    QHash<QString, QString> words;
    QHash<QString, QStringList> senses;
    for (const Entry &e : entries) {
        const QString word = vb::Trim(e.Word);
        // A word wider than kWordWidth once encoded is skipped with all its senses.
        if (word.isEmpty() || encodedWidth(word) > dictionary_format::kWordWidth)
            continue;
        const QString key = vb::LCase(word);
        // For example, "Bank" followed by "bank" gives one key, "bank". It is spelled "Bank", as
        // it first appeared, and gathers the senses of both.
        if (!words.contains(key)) {
            order.append(key);
            words.insert(key, word);
        }
        addTranslation(senses[key], e.Translation);
    }
    QList<Entry> merged;
    for (const QString &key : std::as_const(order)) {
        QString translation;
        for (const QString &sense : std::as_const(senses[key])) {
            // Senses are joined in order while the result fits kTranslationWidth. The first one
            // that does not fit ends the join, and later, shorter senses are not tried.
            const QString longer = translation.isEmpty() ? sense : translation + QStringLiteral("; ") + sense;
            if (encodedWidth(longer) > dictionary_format::kTranslationWidth) {
                // A single sense too long for the field is cut by the field itself.
                if (translation.isEmpty())
                    translation = sense;
                break;
            }
            translation = longer;
        }
        // A word that gathered no senses gives no entry.
        if (!translation.isEmpty())
            merged.append({ words[key], translation });
    }
    return merged;
}

QByteArray encodeDictionary(const QList<Entry> &entries)
{
    QByteArray file;
    file.reserve(entries.size() * dictionary_format::kLength);
    QByteArray record;
    // Numbering starts at 1, since the increment comes before the assignment.
    double number = 0;
    for (const Entry &e : entries) {
        DictionaryRecord r;
        r.EntryNumber = ++number;
        r.Word = e.Word;
        r.Translation = e.Translation;
        // encodeTo refills the buffer for every record, so one buffer serves all entries.
        r.encodeTo(&record);
        file.append(record);
    }
    return file;
}

} // namespace qiv::dictionary
