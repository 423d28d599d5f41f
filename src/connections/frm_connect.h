// The connection window of four words: the keywords each neighbouring pair of words shares.
#pragma once

#include "connections/window_run.h"

#include <QWidget>

#include <array>

namespace qiv {

class BlockProgressBar;
class SkinButton;

// Four word buttons at the corners of a ring (a right click asks for the
// word), and for each neighbouring pair 0-1, 0-3, 1-2 and 3-2 a group of
// five buttons showing the keywords the pair shares in the loaded database.
// Shown by the main window's menu (windows::show<frmConnect>()); refuses to
// load without a database.
class frmConnect : public QWidget {
    Q_OBJECT
public:
    explicit frmConnect(QWidget *parent = nullptr);

    std::array<SkinButton *, 4> cmdWord {};
    std::array<SkinButton *, 20> cmdCommon {};
    SkinButton *cmdConnect = nullptr;
    BlockProgressBar *BlockProgressBar1 = nullptr;

    void Form_Load();
    // Button 2 is the right mouse button; the others do nothing.
    void cmdWord_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void cmdConnect_Click();

    // The pairs in the order of a run: the two word buttons and the first
    // of the five buttons of their group.
    struct Pair {
        int first;
        int second;
        int firstCommon;
    };
    static constexpr std::array<Pair, 4> kPairs { { { 0, 1, 10 }, { 0, 3, 0 }, { 1, 2, 5 }, { 3, 2, 15 } } };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The captions of a pair's group from its chain (five keywords at most).
    void showPair(const Pair &pair, const QString &shared, const QString &chain);

    connections::WindowRun m_run { this };
};

} // namespace qiv
