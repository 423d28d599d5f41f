// The review of one document's information while a database is built or documents are added.
#pragma once

#include "database/document_review.h"
#include "maintenance/window_parts.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QTimer;

namespace qiv {

class StyleButton;

// Shown by the builders through ReviewWindow() (maintenance/review_window.h)
// for each document while SkipAllInfo is false. OK (with its choices), Skip
// and Skip All each answer once through Answered, set InfoDone and close the
// window; Skip All also sets SkipAllInfo. The window writes no information
// record: the builder writes record n for every answer. Closed by its title
// bar or Escape, the window answers Skip; Enter opens the add-source dialog.
class frmInfo : public QWidget {
    Q_OBJECT
public:
    explicit frmInfo(QWidget *parent = nullptr);

    void Form_Load();
    // The answer given, once there is one.
    const std::optional<ReviewAnswer> &answer() const { return m_answer; }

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

Q_SIGNALS:
    void Answered(const qiv::ReviewAnswer &answer);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString database() const;
    // Answers once, then closes the window.
    void answerWith(const ReviewAnswer &answer);
    void answerChoice(ReviewAnswer::Choice choice);

    std::optional<ReviewAnswer> m_answer;
};

} // namespace qiv
