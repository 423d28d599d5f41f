// The article exclusion dialog: the research's cited documents, ticked while the research keeps them.
#pragma once

#include <QWidget>

class QLabel;
class QTreeWidget;

namespace qiv {

class StyleButton;

class frmExclude : public QWidget {
    Q_OBJECT
public:
    explicit frmExclude(QWidget *parent = nullptr);

    void Form_Load();
    void cmdReCreate_Click();
    void cmdUndo_Click();
    void cmdCancel_Click();

    QTreeWidget *ListView1 = nullptr;
    StyleButton *cmdReCreate = nullptr;
    StyleButton *cmdUndo = nullptr;
    StyleButton *cmdCancel = nullptr;
    QLabel *picHelp = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *lblHelp = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void fillRows();
};

} // namespace qiv
