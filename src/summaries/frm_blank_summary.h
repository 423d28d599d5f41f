// The blank summary: a file or the clipboard's text summarised without a database.
#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace qiv {

class StyleButton;

class frmBlankSummary : public QWidget {
    Q_OBJECT
public:
    explicit frmBlankSummary(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QRadioButton *optFile = nullptr;
    QRadioButton *optClipboard = nullptr;
    QLabel *lblFilename = nullptr;
    QLineEdit *txtPATH = nullptr;
    StyleButton *cmdPath = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *txtSubject = nullptr;
    QLabel *lblSumm = nullptr;
    StyleButton *cmdSummarize = nullptr;
    StyleButton *cmdClose = nullptr;
    QLabel *picHelp = nullptr;
    QLabel *lblHelp = nullptr;

    void Form_Load();
    void optFile_Click();
    void optClipboard_Click();
    void optFile_KeyPress(int keyAscii);
    void optClipboard_KeyPress(int keyAscii);
    void txtPATH_Change();
    void cmdPath_Click();
    void cmdSummarize_Click();
    void cmdClose_Click();

    // Where the clipboard's text is kept for the summary window's rebuilds.
    static QString clipboardFile();
    // The open dialog: (window, title, filter) -> chosen file or "". Tests replace it.
    static std::function<QString(QWidget *, const QString &, const QString &)> &openFileChooser();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void summariseFile();
    void summariseClipboard();
    void enableInputs(bool enabled);
};

} // namespace qiv
