// The report wizard's shared page: layout, navigation between the six page windows, and Cancel.
#include "research/report_wizard_page.h"

#include "controls/colour_scheme_block.h"
#include "controls/placed_control.h"
#include "controls/skin_button.h"
#include "controls/twips.h"
#include "research/report_wizard_pages.h"
#include "research/window_parts.h"
#include "shell/window_registry.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

// All navigation buttons share the top of 4920 twips and a size of 1215 by 375; only the left edge
// differs.
SkinButton *navigationButton(QWidget *parent, const QString &name, const QString &caption, int left)
{
    SkinButton *button = research::makeSkinButton(parent, name, left, 4920, 1215, 375);
    button->setCaption(caption);
    QFont arial(u"Arial"_s);
    arial.setPointSizeF(8.25);
    button->setFont(arial);
    return button;
}

} // namespace

ReportWizardPage::ReportWizardPage(int page, const QStringList &texts, QWidget *parent)
    : QWidget(parent, Qt::Dialog)
    , m_page(page)
{
    // Indexed by page - 1, so page must be 1 to 6.
    static const char *const kCaptions[] = { "Start", "General", "Intro", "Body", "Finale", "Finish" };
    setObjectName(u"frmWizard%1"_s.arg(page));
    setWindowTitle(u"Make A Research - [%1]"_s.arg(QLatin1String(kCaptions[page - 1])));
    // Centred on the screen as every window is when it opens (windows::placeOnScreen).
    setFixedSize(twipsToPixelsSize(8400, 5450));

    Picture1 = research::makeLabel(this, u"Picture1"_s, 240, 360, 2055, 4215);
    Picture1->setAutoFillBackground(true);
    QPalette panel = Picture1->palette();
    panel.setColor(QPalette::Window, QColor(58, 110, 165));
    Picture1->setPalette(panel);
    Picture1->setFrameShape(QFrame::StyledPanel);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        QLabel *label = research::makeLabel(this, u"Label_%1"_s.arg(i), 2520, 360 + int(i) * 360, 5760, 315);
        label->setText(texts[i]);
        instructions.append(label);
    }
    Line1 = new QFrame(this);
    Line1->setObjectName(u"Line1"_s);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Line1->setGeometry(twipsToPixelsRect(120, 4770, 8160, 60));

    // Only the last page starts with Finish enabled, and there Back and Next lose their arrows.
    const bool last = page == 6;
    cmdCancel = navigationButton(this, u"cmdCancel"_s, u"Cancel"_s, 1920);
    cmdBack = navigationButton(this, u"cmdBack"_s, last ? u"Back"_s : u"< Back"_s, 3600);
    cmdNext = navigationButton(this, u"cmdNext"_s, last ? u"Next"_s : u"Next >"_s, 4800);
    cmdFinish = navigationButton(this, u"cmdFinish"_s, u"Finish"_s, 6480);
    cmdFinish->setEnabled(last);
    cmdCancel->setToolTip(u"Close the wizard without doing anything"_s);
    // Page 1 gets a tooltip on Cancel only.
    if (page >= 2) {
        cmdBack->setToolTip(u"Go back"_s);
        cmdNext->setToolTip(u"Go Next"_s);
        cmdFinish->setToolTip(u"Finish the research"_s);
    }
    // Cancel calls cmdCancel_Click without capturing the page. Finish is not connected here; a
    // page that uses it connects it itself, as frmWizard6 does.
    connect(cmdCancel, &SkinButton::Click, this, [] { cmdCancel_Click(); });
    connect(cmdBack, &SkinButton::Click, this, &ReportWizardPage::cmdBack_Click);
    connect(cmdNext, &SkinButton::Click, this, &ReportWizardPage::cmdNext_Click);
}

// With load the registry loads or returns the page; without it only an already loaded page is
// found, so unloadPages never creates one. Numbers outside 1 to 6 give nullptr.
QWidget *ReportWizardPage::page(int number, bool load)
{
    switch (number) {
    case 1:
        return load ? windows::load<frmWizard1>() : windows::find<frmWizard1>();
    case 2:
        return load ? windows::load<frmWizard2>() : windows::find<frmWizard2>();
    case 3:
        return load ? windows::load<frmWizard3>() : windows::find<frmWizard3>();
    case 4:
        return load ? windows::load<frmWizard4>() : windows::find<frmWizard4>();
    case 5:
        return load ? windows::load<frmWizard5>() : windows::find<frmWizard5>();
    case 6:
        return load ? windows::load<frmWizard6>() : windows::find<frmWizard6>();
    default:
        return nullptr;
    }
}

// The last page ignores Next. Otherwise the following page is loaded and raised before this one
// hides, and nothing happens if it cannot be loaded.
void ReportWizardPage::cmdNext_Click()
{
    if (m_page >= 6)
        return;
    QWidget *next = page(m_page + 1, true);
    if (!next)
        return;
    if (m_page == 4)
        hide();
    windows::raise(next);
    hide();
}

void ReportWizardPage::cmdBack_Click()
{
    // The first page ignores Back. Otherwise this page hides even when the previous page could not
    // be loaded.
    if (m_page <= 1)
        return;
    if (QWidget *previous = page(m_page - 1, true))
        windows::raise(previous);
    hide();
}

void ReportWizardPage::unloadPages(const QWidget *kept)
{
    for (int n = 1; n <= 6; ++n)
        if (QWidget *loaded = page(n, false); loaded && loaded != kept)
            windows::unload(loaded);
}

void ReportWizardPage::closeEvent(QCloseEvent *event)
{
    // The base handler runs first; the other pages are unloaded only when the close ends up
    // accepted.
    QWidget::closeEvent(event);
    // The user sees one wizard, not six windows: the hidden pages would keep
    // this run's inputs for the next report.
    static bool closingOthers = false;
    // closingOthers is shared by all pages. Unloading a page closes it, and without this flag its
    // closeEvent would start unloading the others again.
    if (m_closingAlone || !event->isAccepted() || closingOthers)
        return;
    closingOthers = true;
    unloadPages(this);
    closingOthers = false;
}

void ReportWizardPage::unloadThisPageOnly()
{
    // The flag is set before unloading so this page's closeEvent leaves the other pages loaded. It
    // is cleared when the registry refuses, so a later close unloads them all.
    m_closingAlone = true;
    if (!windows::unload(this))
        m_closingAlone = false;
}

SkinButton *ReportWizardPage::addFrame(const QString &name, QWidget *control)
{
    SkinButton *frame = research::makeFrame(this, name, control);
    // Only the pair is recorded here; the frame is placed in loadCommon, once the control has its
    // geometry.
    m_frames.append({ frame, control });
    return frame;
}

void ReportWizardPage::loadCommon()
{
    ApplyColourScheme(this);
    // Each frame is sized around its control's current geometry and stacked beneath it, so
    // loadCommon must run after the controls are placed.
    for (const auto &[frame, control] : std::as_const(m_frames)) {
        frame->setGeometry(frameRectAround(control->geometry()));
        frame->stackUnder(control);
    }
}

} // namespace qiv
