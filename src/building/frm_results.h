// The results-database window: a new database from the documents of the results list.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;

namespace qiv {

class BlockProgressBar;
class StyleButton;

// The main window's results-database command fills the list, one entry per
// result row whose file exists (or web address), each with the row's
// document number in the loaded database, and shows the window:
//
//     frmResults *w = windows::load<frmResults>();
//     w->addDocument(path, documentNumber);
//     windows::raise(w);
//
// The main window's commands are off while the window exists. While a build
// runs, Close and the close box ask it to stop; the window goes once it has
// unwound.
class frmResults : public QWidget {
    Q_OBJECT
public:
    explicit frmResults(QWidget *parent = nullptr);
    ~frmResults() override;

    QLabel *Label3 = nullptr;
    QLineEdit *txtPath2 = nullptr;
    StyleButton *txtBorder = nullptr;
    QListWidget *File1 = nullptr;
    QLabel *lblAna = nullptr;
    BlockProgressBar *ProgressBar1 = nullptr;
    StyleButton *cmdCreate = nullptr;
    StyleButton *cmdStop = nullptr;
    StyleButton *cmdClose = nullptr;

    void Form_Load();
    void cmdCreate_Click();
    void cmdStop_Click();
    void cmdClose_Click();

    void addDocument(const QString &path, double documentNumber);
    bool isBuilding() const { return m_building; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Unload();

    bool m_building = false;
    bool m_closeAsked = false;
    bool m_unloaded = false;
};

} // namespace qiv
