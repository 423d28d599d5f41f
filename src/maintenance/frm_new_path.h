// The path dialog: gives one stored document path a new location.
#pragma once

#include "database/database_identity.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace qiv {

class StyleButton;

// Its openers put the stored path into both boxes after loading it, and the
// identity of the database as the path was listed (the paths editor's list,
// or the results list's rows, FromResults):
//
//     frmNewPath *dialog = windows::load<frmNewPath>();
//     dialog->txtOld->setText(path);
//     dialog->txtNew->setText(path);
//     dialog->ListedFrom = listed;
//     windows::show<frmNewPath>();
//
// OK changes nothing once the database has changed since.
class frmNewPath : public QWidget {
    Q_OBJECT
public:
    explicit frmNewPath(QWidget *parent = nullptr);

    void Form_Load();
    void cmdOK_Click();
    void cmdPath_Click();
    void cmdClose_Click();

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtOld = nullptr;
    QLineEdit *txtNew = nullptr;
    StyleButton *txtBorder = nullptr;
    StyleButton *txtBorder2 = nullptr;
    StyleButton *cmdOK = nullptr;
    StyleButton *cmdClose = nullptr;
    StyleButton *cmdPath = nullptr;
    DatabaseIdentity ListedFrom;
    bool FromResults = false;
};

} // namespace qiv
