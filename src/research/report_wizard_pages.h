// The six pages of the report wizard and the inputs each keeps.
#pragma once

#include "research/report_wizard_page.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QScrollBar;
class QTextEdit;

namespace qiv {

class frmWizard1 : public ReportWizardPage {
    Q_OBJECT
public:
    explicit frmWizard1(QWidget *parent = nullptr);
    void Form_Load();
};

class frmWizard2 : public ReportWizardPage {
    Q_OBJECT
public:
    explicit frmWizard2(QWidget *parent = nullptr);
    void Form_Load();
    void cmdPath_Click();
    void FlatScrollBar1_Change();
    // The integer part of value / maximum x 100: 1 to 100.
    int ratio() const;

    QLabel *Label1 = nullptr;
    QScrollBar *FlatScrollBar1 = nullptr;
    QLineEdit *txtPath = nullptr;
    SkinButton *cmdPath = nullptr;
    QLineEdit *txtSubject = nullptr;
    // The file the save dialog already asked to replace; any other existing
    // file in txtPath is asked about at Finish.
    QString confirmedPath;
    QDateEdit *DTPicker1 = nullptr;
};

// Pages 3 and 5: a text typed or loaded from a text file.
class ReportTextPage : public ReportWizardPage {
    Q_OBJECT
public:
    ReportTextPage(int page, const QString &instruction, const QString &boxName, const QString &frameName,
        const QString &loadCaption, QWidget *parent);
    void cmdIntroLoad_Click();

    QPlainTextEdit *textBox = nullptr;
    SkinButton *cmdIntroLoad = nullptr;
};

class frmWizard3 : public ReportTextPage {
    Q_OBJECT
public:
    explicit frmWizard3(QWidget *parent = nullptr);
    void Form_Load();
    QPlainTextEdit *txtIntro = nullptr;
};

class frmWizard4 : public ReportWizardPage {
    Q_OBJECT
public:
    explicit frmWizard4(QWidget *parent = nullptr);
    void Form_Load();
    void cmdCheckAll_Click();
    void cmdUncheckAll_Click();

    QListWidget *lstSol = nullptr;
    SkinButton *cmdCheckAll = nullptr;
    SkinButton *cmdUncheckAll = nullptr;
};

class frmWizard5 : public ReportTextPage {
    Q_OBJECT
public:
    explicit frmWizard5(QWidget *parent = nullptr);
    void Form_Load();
    QPlainTextEdit *txtFinale = nullptr;
};

class frmWizard6 : public ReportWizardPage {
    Q_OBJECT
public:
    explicit frmWizard6(QWidget *parent = nullptr);
    void Form_Load();
    // Writes the report from the pages' inputs over the chosen file, opens it
    // on the desktop when chkOpen is ticked, and closes this page; a missing
    // or unwritable file is said, and the page stays.
    void cmdFinish_Click();

    QCheckBox *chkOpen = nullptr;
    QTextEdit *RichTextBox1 = nullptr;
};

} // namespace qiv
