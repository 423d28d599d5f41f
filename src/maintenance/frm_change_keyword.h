// The change dialog: gives a keyword of the word index a new text.
#pragma once

#include "database/database_identity.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace qiv {

class SkinButton;

// Opened by the keyword editor with the chosen keyword in both boxes, the
// word record it was listed from in EntryRecord and the database as the
// editor's list was read in ListedFrom.
class frmChangeKeyword : public QWidget {
    Q_OBJECT
public:
    explicit frmChangeKeyword(QWidget *parent = nullptr);

    void Form_Load();
    void cmdOK_Click();
    void cmdClose_Click();

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtOld = nullptr;
    QLineEdit *txtNew = nullptr;
    SkinButton *txtBorder = nullptr;
    SkinButton *txtBorder2 = nullptr;
    SkinButton *cmdOK = nullptr;
    SkinButton *cmdClose = nullptr;
    qint64 EntryRecord = 0;
    DatabaseIdentity ListedFrom;
};

} // namespace qiv
