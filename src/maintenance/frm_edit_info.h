// Editing one document's information: category, source, classification and date of arrival.
#pragma once

#include "maintenance/window_parts.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QTimer;

namespace qiv {

class StyleButton;

// Opened by the viewer's Edit, which puts the document number into
// lblInfoId; the record is read one second after the window loads.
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

private:
    qint64 documentNumber() const;
};

} // namespace qiv
