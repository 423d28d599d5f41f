/*
 * Tests how applyToState and applyEnglishAtStartup copy a language pack's entries into AppState.
 * interfaceTextIndex maps an entry number to its InterfaceText slot or to -1, so some entries are
 * never stored, Italian entries from 390 on land one slot higher, and entry 289 sets
 * LanguageRightToLeft instead. Packs come from numbered(), whose entry k is the prefix plus k, so
 * each stored text shows which entry it came from. At start-up only a pack of full length is
 * applied; anything shorter leaves the built-in English texts in its place.
 */
#include "language/apply_pack.h"

#include "database/app_state.h"
#include "language/english_texts.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::language;
using namespace Qt::StringLiterals;

namespace {

// The entry count follows entriesRead, so the pack has exactly as many entries as that language
// reads.
LanguagePack numbered(Language language, const QString &prefix)
{
    QStringList entries;
    for (int k = 0; k < entriesRead(language); ++k)
        entries.append(prefix + QString::number(k));
    return LanguagePack { language, entries };
}

QString numberedText(int count, const QString &prefix)
{
    // Joins with " | ", the separator cutEntries cuts at; a count of 3 gives "p0 | p1 | p2".
    return numbered(Language::English, prefix).entries.mid(0, count).join(u" | "_s);
}

} // namespace

TEST(ApplyPack, WhereEachEntryIsStored)
{
    struct Case {
        Language language;
        int k;
        int slot;
    };
    // A slot of -1 means the entry is not stored; Italian 390 goes to slot 391 and 393 to 394, so
    // Italian never fills slot 390, and Hebrew, reading 391 entries, ends at 390.
    const Case cases[] = {
        { Language::English, 0, -1 },
        { Language::English, 74, -1 },
        { Language::English, 75, 75 },
        { Language::English, 228, 228 },
        { Language::English, 229, -1 },
        { Language::English, 230, -1 },
        { Language::English, 231, -1 },
        { Language::English, 232, 232 },
        { Language::English, 289, -1 },
        { Language::English, 309, -1 },
        { Language::English, 340, 340 },
        { Language::English, 394, 394 },
        { Language::English, 395, -1 },
        { Language::Hebrew, 390, 390 },
        { Language::Hebrew, 391, -1 },
        { Language::Italian, 389, 389 },
        { Language::Italian, 390, 391 },
        { Language::Italian, 393, 394 },
        { Language::Italian, 394, -1 },
        { Language::Spanish, 394, 394 },
        { Language::French, 390, 390 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(interfaceTextIndex(c.language, c.k), c.slot) << int(c.language) << " " << c.k;
}

TEST(ApplyPack, StoresTextsAndTheRightToLeftFlag)
{
    AppState state;
    LanguagePack pack = numbered(Language::English, u"e"_s);
    // Exactly "1" in entry 289 turns right-to-left on; that entry has no text slot of its own.
    pack.entries[289] = u"1"_s;
    applyToState(pack, state);
    EXPECT_EQ(state.InterfaceText[75], u"e75"_s);
    EXPECT_EQ(state.InterfaceText[394], u"e394"_s);
    // Entries mapped to -1 leave their slots as a fresh AppState has them, empty.
    for (int notStored : { 0, 74, 229, 230, 231, 289, 309 })
        EXPECT_TRUE(state.InterfaceText[notStored].isEmpty()) << notStored;
    EXPECT_TRUE(state.LanguageRightToLeft);

    // A second pack replaces every text the first one stored.
    LanguagePack second = numbered(Language::English, u"s"_s);
    // " 1" is not exactly "1", so the second pack turns the flag back off.
    second.entries[289] = u" 1"_s;
    applyToState(second, state);
    EXPECT_EQ(state.InterfaceText[75], u"s75"_s);
    EXPECT_EQ(state.InterfaceText[394], u"s394"_s);
    EXPECT_FALSE(state.LanguageRightToLeft);
}

TEST(ApplyPack, ItalianAndHebrewLeaveWhatTheyDoNotReach)
{
    AppState state;
    applyToState(numbered(Language::English, u"e"_s), state);

    applyToState(numbered(Language::Italian, u"i"_s), state);
    EXPECT_EQ(state.InterfaceText[389], u"i389"_s);
    // Italian maps nothing to slot 390, so the English text stored before stays there.
    EXPECT_EQ(state.InterfaceText[390], u"e390"_s);
    EXPECT_EQ(state.InterfaceText[391], u"i390"_s);
    EXPECT_EQ(state.InterfaceText[394], u"i393"_s);

    applyToState(numbered(Language::Hebrew, u"h"_s), state);
    EXPECT_EQ(state.InterfaceText[390], u"h390"_s);
    // Hebrew reaches slot 390 but not 391, so the Italian text in 391 survives.
    EXPECT_EQ(state.InterfaceText[391], u"i390"_s);
}

TEST(ApplyPack, StartUpAppliesACompletePack)
{
    AppState state;
    QStringList entries = cutEntries(numberedText(395, u"p"_s));
    // %NL% in entry 340 must arrive in the state as CR LF.
    entries[340] = u"one%NL%two"_s;
    const LanguagePack applied = applyEnglishAtStartup(entries.join(u" | "_s), state);
    EXPECT_EQ(applied.entries[1], u"p1"_s);
    EXPECT_EQ(state.InterfaceText[237], u"p237"_s);
    EXPECT_EQ(state.InterfaceText[340], u"one\r\ntwo"_s);
    EXPECT_FALSE(state.LanguageRightToLeft);
}

TEST(ApplyPack, StartUpFallsBackToEnglishWhenThePackIsShort)
{
    // Nothing of the short pack is applied, and no text is left blank.
    for (const QString &damaged : { numberedText(394, u"p"_s), numberedText(40, u"p"_s), u"\x01\x02junk"_s }) {
        AppState state;
        const LanguagePack applied = applyEnglishAtStartup(damaged, state);
        EXPECT_EQ(applied.entries[1], u"Search"_s);
        EXPECT_EQ(state.InterfaceText[75], u"Close"_s);
        EXPECT_EQ(state.InterfaceText[237], u"Next"_s);
        // No text of the damaged pack may reach the state.
        EXPECT_FALSE(state.InterfaceText.contains(u"p75"_s));
    }
}
