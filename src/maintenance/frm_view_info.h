// Showing one document's information: source, category, classification and date of arrival.
#pragma once

#include "maintenance/record_edit.h"
#include "maintenance/window_parts.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace qiv {

class StyleButton;

// Loaded, filled and shown by the main window's document information
// command; FillFor does the filling from the loaded database, and keeps the
// row (the database's identity as the row was listed, and its path) for the
// editor that Edit opens. Its message box lets events run:
//
//     QPointer<frmViewInfo> view = windows::load<frmViewInfo>();
//     if (view->FillFor(documentNumber, path, listed) && view) windows::raise(view);
//     else if (view) windows::unload(view);
class frmViewInfo : public QWidget {
    Q_OBJECT
public:
    explicit frmViewInfo(QWidget *parent = nullptr);

    void Form_Load();
    // Caption, number, date, source, category and classification of the
    // document of the loaded database. False, with nothing filled but the
    // caption and the database's change said, when the database is no
    // longer the one the row was listed from (or cannot be read at all).
    bool FillFor(qint64 documentNumber, const QString &path, const DatabaseIdentity &listed);

    void cmdOK_Click();
    void cmdEdit_Click();

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QComboBox *txtSource = nullptr;
    QComboBox *txtCategory = nullptr;
    QLineEdit *txtClassification = nullptr;
    maintenance::DatePicker *DTPicker1 = nullptr;
    QLabel *lblInfoId = nullptr;
    StyleButton *cmdOK = nullptr;
    StyleButton *cmdEdit = nullptr;

private:
    // The row shown: its path, whose name the editor's caption carries too.
    maintenance::ListedDocument m_row;
};

} // namespace qiv
