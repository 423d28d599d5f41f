// On a real window system, the keyword panel's list shows its first rows on the screen while the rest are still read.
#include "search_window_fixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

// Which entry of the Show box, and the list it shows.
struct ShownList {
    int entry;
    QListWidget *frmMain::*list;
    const char *name;
};

void PrintTo(const ShownList &shown, std::ostream *out)
{
    *out << shown.name;
}

class KeywordListOnScreen : public test::SearchWindowTest, public ::testing::WithParamInterface<ShownList> {
protected:
    // What the X server shows where the list's rows go: the screen's
    // picture, not the list's own drawing.
    static QImage onScreen(const QListWidget *list)
    {
        const QWidget *viewport = list->viewport();
        const QPoint at = viewport->mapToGlobal(QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, at.x(), at.y(), viewport->width(), viewport->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // Rows of text in the picture: its first row's band is not all of the
    // list's background (the colour its empty bottom right corner shows).
    static bool showsFirstRow(const QImage &picture, int rowHeight)
    {
        if (picture.isNull())
            return false;
        const QRgb background = picture.pixel(picture.width() - 1, picture.height() - 1);
        int inked = 0;
        for (int y = 0; y < qMin(rowHeight, picture.height()); ++y)
            for (int x = 0; x < picture.width(); ++x)
                inked += picture.pixel(x, y) != background;
        return inked > 10;
    }
};

// Over many keywords, half of them names: once the list's first rows show on
// the screen, they stay there at each of the fill's looks at the events; the
// list never goes blank again until the last keyword is read.
TEST_P(KeywordListOnScreen, ShowsTheFirstRowsWhileTheRestAreRead)
{
    test::TestDatabase contents;
    for (int d = 0; d < 50; ++d) {
        test::TestDocument doc { .path = document(u"d%1.txt"_s.arg(d), "x") };
        for (int k = 0; k < 200; ++k)
            doc.keywords.append({ (k % 2 ? u"Word%1x%2"_s : u"word%1x%2"_s).arg(d).arg(k) });
        contents.documents.append(doc);
    }
    contents.treeLines = { u"<Words>"_s, u"word0x0"_s };
    test::writeDatabase(home.home() + u"/Databases"_s, u"Words"_s, contents);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    openThroughTheChooser(u"Words"_s);
    QListWidget *const list = w->*GetParam().list;
    ASSERT_EQ(list->count(), 0) << "no fill before the Show box is set";
    const int total = 5000;

    // At every turn of the events while the fill reads (some rows listed,
    // not all), the screen is read back.
    const int rowHeight = list->fontMetrics().height();
    int looks = 0;
    int firstShown = 0;
    QList<int> blankAfter;
    QImage seen;
    QTimer look;
    look.setInterval(0);
    QObject::connect(&look, &QTimer::timeout, w, [&] {
        const int count = list->count();
        if (count == 0 || count >= total)
            return;
        ++looks;
        const QImage picture = onScreen(list);
        const bool shown = showsFirstRow(picture, rowHeight);
        if (shown && firstShown == 0) {
            firstShown = looks;
            seen = picture;
        } else if (!shown && firstShown > 0) {
            blankAfter.append(looks);
        }
    });
    look.start();
    ASSERT_TRUE(test::chooseComboEntry(w->cmbShow, GetParam().entry));
    look.stop();
    EXPECT_EQ(list->count(), total);
    ASSERT_GT(looks, 1) << "too few turns of the events while the keywords were read";
    EXPECT_GT(firstShown, 0) << "the list was blank on the screen at each of " << looks << " looks";
    EXPECT_TRUE(blankAfter.isEmpty()) << "blank again at " << blankAfter.size() << " of " << looks
                                      << " looks after rows showed at look " << firstShown;
    if (!seen.isNull()) {
        QDir().mkpath(QStringLiteral(QIV_ARTIFACT_DIR));
        EXPECT_TRUE(seen.save(QStringLiteral(QIV_ARTIFACT_DIR) + u"/keyword_list_while_filling_"_s
            + QString::fromLatin1(GetParam().name) + u".png"_s));
    }
}

INSTANTIATE_TEST_SUITE_P(BothLists, KeywordListOnScreen,
    ::testing::Values(ShownList { 0, &frmMain::lstKey, "All" }, ShownList { 1, &frmMain::lstNames, "OnlyNames" }),
    [](const ::testing::TestParamInfo<ShownList> &info) { return std::string(info.param.name); });

} // namespace
