// The folder chooser: a tree of the desktop, the documents folder and the volumes, and the chosen folder's path.
#pragma once

#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

namespace qiv {

class StyleButton;

// Loaded once (the start-up loads it ahead) and hidden between uses, so the
// tree keeps the folders the user opened. mdlChooseFolder::ChooseFolder
// shows it and reads the answer.
class frmChoose : public QWidget {
    Q_OBJECT
public:
    explicit frmChoose(QWidget *parent = nullptr);

    QTreeWidget *tvFolders = nullptr;
    StyleButton *cmdOK = nullptr;
    StyleButton *cmdCancel = nullptr;
    StyleButton *cmdMakeDir = nullptr;

    void Form_Load();
    void Form_Activate();
    void tvFolders_Expand(QTreeWidgetItem *node);
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdMakeDir_Click();

    // The folder the node stands for, ending with "/"; "" for a node that
    // names no folder ("My Computer").
    static QString nodePath(const QTreeWidgetItem *node);
    // The node of that key below parent (the top level when null), or null.
    QTreeWidgetItem *child(QTreeWidgetItem *parent, const QString &key) const;
    // The node's picture key: "desktop", "mycomputer", "closedfolder", ...
    static QString imageKey(const QTreeWidgetItem *node);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTreeWidgetItem *addNode(
        QTreeWidgetItem *parent, const QString &key, const QString &text, const QString &image, const QString &folder);
    void addSubFolders(QTreeWidgetItem *node, const QString &folder);

    bool m_loading = false;
};

} // namespace qiv
