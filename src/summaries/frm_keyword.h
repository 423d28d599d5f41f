// The keyword dialog: the keyword a result is summarised or cited around.
#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QTimer;

namespace qiv {

class StyleButton;

// The main window's Summary and Citation commands load it afresh (after
// setting CitationMode) and show it; it opens the summary window on the
// selected result and unloads itself.
class frmKeyword : public QWidget {
    Q_OBJECT
public:
    explicit frmKeyword(QWidget *parent = nullptr);

    QComboBox *txtKeyword = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label3 = nullptr;
    StyleButton *cmdSummarize = nullptr;
    StyleButton *cmdBlank = nullptr;
    StyleButton *cmdClose = nullptr;
    StyleButton *txtBorder = nullptr;
    QTimer *Timer1 = nullptr;

    void Form_Load();
    void cmdSummarize_Click();
    void cmdBlank_Click();
    void cmdClose_Click();
    void txtKeyword_KeyPress(int keyAscii);
    void Timer1_Timer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};

} // namespace qiv
