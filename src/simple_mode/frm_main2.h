// The simple mode's search window: a query, its results with source, category and date, and the clicked result's topics
// and structure.
#pragma once

#include "database/database_identity.h"

#include <QList>
#include <QRect>
#include <QWidget>

#include <array>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace qiv {

class StyleButton;

// Loaded by the task page and kept until the program ends, with its query
// history, rows and pane. It shares the search guards (SearchEntered,
// SearchRunning) and the result-click guards (ItemClickBusy, ...) with the
// main window's search and results.
class frmMain2 : public QWidget {
    Q_OBJECT
public:
    explicit frmMain2(QWidget *parent = nullptr);

    QGroupBox *fraSearch = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *cmbSearch = nullptr;
    StyleButton *cmdSearch = nullptr;
    StyleButton *cmdFilters = nullptr;
    StyleButton *cmdResLimit = nullptr;
    QFrame *sep1 = nullptr;
    QTreeWidget *ListView1 = nullptr;
    QGroupBox *fraStructure = nullptr;
    QTreeWidget *TVArticle = nullptr;
    QLabel *Picture1 = nullptr;
    QLabel *lblTopicsTitle = nullptr;
    std::array<QLabel *, 20> lblTopics {};
    QGroupBox *fraInfo = nullptr;
    QLineEdit *lblDocName = nullptr;
    QLineEdit *lblDocSize = nullptr;
    QLineEdit *lblDocSource = nullptr;
    QLineEdit *lblDocCat = nullptr;
    QLineEdit *lblDocDate = nullptr;
    QLineEdit *lblDocID = nullptr;
    StyleButton *cmdViewInfo = nullptr;
    StyleButton *cmdEditInfo = nullptr;
    QLabel *lblSummary = nullptr;
    QLabel *Label10 = nullptr;

    void Form_Load();
    // frm_main2_search.cpp
    void cmdSearch_Click();
    void cmdFilters_Click();
    void cmdResLimit_Click();
    // frm_main2_pane.cpp
    void ListView1_ItemClick();
    // Opens the double-clicked result with the desktop's program for it.
    void ListView1_DblClick();

    static int GetLevel(const QString &text);
    static QString GetRideOfLevel(const QString &text);

protected:
    // Closed from its title bar, the window hides and hands over to the task
    // page, so that the program never runs on with no window to show.
    void closeEvent(QCloseEvent *event) override;
    // frm_main2_layout.cpp
    void resizeEvent(QResizeEvent *event) override;

private:
    void createControls();
    void createInfoFrame();
    // frm_main2_layout.cpp
    void anchorControls();
    // frm_main2_search.cpp
    void setSearchCommandsEnabled(bool enabled);
    void endSearch();
    QString searchCaption(const QString &keyword, bool retrieving) const;
    // frm_main2_pane.cpp
    // A clicked row's database and the identity it was listed under, kept
    // from the click on: a search that runs while the pane lets events run
    // lists other rows, perhaps of a database rebuilt since.
    struct ListedFrom {
        QString database;
        DatabaseIdentity identity;
    };
    // Each says a record it cannot read, and then the pane goes no further (false).
    bool fillTopicLabels(const ListedFrom &rows, const QString &path, double documentNumber);
    void fillStructureTree(const ListedFrom &rows, double documentNumber);

    // The database the listed rows were found in: their numbers name its
    // documents, whatever database has been opened since, while it is still
    // as it was when they were listed (m_rowsIdentity).
    QString m_rowsDatabase;
    DatabaseIdentity m_rowsIdentity;

    // How a control follows the window's size beyond the designed one.
    enum Follow { MovesRight = 1, MovesDown = 2, Widens = 4, Heightens = 8 };
    struct Anchored {
        QWidget *control;
        QRect designed;
        int follow;
    };
    QList<Anchored> m_anchored;
    QSize m_designedSize;
};

} // namespace qiv
