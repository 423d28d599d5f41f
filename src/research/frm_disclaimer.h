// The notice shown before the research wizard: agreeing opens a fresh wizard.
#pragma once

#include <QWidget>

class QLabel;
class QTextEdit;

namespace qiv {

class StyleButton;

class frmDISCLAIMER : public QWidget {
    Q_OBJECT
public:
    explicit frmDISCLAIMER(QWidget *parent = nullptr);

    void Form_Load();
    void cmdAGREE_Click();
    void cmdDisAgree_Click();

    QLabel *Label1 = nullptr;
    QTextEdit *rctDISCLAIMER = nullptr;
    StyleButton *cmdAGREE = nullptr;
    StyleButton *cmdDisAgree = nullptr;
};

} // namespace qiv
