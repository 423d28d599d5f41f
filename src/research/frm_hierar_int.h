// The hierarchical interrelations window: the related-word tree of a two-word phrase, to read.
#pragma once

#include <QList>
#include <QWidget>

#include <array>

class QComboBox;
class QFrame;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace qiv {

class BlockProgressBar;
class SkinButton;
class StyleButton;

class frmHierarInt : public QWidget {
    Q_OBJECT
public:
    explicit frmHierarInt(QWidget *parent = nullptr);

    // Shows the window modally and returns once it has closed.
    static void showModal();

    void Form_Load();
    void Form_Resize();
    void cmdStart_Click();
    void cmdStop_Click();
    void cmdClose_Click();
    bool running() const { return m_running; }

    // The stop request of a running retrieval.
    bool HierarchyStop = false;

    std::array<QComboBox *, 2> cmbWord {};
    SkinButton *txtBorder = nullptr;
    SkinButton *txtBorder2 = nullptr;
    QLineEdit *txtTreeKeyword = nullptr;
    QTreeWidget *TreeView1 = nullptr;
    BlockProgressBar *PB1 = nullptr;
    BlockProgressBar *PB2 = nullptr;
    StyleButton *cmdStart = nullptr;
    StyleButton *cmdStop = nullptr;
    StyleButton *cmdClose = nullptr;
    std::array<QFrame *, 4> Line {};

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void endRun();

    bool m_loaded = false;
    bool m_running = false;
    bool m_closePending = false;
    QList<QTreeWidgetItem *> m_nodes;
};

} // namespace qiv
