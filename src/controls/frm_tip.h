// The help balloon window: a light-green, round-cornered box with a title and a paragraph.
#pragma once

#include <QWidget>

class QLabel;

namespace qiv {

// Loaded, filled and shown by its callers, and unloaded when the pointer
// moves over their windows:
//
//     auto *tip = windows::load<frmTip>();
//     tip->lblTipTitle->setText(title);
//     tip->lblTip->setText(text);
//     tip->move(where);
//     tip->show();
//     ...
//     windows::unload<frmTip>(); // nothing happens when none is loaded
class frmTip : public QWidget {
    Q_OBJECT
public:
    explicit frmTip(QWidget *parent = nullptr);

    // Gives the window its rounded outline.
    void Form_Load();

    QLabel *lblTipTitle = nullptr;
    QLabel *lblTip = nullptr;
    QLabel *lblToolTip = nullptr;
};

} // namespace qiv
