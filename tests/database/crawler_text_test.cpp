// The web-page text routines: tags, entities, blanks and tabs, and the running-sentence lines.
#include "database/crawler_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qiv {
namespace {

TEST(CrawlerTextTest, HtmlToTextKeepsTextRunsAndReplacesEntities)
{
    const struct {
        QString markup;
        QString text;
    } cases[] = {
        { u"<p>Hello</p><p>World</p>"_s, u"Hello World "_s },
        { u"<p>&amp;lt;</p>"_s, u"< "_s }, // amp makes an lt, which is replaced next
        { u"<p>&AMP;amp;</p>"_s, u"&amp; "_s }, // one pass per entity
        { u"<p>&Eacute;</p>"_s, u"é "_s }, // names in any case; the table's small letter
        { u"<p>&egrave;&nbsp;&copy;</p>"_s, u"è\u00A0© "_s }, // the characters named, not Windows-1255 letters
        { u"<p>&quot;x&quot;</p>"_s, u" x "_s },
        { u"<p>&deg; &hellip;</p>"_s, u"&deg; &hellip; "_s }, // not in the table
        { u"<p>it&#0039;s &#39; &#039;</p>"_s, u"it's &#39; &#039; "_s },
        { u"<p>&#0150;&#0128;</p>"_s, u"–€ "_s }, // 128-159 as HTML reads them
        { u"<p>&#0160;&#0009;&#0;</p>"_s, u"\u00A0&#0009;&#0; "_s }, // 160 and up in any spelling
        { u"<p>&#1513;&#1500;&#1493;&#1501; &#x5E9;&#X5dc;&#x05D5;&#1501;</p>"_s, u"שלום שלום "_s },
        { u"<p>caf&#233; &#128512; &#xD800; &#1114112; &#x;&#;&#1497 &#123456789;</p>"_s,
            u"café \U0001F600 &#xD800; &#1114112; &#x;&#;&#1497 &#123456789; "_s }, // no character: as written
        { u"<p>&#0038;#1497;</p>"_s, u"י "_s }, // the low codes come first
        { u"<p>&#0038;#0060;</p>"_s, u"< "_s }, // codes in order: 38 makes a 60
        { u"<p>&#0038;#0035;</p>"_s, u"&#0035; "_s }, // but not a 35, which came before
        { u"<p>a&#9;b</p>"_s, u"a b "_s },
        { u"<p>a\t\t\t\t\t\t\tb</p>"_s, u"a  b "_s }, // seven tabs: a run of five, a run of two
        { u"<p>a    b</p>"_s, u"a b "_s },
        { u"<p>a</p><script>if (x<y) {}</script><p>b</p>"_s, u"a b "_s },
        { u"<p>שלום &amp; עולם</p>"_s, u"שלום & עולם "_s },
        { u"<p>abc"_s, u""_s }, // unclosed tags and comments
        { u"<!-- never closed <p>x"_s, u""_s },
        { u"<p>x</p><!-- y"_s, u"x "_s },
        { u"no markup & no tags"_s, u""_s },
        { u"<p>&#0010;</p>"_s, u"\n "_s },
    };
    for (const auto &c : cases)
        EXPECT_EQ(mdlCrawler::HtmlToText(c.markup), c.text) << c.markup.toStdString();
}

TEST(CrawlerTextTest, StripTagsKeepsOnlyTheRunsBetweenTags)
{
    EXPECT_EQ(mdlCrawler::StripTags(u"no tags at all"_s), QString());
    EXPECT_EQ(mdlCrawler::StripTags(u"<p>Hello</p>"_s), u"Hello "_s);
    EXPECT_EQ(mdlCrawler::StripTags(u"before<p>in</p>after"_s), u"in "_s);
    EXPECT_EQ(mdlCrawler::StripTags(u"<a><b>"_s), u" "_s);
}

TEST(CrawlerTextTest, ExtractTextLinesKeepsLinesOfRunningSentences)
{
    const QString text = u"One. Two. Three\nMenu | Home. About. Contact.\nSingle. line\n"
                         u"  Padded.  Text.  More  \n\nNo sentences here\n"_s;
    EXPECT_EQ(mdlCrawler::ExtractTextLines(text), u"One. Two. Three   Padded.  Text.  More   "_s);
    EXPECT_EQ(mdlCrawler::ExtractTextLines(QString()), QString());
}

TEST(CrawlerTextTest, NormalizeSpacesPutsTheTextOnOneLine)
{
    QString text = u"a\r\nb\t\tc"_s;
    text += QChar(0);
    text += u"d  e\rf\ng"_s;
    EXPECT_EQ(mdlCrawler::NormalizeSpaces(text), u"a b cd e\rf g"_s);
}

} // namespace
} // namespace qiv
