// The search filter dialog.
#include "maintenance/frm_category.h"

#include "controls/mod_balloon.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "maintenance/filter_choice.h"
#include "maintenance/shell_link.h"
#include "shell/form_load.h"
#include "shell/window_registry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace qiv {

using namespace maintenance;

// Lays out every control at fixed twip positions with no text; the captions and tips are only set
// in Form_Load. The dialog flags leave the window with a title and a close box only.
frmCategory::frmCategory(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmCategory"));
    setClientTwips(this, 5400, 4620);
    picHelp = addHelpPicture(this, 120, 120, 480, 480);
    lblHelp = addLabel(this, "lblHelp", 720, 240, 1500, 255);
    Label1 = addLabel(this, "Label1", 240, 720, 3000, 255);
    lblCat = addLabel(this, "lblCat", 240, 1140, 1455, 255);
    categories = addIdPicker(this, "cmbCategories", "lstCatsId", 1800, 1095, 3360, 315);
    Label2 = addLabel(this, "Label2", 240, 1620, 1455, 255);
    sources = addIdPicker(this, "cmbSources", "lstSourcesId", 1800, 1575, 3360, 315);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    placeTwips(Frame1, 240, 2100, 4920, 1695);
    chkDate = new QCheckBox(Frame1);
    chkDate->setObjectName(QStringLiteral("chkDate"));
    placeTwips(chkDate, 240, 300, 3000, 255);
    Label3 = addLabel(Frame1, "Label3", 240, 720, 1335, 255);
    DTPicker1 = addDatePicker(Frame1, "DTPicker1", 1680, 675, 1935, 315);
    Label4 = addLabel(Frame1, "Label4", 240, 1200, 1335, 255);
    DTPicker2 = addDatePicker(Frame1, "DTPicker2", 1680, 1155, 1935, 315);
    cmdOK = addStyleButton(this, "cmdOK", 1973, 3960, 1455, 435);
    Text1 = addFocusBox(this, 5265, 4485);
    // The date labels start disabled to match the unticked box; Form_Load then sets the pickers
    // and labels together through chkDate_Click.
    Label3->setEnabled(false);
    Label4->setEnabled(false);

    // Keys in the two pickers go through KeysToFocus, which is given Text1 and an action that runs
    // cmdOK_Click.
    auto *keys = new KeysToFocus(Text1, [this] { cmdOK_Click(); });
    keys->watch(categories.combo);
    keys->watch(sources.combo);

    // QCheckBox::clicked fires only on a user click, not on setChecked, so Form_Load calls
    // chkDate_Click itself after it sets the tick.
    connect(chkDate, &QCheckBox::clicked, this, &frmCategory::chkDate_Click);
    connect(cmdOK, &StyleButton::Click, this, &frmCategory::cmdOK_Click);
}

void frmCategory::Form_Load()
{
    setWindowTitle(formLoad::text(167));
    Label1->setText(formLoad::text(168));
    lblCat->setText(formLoad::text(81) + QLatin1Char(':'));
    Label2->setText(formLoad::text(80) + QLatin1Char(':'));
    Frame1->setTitle(formLoad::text(83));
    chkDate->setText(formLoad::text(169));
    Label3->setText(formLoad::text(180));
    Label4->setText(formLoad::text(181));
    cmdOK->setCaption(formLoad::text(76));
    lblHelp->setText(formLoad::text(329));

    // The help balloon on picHelp is shown every time; the per-control tips below appear only when
    // ShowToolTips is set.
    modBalloon::ShowBalloonTip(picHelp, formLoad::text(354), modBalloon::kBalloonStyle, false, windowTitle(), 1);
    if (appState().ShowToolTips) {
        // Each tip is titled with the caption of the label beside its control; chkDate has no such
        // label, so the frame's text titles it.
        const auto tip = [](QWidget *control, int text, const QString &title) {
            modBalloon::ShowBalloonTip(control, formLoad::text(text), modBalloon::kBalloonStyle, false, title, 1);
        };
        tip(categories.combo, 352, lblCat->text());
        tip(sources.combo, 353, Label2->text());
        tip(chkDate, 355, formLoad::text(83));
        tip(DTPicker1, 356, Label3->text());
        tip(DTPicker2, 357, Label4->text());
    }

    const AppState &state = appState();
    // The pickers get the stored dates before the tick is decided, so they hold them even when
    // they end up disabled.
    DTPicker1->setDate(FilterDateShown(state.DateFilterFrom));
    DTPicker2->setDate(FilterDateShown(state.DateFilterTo));

    // Sources are read only when the categories were read; otherwise sourceList carries the
    // categories' failing status, so the single check below covers both reads.
    const Result<QList<IdName>> categoryList = ListCategories(state.LoadedDatabasePath);
    const Result<QList<IdName>> sourceList
        = categoryList ? ListSources(state.LoadedDatabasePath) : categoryList.status();
    // Pickers missing a stored filter's entry would show "All" for it, and OK
    // would store that: the window says why and goes, the filter as it was.
    if (!sourceList) {
        // Returns before filling, so both pickers stay empty and nothing is stored.
        formLoad::refuseUnreadable(this, sourceList.status());
        return;
    }
    // The -1 entry goes first, ahead of the database's entries; cmdOK_Click passes the selected id
    // through FilterValueOf to get the value it stores.
    categories.append(formLoad::text(369), -1);
    categories.fill(categoryList.value());
    categories.combo->setCurrentIndex(FilterEntryFor(categoryList.value(), state.CategoryFilter));
    sources.append(formLoad::text(370), -1);
    sources.fill(sourceList.value());
    sources.combo->setCurrentIndex(FilterEntryFor(sourceList.value(), state.SourceFilter));

    // A stored range opens ticked, so OK keeps it unless the user clears it.
    chkDate->setChecked(state.DateFilterFrom != 0 && state.DateFilterTo != 0);
    // Enables the dates to match the tick. For example, a stored From of 0 leaves the box clear
    // and the pickers disabled.
    chkDate_Click();
}

// Only enables or disables the controls; the dates they hold are kept, and cmdOK_Click passes the
// tick to FilterDateRange.
void frmCategory::chkDate_Click()
{
    const bool on = chkDate->isChecked();
    for (QWidget *control : { static_cast<QWidget *>(DTPicker1), static_cast<QWidget *>(DTPicker2),
             static_cast<QWidget *>(Label3), static_cast<QWidget *>(Label4) })
        control->setEnabled(on);
}

// All three parts of the filter are written to the app state before the unload, so the search
// started when the window closes sees them.
void frmCategory::cmdOK_Click()
{
    AppState &state = appState();
    state.CategoryFilter = FilterValueOf(categories.selectedId());
    state.SourceFilter = FilterValueOf(sources.selectedId());
    // A date range is stored as a from/to pair; Form_Load treats a pair with either side 0 as
    // having no range.
    const DateRange range = FilterDateRange(chkDate->isChecked(), DTPicker1->date(), DTPicker2->date());
    state.DateFilterFrom = range.from;
    state.DateFilterTo = range.to;
    windows::unload(this);
}

// The event is always accepted; the search runs here, so it follows a close by the close box as
// well as one by OK.
void frmCategory::closeEvent(QCloseEvent *event)
{
    // In the simple mode the main window is hidden: its search would fill
    // results nobody sees (and might ask about word families); the simple
    // search window's next search applies the filter.
    if (appState().UseMode == QLatin1String("A")) {
        ShowMainWindow();
        RunMainSearch();
    }
    event->accept();
}

} // namespace qiv
