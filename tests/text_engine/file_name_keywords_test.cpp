// Keywords from folder and file names.
#include "text_engine/keyword_extraction.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qiv {
namespace {

TEST(FileNameKeywordsTest, GivesFolderAndFileWordsWithTheCountOne)
{
    const struct {
        QString path;
        QString blackList;
        QString keywords;
    } cases[] = {
        { u"C:/Law/court_ruling.txt"_s, {}, u"|Law;1|court;1|ruling;1|;1|;1|;1|"_s },
        // The root's empty first element is dropped, as a drive letter was.
        { u"/home/dana/Law/court_ruling.txt"_s, {}, u"|home;1|dana;1|Law;1|court;1|ruling;1|;1|;1|;1|"_s },
        { u"readme.txt"_s, {}, u"|;1|;1|"_s },
        { u"/x/no-extension"_s, {}, u"|;1|;1|"_s },
        { u"/home/dana/פסק דין (2).doc"_s, {}, u"|home;1|dana;1|פסק;1|דין;1|;1|2;1|;1|;1|;1|;1|"_s },
        // The block list holds words in capitals; Hebrew blocks as written.
        { u"/home/dana/Law/court_ruling.txt"_s, u" HOME LAW court "_s, u"|dana;1|court;1|ruling;1|;1|;1|;1|"_s },
        { u"/תיק/דין.txt"_s, u" דין "_s, u"|תיק;1|;1|;1|;1|"_s },
    };
    for (const auto &c : cases)
        EXPECT_EQ(mdlStrings::KeywordsFromFileName(c.path, c.blackList), c.keywords) << c.path.toStdString();
}

} // namespace
} // namespace qiv
