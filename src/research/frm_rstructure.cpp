// The structure view: entries and their documents from the research state, Expand All and the layout.
#include "research/frm_rstructure.h"

#include "controls/colour_scheme_block.h"
#include "controls/style_button.h"
#include "controls/twips.h"
#include "research/research_state.h"
#include "research/window_parts.h"
#include "shell/form_load.h"
#include "shell/window_registry.h"

#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace qiv {

using formLoad::text;

frmRStructure::frmRStructure(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"frmRStructure"_s);
    setWindowTitle(u"Research Structure"_s);
    // The design's outer size less the frame the window manager draws.
    resize(twipsToPixelsSize(6265 - 120, 5560 - 405));
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->setHeaderHidden(true);
    TreeView1->setGeometry(twipsToPixelsRect(120, 120, 5895, 4335));
    cmdExpandAll = research::makeStyleButton(this, u"cmdExpandAll"_s, 240, 4560, 1095, 375);
    cmdOK = research::makeStyleButton(this, u"cmdOK"_s, 1440, 4560, 975, 375);
    connect(cmdExpandAll, &StyleButton::Click, this, &frmRStructure::cmdExpandAll_Click);
    connect(cmdOK, &StyleButton::Click, this, &frmRStructure::cmdOK_Click);
}

void frmRStructure::Form_Load()
{
    // The title joins the translated structure caption with the research subject in brackets.
    const ResearchState &state = researchState();
    setWindowTitle(text(208) + u" - ["_s + text(255) + u": "_s + state.ResearchSubject + u']');
    cmdOK->setCaption(text(76));
    cmdExpandAll->setCaption(text(205));
    TreeView1->clear();
    // Entries run from index 1 to the end of the shorter list, so index 0 is never shown. For
    // example, sizes 5 and 4 show entries 1 to 3. Empty entries are skipped, but later entries
    // keep their own index i.
    const qsizetype last = std::min(state.ResearchTocIndex.size(), state.ResearchTocEntries.size()) - 1;
    for (qsizetype i = 1; i <= last; ++i) {
        QString entry = state.ResearchTocEntries[i];
        if (entry.isEmpty())
            continue;
        // Sub-entries are shown indented; the stored entry stays as the build left it.
        if (!(entry + u' ').contains(u". "_s))
            entry = u"    "_s + entry;
        // Tabs are removed after the indent is added, so the four spaces stay.
        entry.remove(u'\t');
        auto *node = new QTreeWidgetItem(TreeView1, { entry });
        // Item data is the displayed entry, a space, and the entry's index.
        node->setData(0, Qt::UserRole, entry + u' ' + QString::number(i));
        node->setIcon(0, research::topicPicture());
        // The index is split on '|' and the last piece is dropped. For example, "a|b|" gives
        // children a and b, and a text without '|' gives none. Child data is the document, its
        // position j and the entry index i.
        const QStringList documents = state.ResearchTocIndex[i].split(u'|');
        for (qsizetype j = 0; j + 1 < documents.size(); ++j) {
            auto *child = new QTreeWidgetItem(node, { documents[j] });
            child->setData(0, Qt::UserRole, u"%1 %2 %3"_s.arg(documents[j], QString::number(j), QString::number(i)));
            child->setIcon(0, research::documentPicture());
        }
    }
    ApplyColourScheme(this);
    m_loaded = true;
    Form_Resize();
}

void frmRStructure::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_loaded)
        Form_Resize();
}

// The tree fills the outer size less 370 twips across and 1225 down. For example, an outer
// 6265×5560 gives 5895×4335 and puts the buttons at 4485.
void frmRStructure::Form_Resize()
{
    const QSize outer = schemeOuterSizeTwips(this);
    const int width = outer.width() - 120 - 250;
    const int height = outer.height() - 375 - 850;
    // A minimised or too-small window keeps its previous layout.
    if (isMinimized() || width <= 0 || height <= 0)
        return;
    TreeView1->setGeometry(twipsToPixelsRect(120, 120, width, height));
    cmdOK->move(cmdOK->x(), twipsToPixels(height + 150));
    cmdExpandAll->move(cmdExpandAll->x(), cmdOK->y());
    ApplyColourScheme(this, SchemeMoment::Resize);
}

void frmRStructure::cmdExpandAll_Click()
{
    // After expanding, the view scrolls to the deepest last descendant so the bottom of the tree
    // is in view; an empty tree stops after the expand.
    TreeView1->expandAll();
    if (TreeView1->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem *last = TreeView1->topLevelItem(TreeView1->topLevelItemCount() - 1);
    while (last->childCount() > 0)
        last = last->child(last->childCount() - 1);
    TreeView1->scrollToItem(last);
}

void frmRStructure::cmdOK_Click()
{
    windows::unload(this);
}

} // namespace qiv
