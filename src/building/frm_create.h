// The creation wizard: a new database's name and documents, then the build with its progress and report.
#pragma once

#include "building/skipped_documents.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTreeWidget;

namespace qiv {

class BlockProgressBar;
struct BuildReport;
class StyleButton;

// Steps 1 (settings) and 2 (documents) are the user's; Next on step 2
// enters step 3, which runs the build inside that click and moves on to 4,
// 5 and 6 (the report) by itself. While the build runs, Close, Stop and
// the close box only ask it to stop; the window goes once it has unwound.
class frmCreate : public QWidget {
    Q_OBJECT
public:
    explicit frmCreate(QWidget *parent = nullptr);
    ~frmCreate() override;

    // Step list and its highlight.
    std::array<QLabel *, 6> lblStep {};
    QLabel *imgSelected = nullptr;
    QLabel *lblSelectedItem = nullptr;
    // One panel per step.
    std::array<QLabel *, 6> picStepControls {};
    // Step 1.
    QLabel *Label4 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtName = nullptr;
    QLineEdit *txtDataPath = nullptr;
    StyleButton *cmdBrowsePath = nullptr;
    QCheckBox *chkOpenNow = nullptr;
    QCheckBox *chkShutdown = nullptr;
    QLabel *lblOpenAfter = nullptr;
    QLabel *lblShutdown = nullptr;
    // Step 2.
    StyleButton *cmdDocuments = nullptr;
    QTreeWidget *lstDocs = nullptr;
    StyleButton *cmdAddFile = nullptr;
    StyleButton *cmdAddFolder = nullptr;
    StyleButton *cmdRemove = nullptr;
    StyleButton *cmdPatterns = nullptr;
    // Steps 3 to 5.
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    BlockProgressBar *ProgressDatabase = nullptr;
    QLabel *lblDatabasePercent = nullptr;
    StyleButton *cmdStop = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    BlockProgressBar *ProgressCategories = nullptr;
    QLabel *lblCategoriesPercent = nullptr;
    StyleButton *cmdStop2 = nullptr;
    QLabel *Label12 = nullptr;
    QLabel *Label13 = nullptr;
    BlockProgressBar *ProgressDocCats = nullptr;
    QLabel *lblCategorizingDocs = nullptr;
    // Step 6: the report's headings and values.
    QLabel *Label3 = nullptr;
    QLabel *Label7 = nullptr;
    std::array<QLabel *, 8> lblRep {};
    QLabel *lblRepName = nullptr;
    QLabel *lblRepPath = nullptr;
    QLabel *lblRepFiles = nullptr;
    QLabel *lblRepDirs = nullptr;
    QLabel *lblRepTotalDocs = nullptr;
    QLabel *lblRepSize = nullptr;
    QLabel *lblRepStarted = nullptr;
    QLabel *lblRepFinished = nullptr;
    // Always shown.
    StyleButton *cmdBack = nullptr;
    StyleButton *cmdNext = nullptr;
    StyleButton *cmdClose = nullptr;
    QLabel *picHelp = nullptr;
    QLabel *lblHelp = nullptr;
    // The work list of document paths, in build order.
    QListWidget *File1 = nullptr;

    int CurrentStep = 1;
    int StepCount = 5;
    double FileEntryCount = 0;
    double FolderEntryCount = 0;
    double DocumentCount = 0;
    // Folder entries FillDocumentList could not read whole, for the build's report.
    QList<building::Skipped> UnreadFolders;

    void Form_Load();
    void Form_Activate();
    void SetStep(int n);
    void FillDocumentList();
    void CreateDatabase();

    void cmdNext_Click();
    void cmdBack_Click();
    void cmdClose_Click();
    void cmdStop_Click();
    void cmdStop2_Click();
    void cmdAddFile_Click();
    void cmdAddFolder_Click();
    void cmdRemove_Click();
    void cmdPatterns_Click();
    void cmdBrowsePath_Click();
    void txtName_Change();
    void txtDataPath_Change();
    void lblOpenAfter_Click();
    void lblShutdown_Click();

    // The entries of the document list, in order.
    QStringList documentEntries() const;
    // Whether a build is running inside a handler of this window.
    bool isBuilding() const { return m_building; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void buildPanels();
    void setNextCaption(const QString &caption, bool bold);
    void showStepBalloon(int k);
    void addDocumentEntry(const QString &entry);
    void updateNext();
    void finishBuild(const BuildReport &report);
    void Form_Unload();

    bool m_building = false;
    bool m_closeAsked = false;
};

} // namespace qiv
