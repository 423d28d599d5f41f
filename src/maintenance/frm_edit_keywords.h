// The keyword editor: the loaded database's keywords, to remove one or change its text.
#pragma once

#include "database/database_identity.h"

#include <QWidget>

class QLabel;
class QListWidget;

namespace qiv {

class SkinButton;

// Closing it in any way makes the main window read its keyword list again.
class frmEditKeywords : public QWidget {
    Q_OBJECT
public:
    explicit frmEditKeywords(QWidget *parent = nullptr);

    // Refuses, and unloads itself, when no database is loaded.
    void Form_Load();
    void cmdOK_Click();
    void cmdRemove_Click();
    void cmdClose_Click();

    QListWidget *lstKeywords = nullptr;
    QLabel *Label2 = nullptr;
    SkinButton *cmdOK = nullptr;
    SkinButton *cmdRemove = nullptr;
    SkinButton *cmdClose = nullptr;
    SkinButton *txtBorder2 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void fill(int listing);

    // The database as lstKeywords was read from it.
    DatabaseIdentity m_listed;
};

} // namespace qiv
