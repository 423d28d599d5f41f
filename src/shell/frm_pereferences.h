// The preferences window: the user's options, the two output folders and the two word lists.
#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabBar;

namespace qiv {

class StyleButton;

// Shown modeless by the main window's preferences command and the simple
// mode's settings button (windows::show<frmPereferences>()). It changes
// only the application-wide state (the settings file takes it at the end of
// the run); OK and Apply re-read the block list, and OK renews the main
// window's balloon tips.
class frmPereferences : public QWidget {
    Q_OBJECT
public:
    explicit frmPereferences(QWidget *parent = nullptr);

    QTabBar *TabStrip1 = nullptr;
    QGroupBox *fraGeneral = nullptr;
    QGroupBox *fraSummary = nullptr;
    QGroupBox *fraSearch = nullptr;
    QGroupBox *fraOutput = nullptr;

    QCheckBox *chkSave = nullptr;
    QCheckBox *chkToolTips = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *txtWords = nullptr;
    StyleButton *cmdEdit = nullptr;
    StyleButton *txtBorder3 = nullptr;

    QLabel *Label7 = nullptr;
    QLineEdit *txtAlert = nullptr;
    StyleButton *cmdEditAlert = nullptr;
    StyleButton *SkinButton4 = nullptr;
    QCheckBox *chkAutoShowTranslate = nullptr;

    QCheckBox *chkHighlight = nullptr;
    QCheckBox *chkMorpho = nullptr;

    QLabel *Label5 = nullptr;
    QLineEdit *txtOutputDatabase = nullptr;
    StyleButton *SkinButton1 = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *txtGeneralOutput = nullptr;
    StyleButton *SkinButton2 = nullptr;

    // Never shown: keeps the keyword auto-load option as it was.
    QCheckBox *chkAutoLoad = nullptr;

    StyleButton *cmdOK = nullptr;
    StyleButton *cmdCancel = nullptr;
    StyleButton *cmdApply = nullptr;

    void Form_Load();
    void TabStrip1_Click();
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdEdit_Click();
    void cmdEditAlert_Click();
    void Form_MouseMove();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void applyCaptions();
    void applyOptions();
    // The question, the notice and the editor for one word list.
    void editWordList(const QString &path, const QString &question, const QString &subheading);
};

} // namespace qiv
