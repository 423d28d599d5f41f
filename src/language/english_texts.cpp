// The English texts the program always starts with.
#include "language/english_texts.h"

#include "database/app_state.h"
#include "language/apply_pack.h"
#include "language/entry_table.h"

#include <QFile>

#include <optional>

namespace qiv::language {

namespace {

std::optional<LanguagePack> readBuiltInTable()
{
    QFile file(QStringLiteral(":/language/english.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const Result<QStringList> entries
        = parseEntryTable(QString::fromUtf8(file.readAll()), entriesRead(Language::English));
    if (!entries)
        return std::nullopt;
    const Result<QString> text = joinEntries(entries.value());
    if (!text)
        return std::nullopt;
    Result<LanguagePack> pack = packFromText(text.value(), Language::English);
    if (!pack)
        return std::nullopt;
    return std::move(pack).value();
}

} // namespace

LanguagePack builtInEnglish()
{
    // The build checks the same table before it makes the pack file, so the
    // blank texts are never used; they are still better than a crash.
    static const LanguagePack pack
        = readBuiltInTable().value_or(LanguagePack { Language::English, QStringList(entriesRead(Language::English)) });
    return pack;
}

LanguagePack applyEnglishAtStartup(QStringView packText, AppState &state)
{
    Result<LanguagePack> fromFile = packFromText(packText, Language::English);
    LanguagePack pack = fromFile ? std::move(fromFile).value() : builtInEnglish();
    applyToState(pack, state);
    return pack;
}

} // namespace qiv::language
