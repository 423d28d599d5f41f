// The chain view: several results ticked for one summary made of all of them.
#pragma once

#include "summaries/summary_text.h"

#include <QWidget>

class QLabel;
class QSlider;
class QTreeWidget;

namespace qiv::search {
struct ResultRow;
}

namespace qiv {

class StyleButton;

// The main window's chain command loads a fresh one, shows it and adds one
// item per result row (addResult). The summary command hands the ticked
// items to the summary window and hides the view, which stays loaded for
// the summary window's later rebuilds (chainRows) until that window closes.
class frmChain : public QWidget {
    Q_OBJECT
public:
    explicit frmChain(QWidget *parent = nullptr);

    QLabel *Label2 = nullptr;
    QTreeWidget *lstSol = nullptr;
    QSlider *FlatScrollBar1 = nullptr;
    QLabel *Label1 = nullptr;
    StyleButton *cmdSummary = nullptr;
    StyleButton *cmdCheck = nullptr;
    StyleButton *cmdUncheck = nullptr;
    StyleButton *cmdClose = nullptr;
    StyleButton *txtBorder = nullptr;
    StyleButton *txtBorder2 = nullptr;
    QLabel *picHelp = nullptr;
    QLabel *lblHelp = nullptr;

    void Form_Load();
    void Form_Resize();
    void cmdCheck_Click();
    void cmdUncheck_Click();
    void lstSol_ColumnClick(int column);
    void FlatScrollBar1_Change();
    void cmdSummary_Click();
    void cmdClose_Click();

    // An unticked item showing the results row (path, source, category, date)
    // and keeping its date value, so that its dates sort as the results list's do.
    void addResult(const search::ResultRow &row);
    // Each item's path and tick, in list order.
    QList<summaries::ChainRow> chainRows() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace qiv
