// Build tool: writes a dictionary file from one of our word lists or from a dictd dictionary.
#include "platform/text_file.h"
#include "platform/vb.h"
#include "summaries/dictionary_builder.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringList>

#include <cstdio>

using namespace qiv;

namespace {

int usage()
{
    std::fputs("usage: qiv_make_dictionary --list WORDS.txt OUT.dic\n"
               "       qiv_make_dictionary --dictd NAME.index NAME.dict.dz OUT.dic [--headwords-of OTHER.index...]\n",
        stderr);
    // Exit code 2 marks wrong arguments, apart from the 1 that fail returns when a file cannot be
    // read or written.
    return 2;
}

int fail(const QString &message)
{
    std::fprintf(stderr, "qiv_make_dictionary: %s\n", qPrintable(message));
    return 1;
}

int write(const QString &out, const QList<dictionary::Entry> &entries)
{
    // The emptiness test runs on the merged list, so input that yields no entries writes no file
    // and fails with 1.
    const QList<dictionary::Entry> merged = dictionary::mergeEntries(entries);
    if (merged.isEmpty())
        return fail(QStringLiteral("no entries for %1").arg(out));
    if (!textfile::writeAtomically(out, dictionary::encodeDictionary(merged)))
        return fail(QStringLiteral("cannot write %1").arg(out));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // The word-list form takes exactly three arguments: the flag, the list and the output. Any
    // extra argument falls through to usage.
    if (args.size() == 3 && args[0] == u"--list") {
        const auto text = textfile::readBytes(args[1]);
        if (!text)
            return fail(QStringLiteral("cannot read %1").arg(args[1]));
        return write(args[2], dictionary::readWordList(*text));
    }
    // The dictd form needs at least the flag, the index, the compressed dictionary and the output.
    // Arguments from the fifth on only narrow the entries.
    if (args.size() >= 4 && args[0] == u"--dictd") {
        const auto index = textfile::readBytes(args[1]);
        const auto dict = dictionary::gunzipFile(args[2]);
        if (!index || !dict)
            return fail(QStringLiteral("cannot read %1 or %2").arg(args[1], args[2]));
        QList<dictionary::Entry> entries = dictionary::readDictd(*index, *dict);
        // A large dictionary is kept to the words the smaller ones share, so
        // that its linear lookup stays as quick as theirs.
        if (args.size() > 4) {
            // After the output only "--headwords-of" may follow, and it must be given at least one
            // index. For example "--headwords-of a.index b.index" reads both.
            if (args[4] != u"--headwords-of" || args.size() < 6)
                return usage();
            QSet<QString> kept;
            for (const QString &other : args.mid(5)) {
                const auto otherIndex = textfile::readBytes(other);
                if (!otherIndex)
                    return fail(QStringLiteral("cannot read %1").arg(other));
                // The headwords of every listed index are pooled. An entry survives when any one
                // of those indexes holds its word.
                kept.unite(dictionary::dictdHeadwords(*otherIndex));
            }
            // The entry's word is lowered before the test, so case in the large dictionary does
            // not decide whether it is kept.
            entries.removeIf([&](const dictionary::Entry &e) { return !kept.contains(vb::LCase(e.Word)); });
        }
        return write(args[3], entries);
    }
    return usage();
}
