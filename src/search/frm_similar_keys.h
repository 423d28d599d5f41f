// The similar-keyword chooser: the user ticks which members of a word family a search takes.
#pragma once

#include <QWidget>

class QLabel;
class QListWidget;

namespace qiv {

class StyleButton;

// The search command loads it, writes lblTitle, Label2 and the family words
// (addWord), shows it and waits until SimilarKeysDone is set. OK (or Enter
// in the list) answers "1|" for each ticked word and "0|" for the others in
// SimilarKeysAnswer; Cancel and the title bar's close box answer "0|" for
// every word and set SimilarKeysCancelled.
class frmSimilarKeys : public QWidget {
    Q_OBJECT
public:
    explicit frmSimilarKeys(QWidget *parent = nullptr);

    QLabel *lblTitle = nullptr;
    QLabel *Label2 = nullptr;
    QListWidget *List1 = nullptr;
    StyleButton *cmdOK = nullptr;
    StyleButton *cmdCancel = nullptr;

    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    void List1_KeyPress(int keyAscii);

    // A family word as a list item with its tick.
    void addWord(const QString &word, bool ticked);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void answer(bool keepTicks);
    bool m_answered = false;
};

} // namespace qiv
