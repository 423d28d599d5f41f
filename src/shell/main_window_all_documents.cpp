// The main window's View All Documents command: every document of the loaded database in the results list.
#include "shell/main_window.h"

#include "controls/block_progress_bar.h"
#include "database/app_state.h"
#include "search/result_fill.h"
#include "search/result_items.h"
#include "search/search_steps.h"
#include "shell/all_documents.h"
#include "shell/message.h"
#include "shell/program_end.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QTextEdit>
#include <QTreeWidget>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

// Rows added between two turns of the event loop: small enough for the
// window to answer at once, large enough that the turns cost nothing.
constexpr int kRowsPerBatch = 500;

QString summaryLine(int rows)
{
    const QStringList &text = appState().InterfaceText;
    return QString::number(rows) + u' ' + text.value(294) + u". "_s + text.value(295) + u": "_s;
}

} // namespace

void frmMain::itmViewAll_Click()
{
    AppState &state = appState();
    const QString db = state.LoadedDatabasePath;
    if (db.isEmpty()) {
        Message::ShowMessage(
            u"Please load database. "_s, 4, 3, QString(), 0, 0, u"Database"_s, u"No Database Loaded"_s, 0, 1, -1, -1);
        return;
    }

    search::StopOwnSorting(ListView1);
    cmbSearch->setEditText(QString());
    ListView1->clear();
    search::forgetClickedRow(*this);
    state.ResultList.clear();
    state.SearchHitList.clear();
    alldocs::DocumentLister lister(db, state.InterfaceText.value(313));
    // The database the rows are read from: an edit of a row is refused once
    // it has changed since.
    state.ResultListIdentity = lister.identity();
    const qint64 barMax = std::min<qint64>(lister.firstFreeRecord(), std::numeric_limits<qint32>::max());
    pgDeep->setMax(qint32(barMax));
    pgDeep->show();

    QPointer<frmMain> self(this);
    search::ResultListWatch watch(ListView1->model());
    qsizetype rank = 0;
    while (!lister.atEnd()) {
        const QList<alldocs::DocumentRow> batch = lister.next(kRowsPerBatch);
        QList<QTreeWidgetItem *> items;
        items.reserve(batch.size());
        for (const alldocs::DocumentRow &row : batch) {
            // Rows as a search makes them, so that every re-sort starts again
            // from the document order.
            items.append(search::MakeRankedResultItem(
                { row.path, row.number, row.kind, row.source, row.category, row.dateValue, row.date }, rank++));
            const QString number = QString::number(row.number);
            state.ResultList += number + u'|';
            state.SearchHitList += row.path + u';' + number + u'|';
        }
        watch.adding([&] { ListView1->addTopLevelItems(items); });
        pgDeep->setValue(qint32(std::min(lister.nextRecord(), barMax)));

        // The window stays usable while the list fills.
        QCoreApplication::processEvents();
        if (!self || program::ending())
            return;
        if (watch.interrupted()) {
            pgDeep->hide();
            return;
        }
    }
    pgDeep->setValue(qint32(std::min(lister.nextRecord(), barMax)));
    lblDoc->setPlainText(summaryLine(ListView1->topLevelItemCount()));
    pgDeep->hide();
}

} // namespace qiv
