// The research disclaimer: its notice, and the two answers.
#include "research/frm_disclaimer.h"

#include "controls/style_button.h"
#include "controls/twips.h"
#include "research/frm_tree.h"
#include "research/main_window_link.h"
#include "research/window_parts.h"
#include "shell/form_load.h"
#include "shell/window_registry.h"
#include "text_engine/highlighting.h"

#include <QLabel>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace qiv {

// Builds the fixed-size notice with English design-time texts; Form_Load later overwrites the
// title and the three captions. Positions and sizes throughout are in twips, which the twips
// helpers turn into pixels.
frmDISCLAIMER::frmDISCLAIMER(QWidget *parent)
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(u"frmDISCLAIMER"_s);
    setWindowTitle(u"DISCLAIMER"_s);
    setFixedSize(twipsToPixelsSize(6600, 4200));
    Label1 = research::makeLabel(this, u"Label1"_s, 240, 180, 6120, 375);
    QFont heading(u"Tahoma"_s);
    heading.setPointSizeF(12);
    heading.setBold(true);
    Label1->setFont(heading);
    Label1->setText(u"TOPIC RESEARCH DISCLAIMER"_s);
    rctDISCLAIMER = new QTextEdit(this);
    rctDISCLAIMER->setObjectName(u"rctDISCLAIMER"_s);
    rctDISCLAIMER->setReadOnly(true);
    rctDISCLAIMER->setGeometry(twipsToPixelsRect(240, 720, 6120, 2640));
    cmdAGREE = research::makeStyleButton(this, u"cmdAGREE"_s, 3000, 3600, 1575, 375);
    cmdAGREE->setCaption(u"I Agree"_s);
    cmdDisAgree = research::makeStyleButton(this, u"cmdDisAgree"_s, 4785, 3600, 1575, 375);
    cmdDisAgree->setCaption(u"I Disagree"_s);
    // Both answers end in windows::unload; only the agree path opens the wizard first.
    connect(cmdAGREE, &StyleButton::Click, this, &frmDISCLAIMER::cmdAGREE_Click);
    connect(cmdDisAgree, &StyleButton::Click, this, &frmDISCLAIMER::cmdDisAgree_Click);
}

void frmDISCLAIMER::Form_Load()
{
    // Captions are looked up by object name, so these strings must match the names given in the
    // constructor.
    formLoad::setCaptions(
        this, { { {}, 261 }, { u"Label1"_s, 262 }, { u"cmdAGREE"_s, 263 }, { u"cmdDisAgree"_s, 264 } });
    research::enterTopmost(this);
    QFont font(u"Tahoma"_s);
    font.setPointSize(12);
    // The default font is set before the text goes in, so the whole notice takes Tahoma 12 without
    // per-character formatting.
    rctDISCLAIMER->document()->setDefaultFont(font);
    rctDISCLAIMER->setPlainText(
        u"1. MAKE A DRAFT RESEARCH - THIS PROGRAM IS NOT INTENDING TO REPLACE HUMAN INTELLIGENCE AND "
        u"INTUITION.\n\n2. THE USE OF THIS OPTION IS ON YOUR OWN RESPONSIBILITY."_s);
    // This runs after setPlainText because setPlainText replaces the document's content, which
    // would drop any highlighting applied earlier.
    mdlStrings::HighlightKeywordsRtf(
        *rctDISCLAIMER, u"RESPONSIBILITY"_s, mdlStrings::ColourFromNumber(255), false, false);
}

void frmDISCLAIMER::cmdAGREE_Click()
{
    // The wizard is opened while the notice still exists, and the notice is unloaded only
    // afterwards.
    frmTree::showFresh();
    windows::unload(this);
}

void frmDISCLAIMER::cmdDisAgree_Click()
{
    windows::unload(this);
}

} // namespace qiv
