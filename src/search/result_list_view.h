// The results list: a tree of rows that says when the keyboard moved the selection to another row.
#pragma once

#include <QTreeWidget>

#include <functional>

namespace qiv::search {

// A row reached with the arrow, page, Home or End keys is handled as a
// clicked one; rows the program selects itself are not.
// Its first column, the document's path, is drawn so that rows of one
// folder differ: the folders elided, never the file name.
class ResultListView : public QTreeWidget {
public:
    explicit ResultListView(QWidget *parent = nullptr);

    // Called after a key press has made another row the current one.
    std::function<void()> rowKeyed;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace qiv::search
