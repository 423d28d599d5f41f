// Build tool: writes a language pack (RTF) from its readable entry table.
// Usage: qiv_make_language_pack <table.txt> <pack.RTF>
#include "language/entry_table.h"
#include "language/language_pack.h"
#include "platform/codec.h"
#include "platform/text_file.h"
#include "text_engine/rtf_reader.h"

#include <cstdio>

using namespace qiv;

namespace {

// A command-line tool that reads an entry table and checks that it holds exactly the English entry
// count. It joins the entries into a pack's plain text and writes that text as RTF. It writes the
// file only after checking that the RTF reads back to the same text. fail prints the path and
// message to stderr and returns 1.
int fail(const QString &table, const QString &message)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(table), qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <table.txt> <pack.RTF>\n", argv[0]);
        // Exit status 2 marks wrong usage; 1 marks any failure with the files.
        return 2;
    }
    const QString tablePath = QString::fromLocal8Bit(argv[1]);
    const QString packPath = QString::fromLocal8Bit(argv[2]);

    const std::optional<QByteArray> bytes = textfile::readBytes(tablePath);
    if (!bytes)
        return fail(tablePath, QStringLiteral("cannot be read."));
    const Result<QStringList> entries
        = language::parseEntryTable(codec::decodeDocument(*bytes), language::entriesRead(language::Language::English));
    if (!entries)
        return fail(tablePath, entries.status().message());
    const Result<QString> text = language::joinEntries(entries.value());
    if (!text)
        return fail(tablePath, text.status().message());

    const QByteArray rtf = rtf::fromPlainText(text.value());
    // The pack is only worth installing when the reader gives back every entry.
    if (rtf::toPlainText(rtf) != text.value())
        return fail(tablePath, QStringLiteral("the RTF written does not read back to the same text."));
    if (!textfile::writeAtomically(packPath, rtf))
        return fail(packPath, QStringLiteral("cannot be written."));
    return 0;
}
