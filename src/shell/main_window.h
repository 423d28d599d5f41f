// The main window of the expert mode.
#pragma once

#include <QMainWindow>

namespace qiv {

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
};

} // namespace qiv
