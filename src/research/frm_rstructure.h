// The research structure view: the table of contents as a tree, each entry's documents under it.
#pragma once

#include <QWidget>

class QTreeWidget;

namespace qiv {

class StyleButton;

class frmRStructure : public QWidget {
    Q_OBJECT
public:
    explicit frmRStructure(QWidget *parent = nullptr);

    void Form_Load();
    void Form_Resize();
    void cmdExpandAll_Click();
    void cmdOK_Click();

    QTreeWidget *TreeView1 = nullptr;
    StyleButton *cmdExpandAll = nullptr;
    StyleButton *cmdOK = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_loaded = false;
};

} // namespace qiv
