// Editing one document's information: category, source, classification and date of arrival.
#pragma once

#include "maintenance/record_edit.h"
#include "maintenance/window_parts.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QTimer;

namespace qiv {

class StyleButton;

// Opened by the viewer's Edit, which puts the document number into
// lblInfoId and the row it came from into ListedRow; the record is read one
// second after the window loads. Save writes only while the database and
// document are still the ones the row was listed from.
class frmEditInfo : public QWidget {
    Q_OBJECT
public:
    explicit frmEditInfo(QWidget *parent = nullptr);

    void Form_Load();
    void Timer1_Timer();
    // Reads the record again: public, as the old window's.
    void cmdUndo_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdAdd_Click();
    void cmdAddCat_Click();

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    maintenance::IdPicker sources; // cmbSources with lstSourcesId
    maintenance::IdPicker categories; // cmbCategory with lstCatsId
    QComboBox *cmbClassification = nullptr;
    maintenance::DatePicker *DTPicker1 = nullptr;
    QLabel *lblInfoId = nullptr;
    StyleButton *cmdAdd = nullptr;
    StyleButton *cmdAddCat = nullptr;
    StyleButton *cmdSave = nullptr;
    StyleButton *cmdUndo = nullptr;
    StyleButton *cmdCancel = nullptr;
    QWidget *Text1 = nullptr;
    QTimer *Timer1 = nullptr;
    // The results row whose document this is: the database as it was
    // listed, and the row's path.
    maintenance::ListedDocument ListedRow;

private:
    qint64 documentNumber() const;
};

} // namespace qiv
