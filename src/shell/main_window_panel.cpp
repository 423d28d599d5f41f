// The keyword panel's toggle: closing the panel gives its width to the working area, opening takes it back.
#include "shell/main_window.h"

#include "controls/style_button.h"
#include "controls/twips_geometry.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

// Buttons of one row stand this far apart, in twips.
constexpr int kGap = 120;

void widen(QWidget *w, int by)
{
    setTwipsWidth(w, twipsWidth(w) + by);
}

// The panel state is not kept anywhere: the panel is open while any of its
// four views is shown. Hidden is asked rather than visible, so that the
// answer is the same before the window is on screen.
bool panelOpen(const frmMain &w)
{
    return !w.lstKey->isHidden() || !w.lstNames->isHidden() || !w.TreeView2->isHidden() || !w.lstPrivate->isHidden();
}

// The second concept keeps from the frame's right edge the distance the
// first keeps from its left edge, and the connection button stays centred.
void placeConnectionBoxes(frmMain &w)
{
    const int frame = twipsWidth(w.Frame1);
    setTwipsLeft(w.txtSecondWord, frame - twipsLeft(w.txtFirstWord) - twipsWidth(w.txtSecondWord));
    setTwipsLeft(w.lblSecond, twipsLeft(w.txtSecondWord));
    setTwipsLeft(w.cmdViewConnection, frame / 2 - twipsWidth(w.cmdViewConnection) / 2);
}

// Back and Next beside the connection button; the common words in two rows
// of five whose middles stand under it.
void layOutConnectionRow(frmMain &w)
{
    const int left = twipsLeft(w.cmdViewConnection);
    const int width = twipsWidth(w.cmdViewConnection);
    setTwipsLeft(w.cmdNextCon, left + width + kGap);
    setTwipsLeft(w.cmdBackCon, left - kGap - twipsWidth(w.cmdBackCon));

    auto &c = w.cmdCommonWord;
    const int step = kGap + twipsWidth(c[0]);
    const int middle = left + (width - twipsWidth(c[0])) / 2;
    for (int row : { 0, 5 })
        for (int k = 0; k < 5; ++k)
            setTwipsLeft(c[row + k], middle + (k - 2) * step);
}

} // namespace

void frmMain::cmdCloseKeyword_Click()
{
    const int panel = twipsWidth(lstKey);
    if (panelOpen(*this)) {
        lstKey->hide();
        widen(Frame1, panel);
        placeConnectionBoxes(*this);
        SkinButton1->hide();
        widen(SkinButton2, panel);
        widen(SkinButton3, panel);
        // While the document's categories are shown beside it the list has no room to grow.
        if (TVArticle->isHidden())
            widen(ListView1, panel);
        for (QWidget *w : std::initializer_list<QWidget *> { Label2, lstPrivate, cmbShow, SkinButton4 })
            w->hide();
        setTwipsLeft(cmdCloseKeyword, twipsLeft(lstKey) + panel - twipsWidth(cmdCloseKeyword));
        cmdCloseKeyword->setCaption(u"<"_s);
        for (QWidget *w : std::initializer_list<QWidget *> { Label4, lstNames, TreeView2 })
            w->hide();
        cmdCloseKeyword->setToolTip(u"Click to open keyword list"_s);
        layOutConnectionRow(*this);
        Frame1->update();
        return;
    }

    lstKey->show();
    widen(Frame1, -panel);
    for (QWidget *w : std::initializer_list<QWidget *> { Label4, Label2, lstPrivate, cmbShow })
        w->show();
    lstNames->hide();
    TreeView2->hide();
    SkinButton4->show();
    SkinButton1->show();
    widen(SkinButton2, -panel);
    widen(SkinButton3, -panel);
    if (TVArticle->isHidden())
        widen(ListView1, -panel);
    placeConnectionBoxes(*this);
    setTwipsLeft(cmdCloseKeyword, twipsLeft(lstKey) - 2 * twipsWidth(cmdCloseKeyword) + kGap);
    cmdCloseKeyword->setCaption(u">"_s);
    cmdCloseKeyword->setToolTip(u"Click to close keyword list"_s);
    layOutConnectionRow(*this);
    Frame1->update();
    // The chosen view comes back, whatever was shown before closing.
    cmbShow_Click();
}

} // namespace qiv
