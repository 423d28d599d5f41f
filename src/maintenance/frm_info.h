// The review of one document's information while a database is built or documents are added.
#pragma once

#include "maintenance/window_parts.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QTimer;

namespace qiv {

class StyleButton;

// Shown by the builders for each document while SkipAllInfo is false:
//
//     frmInfo *info = windows::show<frmInfo>();
//     info->ReviewDocument(n, path);   // caption and the record number
//     appState().InfoDone = false;
//     windows::waitUntil([] { return appState().InfoDone; }, info);
//
// OK and Skip write the document's information record at record n of the
// .DNF file of CreatePath; Skip All writes nothing and sets SkipAllInfo.
// Each sets InfoDone and closes the window. Closed by its title bar or
// Escape, the window answers as Skip does; Enter opens the add-source dialog.
class frmInfo : public QWidget {
    Q_OBJECT
public:
    enum class Answer { None, OK, Skip, SkipAll };

    explicit frmInfo(QWidget *parent = nullptr);

    void Form_Load();
    // The document under review: its number (its record number) and path.
    void ReviewDocument(qint64 documentNumber, const QString &path);
    Answer answer() const { return m_answer; }

    void Timer1_Timer();
    void chkToday_Click();
    void cmdOK_Click();
    void cmdSkip_Click();
    void cmdSkipAll_Click();
    void cmdAdd_Click();
    void cmdAddCat_Click();

    QLabel *picHelp = nullptr;
    QLabel *lblHelp = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    maintenance::IdPicker sources; // cmbSources with lstSourcesId
    maintenance::IdPicker categories; // cmbCategory with lstCatsId
    QComboBox *cmbClassification = nullptr;
    maintenance::DatePicker *DTPicker1 = nullptr;
    QCheckBox *chkToday = nullptr;
    StyleButton *cmdOK = nullptr;
    StyleButton *cmdSkip = nullptr;
    StyleButton *cmdSkipAll = nullptr;
    StyleButton *cmdAdd = nullptr;
    StyleButton *cmdAddCat = nullptr;
    QWidget *Text1 = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString database() const;
    // Writes the record of the answer (none for Skip All); false, after
    // telling the user, when it could not be written.
    bool writeAnswer(Answer answer);
    // Writes, then closes the window and sets InfoDone; a failed write
    // leaves the window open for another answer.
    void answerWith(Answer answer);
    qint64 recordNumber() const;

    qint64 m_documentNumber = 0;
    Answer m_answer = Answer::None;
};

} // namespace qiv
