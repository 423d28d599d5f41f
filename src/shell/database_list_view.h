// The database chooser's list: one set of rows shown as a report with columns, a list, or small or large icons.
#pragma once

#include <QStackedWidget>

class QListView;
class QStandardItem;
class QStandardItemModel;
class QTreeView;

namespace qiv {

// Rows are kept in one model (column 0 the name, then "Date Created" and
// "Documents"); the views share one selection, so switching the view keeps
// the row the user picked.
class DatabaseListView : public QStackedWidget {
    Q_OBJECT
public:
    enum class View { Report, List, SmallIcons, Icons };

    explicit DatabaseListView(QWidget *parent = nullptr);

    QStandardItemModel *model() const { return m_model; }
    // Removes the rows; the column headings stay.
    void clearRows();
    // Appends a row and returns its first item.
    QStandardItem *addRow(const QString &text, const QIcon &icon, const QStringList &columns = {});
    int rowCount() const;
    QStandardItem *row(int index) const;

    // The selected row, -1 when none is.
    int selectedRow() const;
    void selectRow(int index);

    View view() const { return m_view; }
    void setView(View view);
    QTreeView *reportView() const { return m_report; }
    QListView *iconView() const { return m_icons; }

Q_SIGNALS:
    void doubleClicked();
    // A key typed in the list, as the character code it types (13 for Enter).
    void keyPressed(int keyAscii);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStandardItemModel *m_model = nullptr;
    QTreeView *m_report = nullptr;
    QListView *m_icons = nullptr;
    View m_view = View::SmallIcons;
};

} // namespace qiv
