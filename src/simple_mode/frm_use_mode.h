// The mode chooser: the expert mode in the main window, or the guided simple mode.
#pragma once

#include <QWidget>

class QLabel;

namespace qiv {

class StyleButton;

// Shown by the main window's first activation while no use mode is chosen,
// and again from the simple mode's start page. It ends only by one of its
// two buttons: its close box is taken away.
class frmUseMode : public QWidget {
    Q_OBJECT
public:
    explicit frmUseMode(QWidget *parent = nullptr);

    QLabel *Label2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblText = nullptr;
    QLabel *Label3 = nullptr;
    StyleButton *cmdExpert = nullptr;
    StyleButton *cmdSimple = nullptr;
    QLabel *Picture1 = nullptr;
    QLabel *Picture2 = nullptr;

    void Form_Load();
    void cmdExpert_Click();
    void cmdSimple_Click();

    // Takes the close command from the window: no close box on its title
    // bar, and a close the user asks for (the close box, the close key) is
    // refused. The program's own unload still closes it.
    static void DisableCloseButton(QWidget *window);

private:
    void unloadChooser();
};

} // namespace qiv
