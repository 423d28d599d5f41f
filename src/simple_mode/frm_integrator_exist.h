// The simple mode's task page: what to do with the database just opened.
#pragma once

#include <QWidget>

class QLabel;

namespace qiv {

class StyleButton;

class frmIntegratorExist : public QWidget {
    Q_OBJECT
public:
    explicit frmIntegratorExist(QWidget *parent = nullptr);

    QLabel *Title = nullptr;
    QLabel *Label1 = nullptr;
    StyleButton *cmdSearch = nullptr;
    StyleButton *cmdSubmit = nullptr;
    StyleButton *cmdResearch = nullptr;
    StyleButton *cmdSummary = nullptr;
    StyleButton *cmdTranslate = nullptr;
    StyleButton *cmdBack = nullptr;

    void Form_Load();
    void cmdSearch_Click();
    void cmdSubmit_Click();
    void cmdResearch_Click();
    void cmdSummary_Click();
    void cmdTranslate_Click();
    void cmdBack_Click();

protected:
    // Closed from its title bar (or unloaded), the page hands over to the
    // start page.
    void closeEvent(QCloseEvent *event) override;
};

} // namespace qiv
