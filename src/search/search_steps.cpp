// The command sets of the search and the deep search and the results line.
#include "search/search_steps.h"

#include "controls/skin_button.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "search/suggestions.h"
#include "shell/main_window.h"
#include "shell/message.h"
#include "text_engine/string_helpers.h"

#include <QAction>
#include <QCoreApplication>
#include <QListWidget>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace qiv::search {

void disableForSearch(frmMain &w)
{
    // Switches off thirteen buttons and four menu items. cmdViewConnection and cmdCloseKeyword are
    // not among them, yet enableAfterSearch switches them on.
    for (StyleButton *b : { w.cmdSearch, w.cmdDeep, w.cmdSumm, w.cmdCitation, w.cmdNew, w.cmdResultsDatabase, w.cmdOpen,
             w.cmdChain, w.cmdSubmit, w.cmdWork, w.cmdPre, w.cmdInfo, w.cmdOpenDat })
        b->setEnabled(false);
    for (QAction *item : { w.itmHierarchical, w.itmTree, w.itmResearch, w.itmTopicTree })
        item->setEnabled(false);
}

void enableAfterSearch(frmMain &w)
{
    for (StyleButton *b : { w.cmdSearch, w.cmdDeep, w.cmdSumm, w.cmdCitation, w.cmdNew, w.cmdOpen, w.cmdChain,
             w.cmdSubmit, w.cmdWork, w.cmdPre, w.cmdInfo, w.cmdOpenDat, w.cmdViewConnection, w.cmdCloseKeyword })
        b->setEnabled(true);
    for (QAction *item : { w.itmTopicTree, w.itmResearch, w.itmTree, w.itmHierarchical })
        item->setEnabled(true);
    for (QWidget *list :
        { static_cast<QWidget *>(w.lstKey), static_cast<QWidget *>(w.lstNames), static_cast<QWidget *>(w.TreeView2) })
        list->setEnabled(true);
    w.cmdAddKeyword->setEnabled(true);
    // cmdResultsDatabase is kept out of the loop. It is switched on only when ListView1 has at
    // least one top-level row, so a search with no results leaves it off.
    w.cmdResultsDatabase->setEnabled(w.ListView1->topLevelItemCount() > 0);
}

namespace {

// deepSet builds one list that serves both switching off and switching on, so the two always cover
// the same commands.
struct DeepSet {
    QList<StyleButton *> buttons;
    QList<QAction *> items;
};

DeepSet deepSet(frmMain &w)
{
    return { { w.cmdOpen, w.cmdSearch, w.cmdChain, w.cmdSubmit, w.cmdResultsDatabase, w.cmdInfo, w.cmdDeep,
                 w.cmdCitation, w.cmdSumm, w.cmdViewConnection, w.cmdWork },
        { w.itmcCategory, w.itmMassive, w.itmTopicTree, w.itmTree, w.itmResearch, w.itmHierarchical, w.itmSubmit,
            w.itmGetList, w.itmSubmitKeyword, w.itmViewAll, w.itmChain, w.itmQuery, w.itmClose, w.itmDataInfo } };
}

} // namespace

void disableForDeepSearch(frmMain &w)
{
    const DeepSet set = deepSet(w);
    for (StyleButton *b : set.buttons)
        b->setEnabled(false);
    for (QAction *item : set.items)
        item->setEnabled(false);
}

void enableAfterDeepSearch(frmMain &w)
{
    const DeepSet set = deepSet(w);
    for (StyleButton *b : set.buttons)
        b->setEnabled(true);
    for (QAction *item : set.items)
        item->setEnabled(true);
    // lstKey is not in the deep set but is switched on here after the scan.
    w.lstKey->setEnabled(true);
    w.cmdResultsDatabase->setEnabled(w.ListView1->topLevelItemCount() > 0);
}

void blankRelatedWords(frmMain &w)
{
    for (StyleButton *b : w.cmdSeeAlso) {
        b->setCaption(QString());
        b->setEnabled(false);
    }
}

void forgetClickedRow(frmMain &w)
{
    // Related words are blanked, the preview is cleared and the summary item is switched off.
    // LastClickedItem is reset to 0, so the next click counts as a first click.
    blankRelatedWords(w);
    w.TVArticle->clear();
    w.itmSummArticle->setEnabled(false);
    appState().LastClickedItem = 0;
}

void blankConnectionButtons(frmMain &w)
{
    for (StyleButton *b : w.cmdCommonWord) {
        b->setEnabled(false);
        b->setCaption(QString());
    }
}

void forgetSuggestions(frmMain &w)
{
    // The suggestion entries are used at indexes 1 to 5. Index 0 is never touched.
    for (int k = 1; k <= 5; ++k) {
        w.itmSug[k]->setText(QString());
        w.itmSug[k]->setVisible(false);
    }
}

QString searchCaption(const QString &db, const QString &keyword, bool retrieving)
{
    QString caption = u"Qiv V3 - ["_s + mdlStrings::GetFileName(db) + u"] - [Search: \""_s + keyword + u"\"]"_s;
    if (retrieving)
        caption += u" - Retrieving..."_s;
    return caption;
}

QString cutCaption(bool cut, qint64 listed)
{
    // cut with 50 rows listed gives " - [First 50 Results Only]".
    return cut ? u" - [First %1 Results Only]"_s.arg(listed) : QString();
}

void tellNoDatabase()
{
    Message::ShowMessage(u"Please load database. "_s, 4, 3, QString(), 0, 0, u"Database"_s, u"No Database Loaded"_s);
}

void tellUnreadDocuments(const QStringList &unread)
{
    // An empty list shows no message. Otherwise each unread entry goes on its own line, separated
    // by CR LF.
    if (unread.isEmpty())
        return;
    Message::ShowMessage(
        u"These documents could not be read, so the deep search did not search them:\r\n"_s + unread.join(u"\r\n"_s), 4,
        2, QString(), 0, 0, u"Search"_s, u"Documents Not Searched"_s);
}

void writeResultsLine(frmMain &w)
{
    QStringList captions;
    // All five captions are passed, including ones emptied and hidden by forgetSuggestions.
    // SuggestionLine gets them along with the current row count of ListView1.
    for (int i = 1; i <= 5; ++i)
        captions.append(w.itmSug[i]->text());
    w.lblDoc->clear();
    w.lblDoc->setTextColor(Qt::black);
    w.lblDoc->setPlainText(SuggestionLine(w.ListView1->topLevelItemCount(), appState().InterfaceText, captions));
}

bool resultsLineShown(const frmMain &w)
{
    // The check looks for the marker of the current interface text. A line written under another
    // interface text may not contain it.
    return w.lblDoc->toPlainText().contains(SuggestionMarker(appState().InterfaceText));
}

} // namespace qiv::search
