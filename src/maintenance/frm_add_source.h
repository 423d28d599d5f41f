// Adding a source to the database, from the document review or the information editor.
#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace qiv {

class StyleButton;

// Opened modeless after AddSourceCaller is set (1 the document review, 2 the
// information editor); the new source goes into that window's source picker.
class frmAddSource : public QWidget {
    Q_OBJECT
public:
    explicit frmAddSource(QWidget *parent = nullptr);

    void Form_Load();
    void cmdAdd_Click();
    void cmdClose_Click();

    QLabel *Label1 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *txtName = nullptr;
    QComboBox *cmbClassification = nullptr;
    StyleButton *cmdAdd = nullptr;
    StyleButton *cmdClose = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace qiv
