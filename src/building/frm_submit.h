// The submit window: files and folders queued and appended, one document at a time, to the loaded database.
#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QListWidget;
class QTreeWidget;

namespace qiv {

class BlockProgressBar;
class StyleButton;

// Opened by the main window's submit commands after they switched the main
// window's commands off; closing it switches them on again. While a submit
// runs, Stop, Close and the close box ask it to stop at its next document;
// the window goes once it has unwound.
class frmSubmit : public QWidget {
    Q_OBJECT
public:
    explicit frmSubmit(QWidget *parent = nullptr);
    ~frmSubmit() override;

    QGroupBox *fraDocuments = nullptr;
    QTreeWidget *ListView1 = nullptr;
    StyleButton *cmdAddFile = nullptr;
    StyleButton *cmdAddFolder = nullptr;
    StyleButton *cmdRemove = nullptr;
    StyleButton *cmdPatterns = nullptr;
    QGroupBox *fraProgress = nullptr;
    BlockProgressBar *ProgressBar1 = nullptr;
    QLabel *lblAna = nullptr;
    QLabel *lblProgress = nullptr;
    StyleButton *cmdSubmit = nullptr;
    StyleButton *cmdStop = nullptr;
    StyleButton *cmdClose = nullptr;
    // The documents of one submit, in submit order.
    QListWidget *lstFiles = nullptr;

    void Form_Load();
    void Form_Activate();
    void cmdAddFile_Click();
    void cmdAddFolder_Click();
    void cmdRemove_Click();
    void cmdPatterns_Click();
    void cmdSubmit_Click();
    void cmdStop_Click();
    void cmdClose_Click();

    // The entries' texts, in list order.
    QStringList entries() const;
    bool isSubmitting() const { return m_submitting; }

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void addEntry(const QString &text, const QString &size, const QString &type);
    void stopPath(qint64 submitted);
    void Form_QueryUnload();

    bool m_submitting = false;
    bool m_closeAsked = false;
    bool m_unloaded = false;
};

} // namespace qiv
