// The related-word buttons of a result: where the words come from, how they fill the row and which are screened out.
#include "search/related_words.h"
#include "search_printers.h"
#include "database/app_state.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::search;
using namespace Qt::StringLiterals;

namespace {

SeeAlsoRow rowOf(const QStringList &words)
{
    SeeAlsoRow row;
    FillSeeAlso(row, words.join(u'|') + u'|');
    return row;
}

QStringList enabledCaptions(const SeeAlsoRow &row)
{
    QStringList captions;
    for (int i = 0; i < SeeAlsoRow::kCount; ++i) {
        if (row.enabled[i])
            captions.append(row.captions[i]);
        else
            EXPECT_TRUE(row.captions[i].isEmpty() || i == 0) << i;
    }
    return captions;
}

} // namespace

TEST(RelatedWords, KindsThatAllowTheActions)
{
    const struct {
        QString path;
        bool row, popup, picture;
    } cases[] = {
        { u"/d/a.txt"_s, true, true, false },
        { u"/d/a.TXT"_s, false, true, false }, // the row test keeps letter case, the pop-up's does not
        { u"/d/a.xml"_s, true, false, false },
        { u"/d/a.html"_s, true, true, false },
        { u"/d/a.doc"_s, true, true, false },
        { u"/d/a.jpg"_s, false, false, true },
        { u"/d/a.JPG"_s, false, false, false },
        { u"/d/a.gif"_s, false, false, true },
        { u"/d/a.mp3"_s, false, false, false },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RowAllowsActions(c.path), c.row) << c.path.toStdString();
        EXPECT_EQ(PopupAllowsActions(c.path), c.popup) << c.path.toStdString();
        EXPECT_EQ(IsPictureKind(c.path), c.picture) << c.path.toStdString();
    }
}

TEST(RelatedWords, FillingTheEighteenButtons)
{
    const SeeAlsoRow five = rowOf({ u"energy"_s, u"OIL"_s, u"gas"_s, u"gas"_s, u"coal"_s, u"wind"_s });
    EXPECT_EQ(enabledCaptions(five), (QStringList { u"Energy"_s, u"Oil"_s, u"Gas"_s, u"Coal"_s, u"Wind"_s }));
    EXPECT_FALSE(five.enabled[5]);

    QStringList many;
    for (int i = 0; i < 25; ++i)
        many.append(u"word"_s + QString::number(i));
    const SeeAlsoRow full = rowOf(many);
    EXPECT_EQ(enabledCaptions(full).size(), 18);
    EXPECT_EQ(full.captions[17], u"Word17"_s);
}

TEST(RelatedWords, ScreeningBlockedAndDashedWords)
{
    const QString blocked = u" THE ABOUT"_s;
    const struct {
        QStringList words;
        QStringList kept;
    } cases[] = {
        // A word starting with "-" at position 2: the rest move forward, the last button empties.
        { { u"energy"_s, u"oil"_s, u"-gas"_s, u"coal"_s, u"wind"_s }, { u"Energy"_s, u"Oil"_s, u"Coal"_s, u"Wind"_s } },
        // Two removable words side by side: the second moves into the freed place and stays.
        { { u"energy"_s, u"the"_s, u"about"_s, u"coal"_s }, { u"Energy"_s, u"About"_s, u"Coal"_s } },
        // A word found anywhere in the list's text goes: "Bout" is a part of
        // "ABOUT"; "Theory" holds "THE" but stands nowhere in the list.
        { { u"theory"_s, u"bout"_s, u"coal"_s, u"e ab"_s }, { u"Theory"_s, u"Coal"_s } },
        { { u"solar"_s }, { u"Solar"_s } },
    };
    for (const auto &c : cases) {
        SeeAlsoRow row = rowOf(c.words);
        ScreenSeeAlso(row, blocked);
        EXPECT_EQ(enabledCaptions(row), c.kept) << c.words.join(u',').toStdString();
    }
}

TEST(RelatedWords, WordsOfAResult)
{
    test::TempHome home;
    AppState state;
    state.BlackListWords = u" THE AND"_s;
    const QString text = home.writeFile(u"docs/solar.txt"_s,
        "Solar panels turn light into power. Solar panels last. Panels need light and solar power. end ");
    const QString page = home.writeFile(
        u"docs/page.htm"_s, "<html><body>Turbines turbines turbines make power power . </body></html> ");
    const QString picture = u"/photos/summer_beach-sunset.jpg"_s;

    test::TestDatabase withInfo;
    withInfo.documents = { { .path = text, .keywords = { { u"stored"_s }, { u"words"_s } } } };
    const QString db = test::writeDatabase(home.path(), u"Info"_s, withInfo);
    EXPECT_EQ(RelatedWordList(db, DatabaseIdentity::forListing(db), text, 1, state), u"stored|words|"_s);
    // A picture shows the words of its file name, whatever its record holds.
    EXPECT_EQ(
        RelatedWordList(db, DatabaseIdentity::forListing(db), picture, 1, state), u"photos|summer|beach|sunset|"_s);

    // Without information records the document itself is read by its kind.
    test::TestDatabase bare = withInfo;
    bare.writeInfo = false;
    const QString dbBare = test::writeDatabase(home.path(), u"Bare"_s, bare);
    const QStringList fromText
        = RelatedWordList(dbBare, DatabaseIdentity::forListing(dbBare), text, 1, state).split(u'|', Qt::SkipEmptyParts);
    EXPECT_EQ(fromText.value(0).toLower(), u"solar"_s) << fromText.join(u' ').toStdString();
    EXPECT_TRUE(fromText.contains(u"panels"_s, Qt::CaseInsensitive));
    EXPECT_FALSE(fromText.contains(u"and"_s, Qt::CaseInsensitive));
    // The page's first keyword is kept.
    EXPECT_TRUE(RelatedWordList(dbBare, DatabaseIdentity::forListing(dbBare), page, 1, state)
                    .startsWith(u"turbines|"_s, Qt::CaseInsensitive))
        << RelatedWordList(dbBare, DatabaseIdentity::forListing(dbBare), page, 1, state).toStdString();
    EXPECT_EQ(RelatedWordList(dbBare, DatabaseIdentity::forListing(dbBare), u"/docs/song.mp3"_s, 1, state), u""_s);
    EXPECT_EQ(
        RelatedWordList(dbBare, DatabaseIdentity::forListing(dbBare), home.path() + u"/docs/gone.txt"_s, 1, state),
        u""_s);
}
