// The file-type patterns dialog: which file types a folder contributes to a database.
#pragma once

#include <QWidget>

class QListWidget;

namespace qiv {

class StyleButton;

// Opened from the wizard, the whole-drive window and the submit window:
//
//     frmPatterns::choose(this);   // shows it and waits until it is gone
//
// Close writes the ticked types into FilePatterns; closing it by its title
// bar leaves FilePatterns as it was.
class frmPatterns : public QWidget {
    Q_OBJECT
public:
    explicit frmPatterns(QWidget *parent = nullptr);

    QListWidget *lstPatterns = nullptr;
    StyleButton *cmdCheckAll = nullptr;
    StyleButton *cmdUncheckAll = nullptr;
    StyleButton *cmdClose = nullptr;

    void Form_Load();
    void cmdCheckAll_Click();
    void cmdUncheckAll_Click();
    void cmdClose_Click();

    // Shows the dialog (blocking the other windows when modal) and returns
    // when it is closed; the caller's events keep running meanwhile.
    static void choose(bool modal);

private:
    void tickAll(bool ticked);
};

} // namespace qiv
