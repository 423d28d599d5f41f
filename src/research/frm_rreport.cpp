// The statistics window: its list, its one button and its layout.
#include "research/frm_rreport.h"

#include "controls/colour_scheme_block.h"
#include "controls/style_button.h"
#include "controls/twips.h"
#include "research/window_parts.h"
#include "shell/form_load.h"
#include "shell/window_registry.h"

#include <QHeaderView>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace qiv {

using formLoad::text;

// A fixed-size dialog. The editor calls fill before showing it.
frmRReport::frmRReport(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(u"frmRReport"_s);
    setWindowTitle(u"Research Report"_s);
    setFixedSize(twipsToPixelsSize(6990, 4065));
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(u"ListView1"_s);
    ListView1->setRootIsDecorated(false);
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({ u"Property"_s, u"Value"_s });
    ListView1->setGeometry(twipsToPixelsRect(120, 120, 6735, 3375));
    cmdOK = research::makeStyleButton(this, u"cmdOK"_s, 240, 3600, 1095, 375);
    cmdOK->setCaption(u"Close"_s);
    connect(cmdOK, &StyleButton::Click, this, &frmRReport::cmdOK_Click);
}

// Sets the translated title and button caption, then lays the window out once.
void frmRReport::Form_Load()
{
    setWindowTitle(text(210));
    cmdOK->setCaption(text(75));
    Form_Resize();
}

// The list fills the outer size less 520 twips across and 1025 down, and the button sits 150 below
// it. For example, an outer 6990×4065 gives a 6470×3040 list and a button at 3190.
void frmRReport::Form_Resize()
{
    const QSize outer = schemeOuterSizeTwips(this);
    const int width = outer.width() - 120 - 400;
    const int height = outer.height() - 375 - 650;
    if (width > 0 && height > 0) {
        ListView1->setGeometry(twipsToPixelsRect(120, 120, width, height));
        cmdOK->move(cmdOK->x(), twipsToPixels(height + 150));
    }
    // The scheme is applied even when the size is too small for a new layout.
    ApplyColourScheme(this);
}

// Header labels are translated here. Sorting is turned off so rows keep the order given, and the
// list is cleared first so a refill replaces the rows. The first column is sized to its contents
// only after all rows are in.
void frmRReport::fill(const QList<research::StatisticsRow> &rows)
{
    ListView1->setHeaderLabels({ text(319), text(320) });
    ListView1->setSortingEnabled(false);
    ListView1->clear();
    for (const research::StatisticsRow &row : rows) {
        auto *item = new QTreeWidgetItem(ListView1, { text(row.labelText) + u':', row.value });
        QFont bold = item->font(0);
        bold.setBold(true);
        item->setFont(0, bold);
    }
    ListView1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}

void frmRReport::cmdOK_Click()
{
    windows::unload(this);
}

} // namespace qiv
