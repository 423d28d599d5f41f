// The translation window: one English word at a time, with the dictionary the user picks.
#pragma once

#include <QWidget>

class QComboBox;
class QLabel;

namespace qiv {

class StyleButton;

// Shown by the main window's translation command and by the summary
// window's pointer translation (windows::show<frmTranslate>()); keeps its
// history and its dictionary choice while it stays loaded.
class frmTranslate : public QWidget {
    Q_OBJECT
public:
    explicit frmTranslate(QWidget *parent = nullptr);

    QComboBox *cmbDICS = nullptr;
    QComboBox *txtWord = nullptr;
    StyleButton *cmdTranslate = nullptr;
    QLabel *lblTranslation = nullptr;
    QLabel *lblWord = nullptr;
    QLabel *Label1 = nullptr;

    void Form_Load();
    // Translates the word in txtWord with the dictionary at DictionaryPath and
    // records the word in the history; public for the summary window.
    void cmdTranslate_Click();
    void cmbDICS_Click();
    void txtWord_Change();
    void txtWord_KeyPress(int keyAscii);
    void Form_QueryUnload();
    void Form_Resize();

    // Puts the word at the top of the history, keeping the newest ten.
    void addToHistory(const QString &word);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace qiv
