// The recovery window: a database made again from its backup set.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace qiv {

class BlockProgressBar;
class StyleButton;

// Shown modeless; the main window stays usable. The backup set is chosen
// by its ".dta" file (a name ending in "BAK.dta"), the destination by its
// ".dta" path. While a recovery runs, Close and the close box ask it to
// stop; the window goes once it has unwound.
class frmRecover : public QWidget {
    Q_OBJECT
public:
    explicit frmRecover(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLineEdit *txtFileName = nullptr;
    StyleButton *cmdPath = nullptr;
    StyleButton *txtBorder = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *txtDestination = nullptr;
    StyleButton *cmdDestPath = nullptr;
    StyleButton *txtBorder2 = nullptr;
    QLabel *lblAna = nullptr;
    BlockProgressBar *ProgressBar1 = nullptr;
    StyleButton *cmdRecover = nullptr;
    StyleButton *cmdStop = nullptr;
    StyleButton *cmdClose = nullptr;

    void Form_Load();
    void cmdPath_Click();
    void cmdDestPath_Click();
    void cmdRecover_Click();
    void cmdStop_Click();
    void cmdClose_Click();

    bool isRecovering() const { return m_recovering; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void enableRecover();
    // Back to the empty state: after a stop, and after a failure.
    void resetAfter(const QString &status);

    bool m_recovering = false;
    bool m_closeAsked = false;
};

} // namespace qiv
