// The exclusion dialog: rows from the cited documents, saving the unticked ones as the exclusion list.
#include "research/frm_exclude.h"

#include "controls/colour_scheme_block.h"
#include "controls/mod_balloon.h"
#include "controls/style_button.h"
#include "controls/twips.h"
#include "database/app_state.h"
#include "research/frm_edit_research.h"
#include "research/main_window_link.h"
#include "research/research_state.h"
#include "research/window_parts.h"
#include "shell/form_load.h"
#include "shell/message.h"
#include "shell/window_registry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace qiv {

using formLoad::text;

// A fixed-size tool window. Each list row gets a check box in its first column, and the help label
// holds the picture and the text label as children.
frmExclude::frmExclude(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(u"frmExclude"_s);
    setWindowTitle(u"Exclude Article From Research"_s);
    setFixedSize(twipsToPixelsSize(7695, 4095));
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(u"ListView1"_s);
    ListView1->setRootIsDecorated(false);
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({ u"Article"_s, u"Article Number In Research"_s });
    ListView1->setGeometry(twipsToPixelsRect(120, 240, 7455, 3135));
    ListView1->setColumnWidth(0, twipsToPixels(4800));
    cmdReCreate = research::makeStyleButton(this, u"cmdReCreate"_s, 240, 3480, 1695, 375);
    cmdUndo = research::makeStyleButton(this, u"cmdUndo"_s, 2160, 3480, 1695, 375);
    cmdCancel = research::makeStyleButton(this, u"cmdCancel"_s, 4080, 3480, 1695, 375);
    picHelp = research::makeLabel(this, u"picHelp"_s, 6600, 3480, 855, 375);
    Image1 = research::makeLabel(picHelp, u"Image1"_s, 0, 60, 255, 255);
    // The theme's help icon is used when the theme has one, otherwise the style's question icon,
    // drawn at 16×16.
    Image1->setPixmap(
        QIcon::fromTheme(u"help-browser"_s, QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion))
            .pixmap(16, 16));
    lblHelp = research::makeLabel(picHelp, u"lblHelp"_s, 300, 60, 555, 255);
    lblHelp->setText(u"Help"_s);
    connect(cmdReCreate, &StyleButton::Click, this, &frmExclude::cmdReCreate_Click);
    connect(cmdUndo, &StyleButton::Click, this, &frmExclude::cmdUndo_Click);
    connect(cmdCancel, &StyleButton::Click, this, &frmExclude::cmdCancel_Click);
}

void frmExclude::Form_Load()
{
    // Any balloon tip already on picHelp is removed first; a new one is shown only while
    // ShowToolTips is on.
    modBalloon::RemoveBalloonTip(modBalloon::BalloonTipOf(picHelp));
    lblHelp->setText(text(329));
    if (appState().ShowToolTips)
        modBalloon::ShowBalloonTip(picHelp, text(363), modBalloon::kBalloonStyle, false, text(317), 1);
    ListView1->setHeaderLabels({ text(316), text(318) });
    setWindowTitle(text(317));
    cmdReCreate->setCaption(text(89));
    cmdUndo->setCaption(text(90));
    cmdCancel->setCaption(text(91));
    fillRows();
    // The title is set again once the rows exist, adding the document count. For example, 12 cited
    // documents give text(317) followed by " - 12 Articles.".
    setWindowTitle(text(317) + u" - "_s + QString::number(researchState().ResearchDocuments.size()) + u" Articles."_s);
    ApplyColourScheme(this);
}

// Adds one row per ResearchDocuments entry, in order, numbered from 1. A row is ticked unless
// isExcluded reports its document, and duplicate entries each get their own row.
void frmExclude::fillRows()
{
    const ResearchState &state = researchState();
    ListView1->clear();
    for (qsizetype i = 0; i < state.ResearchDocuments.size(); ++i) {
        const QString &document = state.ResearchDocuments[i];
        auto *row = new QTreeWidgetItem(ListView1, { document, QString::number(i + 1) });
        row->setIcon(0, research::documentPicture());
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, state.isExcluded(document) ? Qt::Unchecked : Qt::Checked);
    }
}

// The stored list is rebuilt entirely from the rows that are not ticked, each name wrapped in a
// space on both sides. For example, unticked A and B give " A  B ". With every row ticked, an
// empty string is stored, which clears earlier exclusions. The research itself is not rebuilt
// here.
void frmExclude::cmdReCreate_Click()
{
    QString excluded;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = ListView1->topLevelItem(i);
        if (row->checkState(0) != Qt::Checked)
            excluded += u' ' + row->text(0) + u' ';
    }
    researchState().ExcludedArticles = excluded;
    // The message lets events run: the window may be closed meanwhile.
    const QPointer<frmExclude> alive(this);
    Message::ShowMessage(u"Articles excluded successfully, to apply changes create the research again."_s, 4, 1, {}, 0,
        0, u"Exclude Article"_s, u"Topic Research"_s);
    // The guarded pointer is passed, so it is null if the window went away during the message.
    windows::unload(alive);
}

void frmExclude::cmdUndo_Click()
{
    // The ticks as the dialog opened with them.
    fillRows();
}

void frmExclude::cmdCancel_Click()
{
    windows::unload(this);
}

void frmExclude::closeEvent(QCloseEvent *event)
{
    // Every close is accepted. A visible editor gets topmost back, pairing with the leaveTopmost
    // call in the editor's cmdExclude_Click.
    event->accept();
    if (frmEditResearch *editor = windows::find<frmEditResearch>(); editor && editor->isVisible())
        research::enterTopmost(editor);
}

} // namespace qiv
