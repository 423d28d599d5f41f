// The whole-drive window: a database of every matching document on the mounted volumes.
#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace qiv {

class BlockProgressBar;
class StyleButton;

// The main window's commands are off from the window's load to its unload.
// One build per opening: Create stays off after a build until the window
// is opened again. While a build runs, Stop, Close and the close box ask
// it to stop; the window goes once it has unwound.
class frmComputer : public QWidget {
    Q_OBJECT
public:
    explicit frmComputer(QWidget *parent = nullptr);
    ~frmComputer() override;

    QLabel *Label1 = nullptr;
    QLineEdit *txtDName = nullptr;
    QListWidget *lstDrives = nullptr;
    QLabel *Label2 = nullptr;
    QGroupBox *Frame1 = nullptr;
    BlockProgressBar *ProgressBar1 = nullptr;
    QLabel *lblProgress = nullptr;
    QLabel *lblAna = nullptr;
    QLabel *lblDocs = nullptr;
    StyleButton *cmdPatterns = nullptr;
    StyleButton *cmdCreate = nullptr;
    StyleButton *cmdStop = nullptr;
    StyleButton *cmdClose = nullptr;

    void Form_Load();
    void cmdCreate_Click();
    void cmdStop_Click();
    void cmdPatterns_Click();
    void cmdClose_Click();

    // The volumes' mount points, in list order.
    QStringList drives() const;
    bool isBuilding() const { return m_building; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Unload();

    bool m_building = false;
    bool m_closeAsked = false;
    bool m_unloaded = false;
};

} // namespace qiv
