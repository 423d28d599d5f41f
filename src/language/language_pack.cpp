// Cutting a pack's plain text into entries and making them fit to apply.
#include "language/language_pack.h"

namespace qiv::language {

// Turns a pack's plain text into the entries a language command applies. packFromText asks
// entriesRead how many entries the language needs and has cutEntries cut only that many. It
// refuses a short pack, then passes each entry through transformEntry by its index. packFileName
// gives the file name for a language, and rightToLeftFromEntry reads entry 289.
int entriesRead(Language language)
{
    switch (language) {
    case Language::Hebrew:
        return 391;
    case Language::Italian:
        return 394;
    case Language::English:
    case Language::Spanish:
    case Language::French:
        break;
    }
    return 395;
}

QString packFileName(Language language)
{
    switch (language) {
    case Language::Spanish:
        return QStringLiteral("Qiv TransSpanish.RTF");
    case Language::French:
        return QStringLiteral("Qiv TransFrench.RTF");
    case Language::Hebrew:
        return QStringLiteral("Qiv TransHebrew.RTF");
    case Language::Italian:
        return QStringLiteral("Qiv TransItalian.RTF");
    case Language::English:
        break;
    }
    return QStringLiteral("Qiv TransEnglish.RTF");
}

QStringList cutEntries(QStringView plainText, qsizetype limit)
{
    // The commands read entries from 0 upwards and stop at their last one, so
    // a pack of millions of separators costs no more than one of 395 entries.
    QStringList entries;
    if (plainText.isEmpty())
        return entries;
    qsizetype from = 0;
    // A negative limit means no limit. With limit 3 the loop stops after three pieces even if
    // separators remain.
    while (limit < 0 || entries.size() < limit) {
        const qsizetype at = plainText.indexOf(kEntrySeparator, from);
        // The last piece runs to the end of the text, so a trailing separator yields a final empty
        // entry: "a | " cuts to "a" and "".
        if (at < 0) {
            entries.append(plainText.mid(from).toString());
            break;
        }
        entries.append(plainText.mid(from, at - from).toString());
        from = at + kEntrySeparator.size();
    }
    return entries;
}

QString transformEntry(int k, QString entry)
{
    // Both ranges include their ends; entries 75 and 365 fall outside them and pass unchanged.
    if (k >= 0 && k <= 74)
        entry.remove(u'"');
    else if (k >= 330 && k <= 364)
        entry.replace(QStringLiteral("%NL%"), QStringLiteral("\r\n"), Qt::CaseSensitive);
    return entry;
}

bool rightToLeftFromEntry(QStringView entry)
{
    return entry == u"1";
}

Result<LanguagePack> packFromText(QStringView plainText, Language language)
{
    if (plainText.isEmpty())
        return Status::notFound(QStringLiteral("The language pack holds no text."));
    const int wanted = entriesRead(language);
    QStringList entries = cutEntries(plainText, wanted);
    // Only a short pack is refused; cutEntries returns at most wanted entries, so extra ones never
    // reach the transform.
    if (entries.size() < wanted)
        return Status::corruption(
            QStringLiteral("The language pack has %1 entries; %2 are needed.").arg(entries.size()).arg(wanted));
    for (int k = 0; k < wanted; ++k)
        entries[k] = transformEntry(k, std::move(entries[k]));
    return LanguagePack { language, std::move(entries) };
}

} // namespace qiv::language
