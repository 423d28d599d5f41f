// Switching the main window's working controls off and on.
#include "shell/main_controls.h"

#include "controls/skin_button.h"
#include "controls/style_button.h"

#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QMenuBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qiv;

namespace {

// A window holding every control of the table, the kinds the main window
// uses, and a few that are not in the table.
struct ControlsWindow {
    ControlsWindow()
    {
        window.setObjectName(u"frmMain"_s);
        QMenu *menu = window.menuBar()->addMenu(u"&File"_s);
        auto *central = new QWidget(&window);
        window.setCentralWidget(central);
        for (const QString &name : mainMdl::MainControlNames()) {
            QObject *control = nullptr;
            if (name.startsWith(u"itm"))
                control = menu->addAction(name);
            else if (name == u"cmdAddKeyword")
                control = new SkinButton(name, central);
            else if (name.startsWith(u"cmd"))
                control = new StyleButton(name, central);
            else
                control = new QComboBox(central);
            control->setObjectName(name);
            controls.append(control);
        }
        const QStringList captions = { u"see"_s, u""_s, u"also"_s };
        for (int i = 0; i < captions.size(); ++i) {
            auto *seeAlso = new StyleButton(captions[i], central);
            seeAlso->setObjectName(u"cmdSeeAlso"_s);
            seeAlso->setEnabled(false);
            seeAlso_.append(seeAlso);
            auto *common = new StyleButton(captions[i], central);
            common->setObjectName(u"cmdCommonWord_%1"_s.arg(i));
            common->setEnabled(false);
            common_.append(common);
        }
        untouched.append(menu->addAction(u"Color Scheme 1"_s));
        untouched.back()->setObjectName(u"itmScheme1"_s);
        untouched.append(menu->addAction(u"English"_s));
        untouched.back()->setObjectName(u"itmEnglish"_s);
        untouched.append(new QComboBox(central));
        untouched.back()->setObjectName(u"lstKeywords"_s);
        // Not an element of the array, though its name begins the same.
        untouched.append(new StyleButton(u"x"_s, central));
        untouched.back()->setObjectName(u"cmdSeeAlsoPanel"_s);
    }

    static bool enabled(const QObject *o)
    {
        if (auto *a = qobject_cast<const QAction *>(o))
            return a->isEnabled();
        return static_cast<const QWidget *>(o)->isEnabled();
    }

    QMainWindow window;
    QList<QObject *> controls;
    QList<StyleButton *> seeAlso_;
    QList<StyleButton *> common_;
    QList<QObject *> untouched;
};

TEST(MainControls, DisableThenEnableSwitchesTheTableAndOnlyCaptionedArrayElements)
{
    ControlsWindow w;
    EXPECT_EQ(mainMdl::MainControlNames().size(), 17 + 1 + 52 + 4 + 3);
    // The close command had switched off a few; the pair leaves them on.
    w.window.findChild<QAction *>(u"itmData"_s)->setEnabled(false);
    w.window.findChild<QWidget *>(u"cmdInfo"_s)->setEnabled(false);

    mainMdl::DisableMainControls(&w.window);
    mainMdl::DisableMainControls(&w.window);
    for (QObject *c : w.controls)
        EXPECT_FALSE(ControlsWindow::enabled(c)) << c->objectName().toStdString();
    for (QObject *c : w.untouched)
        EXPECT_TRUE(ControlsWindow::enabled(c)) << c->objectName().toStdString();

    // One Enable undoes any number of Disables.
    mainMdl::EnableMainControls(&w.window);
    for (QObject *c : w.controls)
        EXPECT_TRUE(ControlsWindow::enabled(c)) << c->objectName().toStdString();
    for (const QList<StyleButton *> &array : { w.seeAlso_, w.common_ }) {
        EXPECT_TRUE(array[0]->isEnabled());
        EXPECT_FALSE(array[1]->isEnabled()); // no caption
        EXPECT_TRUE(array[2]->isEnabled());
    }

    // Without a window given, the main window found by its name.
    w.window.findChild<QWidget *>(u"cmdSearch"_s)->setEnabled(true);
    mainMdl::DisableMainControls();
    EXPECT_FALSE(w.window.findChild<QWidget *>(u"cmdSearch"_s)->isEnabled());
    EXPECT_FALSE(w.seeAlso_[0]->isEnabled());
    mainMdl::EnableMainControls();
    EXPECT_TRUE(w.window.findChild<QWidget *>(u"cmdSearch"_s)->isEnabled());
}

TEST(MainControls, NoMainWindowIsNoError)
{
    mainMdl::DisableMainControls();
    mainMdl::EnableMainControls();
}

} // namespace
