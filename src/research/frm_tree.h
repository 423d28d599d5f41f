// The research wizard: settings, topic tree, the research being built, and the finished report.
#pragma once

#include <QList>
#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace qiv {

class BlockProgressBar;
class StyleButton;

class frmTree : public QWidget {
    Q_OBJECT
public:
    explicit frmTree(QWidget *parent = nullptr);

    void Form_Load();
    // Unloads a loaded wizard and shows a fresh one at step 1. A wizard still
    // unwinding its job cannot go at once: the fresh one follows it. False
    // when the fresh one refuses to load.
    static bool showFresh();
    // The step switch (1 to 4). Asked for while the tree is retrieved or the
    // research built, it stops that job and switches once it has ended.
    void SetStep(int step);
    int currentStep() const { return m_currentStep; }
    // Whether the tree retrieval or the research build is under way.
    bool jobRunning() const { return m_running; }

    void cmdNext_Click();
    void cmdBack_Click();
    void cmdClose_Click();
    void cmdStop_Click();
    void cmdFont_Click();
    void cmdCheckAll_Click();
    void cmdUncheck_Click();
    void lblConnect_Click();
    void FlatScrollBar1_Change();
    void txtSubject_Change();
    void TreeView1_Click();
    void TreeView1_NodeCheck(QTreeWidgetItem *node);

    // The stop request of the running job.
    bool ResearchStop = false;

    // Settings.
    QLabel *Label1 = nullptr;
    QLineEdit *txtSubject = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtFont = nullptr;
    StyleButton *cmdFont = nullptr;
    QLabel *Label3 = nullptr;
    QScrollBar *FlatScrollBar1 = nullptr;
    QCheckBox *chkConnect = nullptr;
    QLabel *lblConnect = nullptr;
    // Topic tree.
    QLabel *Label7 = nullptr;
    QLabel *Label10 = nullptr;
    QTreeWidget *TreeView1 = nullptr;
    StyleButton *cmdCheckAll = nullptr;
    StyleButton *cmdUncheck = nullptr;
    StyleButton *cmdStop = nullptr;
    // Creating.
    QLabel *Label9 = nullptr;
    QLabel *Label12 = nullptr;
    BlockProgressBar *PB1 = nullptr;
    QLabel *lblResearch = nullptr;
    // Finished.
    QLabel *Label6 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *lblrep1 = nullptr;
    QLabel *lblRepMainSubject = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *lblRepRelated = nullptr;
    QLabel *Label13 = nullptr;
    QLabel *lblRepResearchSize = nullptr;
    QLabel *lblRep7 = nullptr;
    QLabel *lblRepStarted = nullptr;
    QLabel *lblRep8 = nullptr;
    QLabel *lblRepFinished = nullptr;
    QLabel *Label14 = nullptr;
    QLabel *Label15 = nullptr;
    // Steps and navigation.
    QLabel *picSteps = nullptr;
    std::array<QLabel *, 4> lblStep {};
    QLabel *imgSelected = nullptr;
    QLabel *lblSelectedItem = nullptr;
    std::array<QLabel *, 4> picStepControls {};
    StyleButton *cmdBack = nullptr;
    StyleButton *cmdNext = nullptr;
    StyleButton *cmdClose = nullptr;
    // The research document, never shown here.
    QTextEdit *rctWork = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildSettingsPanel(QLabel *panel);
    void buildTreePanel(QLabel *panel);
    void buildCreatingPanel(QLabel *panel);
    void buildFinishedPanel(QLabel *panel);
    void setCaptions();
    void RetrieveTopicTree();
    void CreateResearch();
    // The wizard as a build that did not finish leaves it; why it did not.
    void showStoppedBuild(const QString &why = QStringLiteral("The research was stopped before it was finished."));
    template <class Job> bool runJob(Job &job, bool stopWhenHidden);
    void afterJob();
    void checkAll(bool ticked);
    void showFontText(bool afterDialog);
    // The tree's nodes in index order: the root, then each node followed by the nodes under it.
    QList<QTreeWidgetItem *> treeNodes() const;

    int m_currentStep = 1;
    int m_stepCount = 4;
    bool m_running = false;
    int m_pendingStep = 0;
    bool m_closePending = false;
    bool m_settingChecks = false;
};

} // namespace qiv
