// The database chooser: the databases of the three roots and the sample; open, remove, load another file, cancel.
#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QComboBox;
class QFrame;
class QLabel;

namespace qiv {

class DatabaseListView;
class StyleButton;

// The open operation of the main window shows it modeless and waits until
// OpenDialogDone is true; the chooser answers through LoadedDatabasePath,
// OpenDialogDone and OpenDialogCancelled and then unloads itself. It never
// loads anything into the main window.
class frmOpen : public QWidget {
    Q_OBJECT
public:
    explicit frmOpen(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *cmbView = nullptr;
    DatabaseListView *ListView1 = nullptr;
    StyleButton *cmdOK = nullptr;
    StyleButton *cmdCancel = nullptr;
    StyleButton *cmdRemove = nullptr;
    StyleButton *cmdOther = nullptr;
    QFrame *Shape1 = nullptr;

    void Form_Load();
    void cmbView_Change();
    void cmbView_Click();
    void ListView1_DblClick();
    void cmdOK_Click();
    void ListView1_KeyPress(int KeyAscii);
    void cmdOther_Click();
    void cmdRemove_Click();
    void cmdCancel_Click();

    // The file dialog of Load Other: (parent, start folder, filter) gives the
    // chosen file's path, "" when the user cancels. Tests replace it.
    using FileChooser = std::function<QString(QWidget *, const QString &, const QString &)>;
    static FileChooser &openFileChooser();

    // Row data: the root a row stands for (0 the sample) and its .dta path.
    static constexpr int kRootRole = Qt::UserRole + 1;
    static constexpr int kPathRole = Qt::UserRole + 2;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Fills the list; gives what could not be looked at.
    QStringList fillList();
    // Tells the user what could not be listed, in a box that lets events run:
    // the last step of its caller.
    void sayNotListed(const QStringList &failures);
    void applyView(int index);
    void unloadSelf();

    // Set while the chooser unloads itself after an answer: any other close is the user's cancel.
    bool m_unloadingSelf = false;
};

} // namespace qiv
