// The splash window: the logo while the program comes up, then the main window.
#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace qiv {

class RandomSource;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

    QLabel *Picture1 = nullptr;
    QLabel *lblProgress = nullptr;
    QTimer *Timer1 = nullptr; // 2000 ms, once: shows the main window

    void Form_Load();
    void Timer1_Timer();

    // The picture that may replace the built-in logo, in the program's folder.
    static QString alternativePicturePath();

    // The generator the load draws from; the program's own by default.
    void setRandomSource(RandomSource &random) { m_random = &random; }

private:
    RandomSource *m_random = nullptr;
};

} // namespace qiv
