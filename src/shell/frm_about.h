// The about window: the program's picture, closed by a click on it.
#pragma once

#include <QWidget>

class QLabel;

namespace qiv {

// Shown modeless by the main window's about command
// (windows::show<frmAbout>()); stays above the other windows until its
// picture is clicked or it is closed.
class frmAbout : public QWidget {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    QLabel *Picture1 = nullptr;

    void Form_Load();
    void Picture1_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace qiv
