// The research statistics window: the figures the editor's command computed, in a two-column list.
#pragma once

#include "research/research_statistics.h"

#include <QWidget>

class QTreeWidget;

namespace qiv {

class StyleButton;

class frmRReport : public QWidget {
    Q_OBJECT
public:
    explicit frmRReport(QWidget *parent = nullptr);

    void Form_Load();
    void Form_Resize();
    void cmdOK_Click();
    // Sets the column headers and adds the rows, each label bold and followed by ":".
    void fill(const QList<research::StatisticsRow> &rows);

    QTreeWidget *ListView1 = nullptr;
    StyleButton *cmdOK = nullptr;
};

} // namespace qiv
