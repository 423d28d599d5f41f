// The results side's hover handlers: the suggestion line under the list, the keyword list's line and the two query labels.
#include "shell/main_window.h"

#include "search/search_steps.h"
#include "shell/hover_hint.h"

#include <QLabel>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

// The mode chooser marks the chosen mode's labels bold; the main window only
// ever takes the mark away from "Sort By:".
void unmarkSortLabel(frmMain &w)
{
    QFont font = w.Label5->font();
    if (!font.bold())
        return;
    font.setBold(false);
    w.Label5->setFont(font);
}

} // namespace

// Written only when another text took the line's place, so a pointer moving
// over the window does not rewrite it on every move.
void frmMain::Form_MouseMove(int, int, float, float)
{
    if (!search::resultsLineShown(*this))
        search::writeResultsLine(*this);
    hoverHint::reset();
}

// The line changes even with hints off: it is the list's caption, not a hint.
void frmMain::lstKey_MouseMove(int, int, float, float)
{
    lblDoc->setPlainText(u"List Of Keyword In Database"_s);
    hoverHint::start(u"Keywords"_s);
}

void frmMain::Label1_MouseMove(int, int, float, float)
{
    unmarkSortLabel(*this);
}

void frmMain::lbl2_MouseMove(int, int, float, float)
{
    unmarkSortLabel(*this);
}

} // namespace qiv
