// The paths editor: every stored document path of the loaded database; a double click opens the path dialog.
#pragma once

#include "database/database_identity.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace qiv {

class SkinButton;

class frmEditPaths : public QWidget {
    Q_OBJECT
public:
    explicit frmEditPaths(QWidget *parent = nullptr);

    // Refuses, and unloads itself, when no database is loaded.
    void Form_Load();
    void lstPaths_DblClick();
    void cmdOK_Click();
    void cmdClose_Click();

    QListWidget *lstPaths = nullptr;
    QLabel *Label2 = nullptr;
    SkinButton *cmdOK = nullptr;
    SkinButton *cmdClose = nullptr;
    SkinButton *txtBorder2 = nullptr;

private:
    // The database as lstPaths was read from it.
    DatabaseIdentity m_listed;
};

} // namespace qiv
