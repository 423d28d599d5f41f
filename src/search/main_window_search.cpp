// The main window's keyword search: from the search box to the rows, the suggestions and the results line.
#include "shell/main_window.h"

#include "controls/skin_button.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "database/boolean_search.h"
#include "database/member_files.h"
#include "database/member_identity.h"
#include "database/search_filter.h"
#include "database/word_family.h"
#include "database/word_lookup.h"
#include "platform/vb.h"
#include "search/frm_similar_keys.h"
#include "search/result_fill.h"
#include "search/result_items.h"
#include "search/search_query.h"
#include "search/search_steps.h"
#include "shell/hover_hint.h"
#include "search/suggestions.h"
#include "shell/dialog_wait.h"
#include "shell/message.h"
#include "shell/window_registry.h"
#include "summaries/frm_keyword.h"
#include "text_engine/word_similarity.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

using search::FamilyPlan;

// The first member file of the three a search reads that is missing, or "";
// an IoError when the folder cannot be listed: a member may well be there.
Result<QString> missingSearchFile(const QString &db)
{
    const QString base = db.chopped(qMin<qsizetype>(4, db.size()));
    const std::pair<dbfiles::Member, const char16_t *> members[]
        = { { dbfiles::Member::Dta, u".dta" }, { dbfiles::Member::Pth, u".pth" }, { dbfiles::Member::Wrd, u".wrd" } };
    dbfiles::settleWhenFree(db);
    const Result<dbfiles::FoundMembers> found = dbfiles::findMembers(db);
    if (!found && found.status().code() != Status::Code::NotFound)
        return found.status();
    for (const auto &[member, extension] : members) {
        if (!found || !found.value().has(member))
            return base + QString::fromUtf16(extension);
    }
    return QString();
}

// The family members the user ticks in the chooser; the answer mask, or
// nothing when the chooser went away without an answer (taken as Cancel).
QString chooseFamilyMembers(const FamilyPlan &plan, const QString &keyword)
{
    AppState &state = appState();
    state.SimilarKeysDone = false;
    state.SimilarKeysCancelled = false;
    windows::unload<frmSimilarKeys>();
    frmSimilarKeys *chooser = windows::load<frmSimilarKeys>();
    if (!chooser) {
        state.SimilarKeysCancelled = true;
        return {};
    }
    chooser->lblTitle->setText(state.InterfaceText.value(367).replace(u"%S%"_s, u"'"_s + keyword + u"'"_s));
    chooser->Label2->setText(state.InterfaceText.value(368));
    for (const QString &word : plan.words)
        chooser->addWord(word, search::TickedBeforehand(word, keyword));
    windows::raise(chooser);
    windows::waitUntil([&state] { return state.SimilarKeysDone; }, chooser);
    // Closed by its title bar, the chooser is forgotten only when the events
    // run again, perhaps after this search: it goes now, however it closed.
    windows::unload<frmSimilarKeys>();
    if (!state.SimilarKeysDone) {
        state.SimilarKeysCancelled = true;
        state.SimilarKeysDone = true;
        return {};
    }
    return state.SimilarKeysAnswer;
}

QList<WordHit> familyHits(const QString &db, const QString &keyword, const AppState &state, Status *failure, bool *cut)
{
    const FamilyPlan plan = search::PlanFamily(db, keyword, state.WordPrefixes, failure);
    const SearchFilter filter = searchFilterOf(state);
    switch (plan.step) {
    case FamilyPlan::Step::Nothing:
        return {};
    case FamilyPlan::Step::Direct:
        return documentsForWords(db, plan.members, { u"1"_s }, filter, state.MaxResults, failure, cut);
    case FamilyPlan::Step::Chooser:
        break;
    }
    const QStringList mask = chooseFamilyMembers(plan, keyword).split(u'|');
    // Every ticked word is listed: the results count does not apply here.
    return documentsForWords(db, plan.members, mask, filter, -1, failure);
}

} // namespace

void frmMain::cmdSearch_Click()
{
    AppState &state = appState();
    const QPointer<frmMain> alive(this);
    const QString boxText = cmbSearch->currentText();
    if (vb::Trim(boxText).isEmpty())
        return;
    // A search already under way (this one reached again while it lets
    // events run, a deep search or the simple-mode search) is left alone,
    // and so is everything it switched off and the query it reads; when
    // another one fills the results, the caption says which query waits.
    const auto refused = [&] {
        // A search whose list is filling gives way to this one.
        if (search::ResultFill *filling = search::ResultFill::running(ListView1)) {
            filling->stop();
            return true;
        }
        if (state.SearchEntered)
            return true;
        if (!state.SearchRunning)
            return false;
        if (!state.LoadedDatabasePath.isEmpty())
            setWindowTitle(search::searchCaption(state.LoadedDatabasePath, search::CleanSearchKeyword(boxText), true));
        return true;
    };
    if (refused())
        return;

    search::blankConnectionButtons(*this);
    for (QWidget *w :
        { static_cast<QWidget *>(lstKey), static_cast<QWidget *>(lstNames), static_cast<QWidget *>(TreeView2),
            static_cast<QWidget *>(cmdViewConnection), static_cast<QWidget *>(cmdCloseKeyword) })
        w->setEnabled(false);
    if (!search::letEventsRun(alive) || refused())
        return;
    state.SearchEntered = true;
    // The window went away while events ran: nothing of it is touched again.
    const auto abandon = [&state] {
        state.SearchRunning = false;
        state.SearchEntered = false;
    };

    if (state.LoadedDatabasePath.isEmpty()) {
        search::tellNoDatabase();
        state.SearchEntered = false;
        return;
    }
    const QString db = state.LoadedDatabasePath;
    // A chooser cancelled in an earlier search says nothing about this one.
    state.SimilarKeysCancelled = false;

    lblDoc->clear();
    lblDoc->setTextColor(Qt::black);
    search::disableForSearch(*this);
    search::forgetClickedRow(*this);
    search::blankConnectionButtons(*this);
    if (!search::letEventsRun(alive))
        return abandon();
    hoverHint::reset();
    windows::unload<frmKeyword>();
    state.ConnectionChain.clear();
    cmdNextCon->setEnabled(false);
    cmdBackCon->setEnabled(false);

    state.SearchKeyword = search::CleanSearchKeyword(boxText);
    const QString keyword = state.SearchKeyword;
    setWindowTitle(search::searchCaption(db, keyword, true));
    state.SearchRunning = true;

    search::SetResultRows(ListView1, {});
    search::forgetClickedRow(*this);
    {
        // The history entry must not switch the search button back on.
        const QSignalBlocker quiet(cmbSearch);
        // The new entry is the current one, so that the Enter which started
        // this search does not pick an older equal entry and search again.
        cmbSearch->addItem(boxText);
        cmbSearch->setCurrentIndex(cmbSearch->count() - 1);
        cmbSearch->setEditText(boxText);
    }

    bool unreadable = false;
    // Whether the results count left documents out of the list.
    bool cut = false;
    // A search that ends in a box is over while the box says why.
    const auto notRetrieving = [&] { setWindowTitle(search::searchCaption(db, keyword, false)); };
    if (const Result<QString> missing = missingSearchFile(db); !missing) {
        unreadable = true;
        notRetrieving();
        Message::ShowDatabaseError(missing.status());
        if (!alive)
            return abandon();
    } else if (!missing.value().isEmpty()) {
        notRetrieving();
        Message::ShowMessage(u"File: "_s + missing.value() + u" Not Found"_s, 4, 3, QString(), 0, 0,
            u"Database Error"_s, u"Database Error"_s);
        if (!alive)
            return abandon();
    } else {
        lblDoc->setPlainText(state.InterfaceText.value(212) + u","_s + u" Retrieving Information..."_s);
        if (!search::letEventsRun(alive))
            return abandon();

        // Taken before the hits are read: the rows are read, and edited,
        // only while the database is still this one. One that cannot be
        // taken is said as the lookup's failure would be.
        const Result<DatabaseIdentity> listing = DatabaseIdentity::of(db);
        const DatabaseIdentity listed = listing.valueOr({});
        QList<WordHit> hits;
        Status failure = listing.status();
        if (failure)
            switch (search::ChooseBranch(keyword, state.UseMorphology)) {
        case search::SearchBranch::WordFamily:
            hits = familyHits(db, keyword, state, &failure, &cut);
            if (!alive) // closed while the chooser waited
                return abandon();
            txtFirstWord->setEditText(boxText);
            break;
        case search::SearchBranch::SeveralWords: {
            const QStringList concepts = search::ConceptWords(keyword);
            txtFirstWord->setEditText(concepts[0]);
            txtSecondWord->setEditText(concepts[1]);
            hits = booleanSearchHits(db, keyword, searchFilterOf(state), state.MaxResults, &failure, &cut);
            break;
        }
        case search::SearchBranch::SingleWord:
            hits = lookupWordHits(db, keyword, searchFilterOf(state), state.MaxResults, &failure, &cut);
            break;
        }
        state.SearchHitList = hitListText(hits);
        state.ResultList = search::ResultListText(hits);
        state.ResultListIdentity = listed;
        // The rows come in the sort box's order from the first, so that a
        // long list is not filled twice.
        const int sortIndex = cmbSort->currentIndex();
        const search::ResultOrder order
            = sortIndex > 0 && hits.size() > 1 ? search::ResultOrder(sortIndex + 1) : search::ResultOrder::Relevance;
        search::ResultRowReader reader(db, listed, state.InterfaceText.value(313));
        search::SetResultRows(ListView1, {});
        search::ResultFill fill(ListView1, reader, hits, order);
        if (!fill.run(this))
            return abandon();
        if (failure && !fill.status()) {
            // Rows that could not all be read are no answer either.
            failure = fill.status();
            search::SetResultRows(ListView1, {});
            state.SearchHitList.clear();
            state.ResultList.clear();
        }
        if (!failure) {
            // A database that cannot be read is said, never shown as no hits
            // nor as a part of them, nor as the first of more: the line and
            // the caption say no more than that the search is over.
            unreadable = true;
            cut = false;
            lblDoc->clear();
            notRetrieving();
            Message::ShowDatabaseError(failure);
            if (!alive)
                return abandon();
        } else {
            if (!fill.whole()) {
                abandon();
                // Another search was asked for: it replaces this one.
                if (fill.stopped())
                    return cmdSearch_Click();
                // Another command emptied or refilled the list and has the
                // window as it left it; with the database still loaded the
                // commands are on again.
                if (state.LoadedDatabasePath == db) {
                    search::enableAfterSearch(*this);
                    setWindowTitle(search::searchCaption(db, keyword, false));
                }
                return;
            }
            if (order != search::ResultOrder::Relevance) {
                state.ResultList = search::ResultListText(fill.listedRows());
                cmbSearch->setFocus();
            }

            state.SearchRunning = false;
            search::enableAfterSearch(*this);
            state.SearchEntered = false;
            // A sort asked for while the list filled; its message box lets events run.
            if (cmbSort->currentIndex() != sortIndex)
                cmbSort_Click();
            if (!alive)
                return abandon();

            QStringList keywords;
            keywords.reserve(lstKey->count());
            for (int i = 0; i < lstKey->count(); ++i)
                keywords.append(lstKey->item(i)->text());
            const QStringList captions = search::SuggestionCaptions(mainMdl::FindSimilarWords(boxText, keywords));
            for (int k = 1; k <= 5; ++k) {
                itmSug[k]->setText(captions[k - 1]);
                itmSug[k]->setVisible(!captions[k - 1].isEmpty());
            }
            search::writeResultsLine(*this);
        }
    }

    state.SearchRunning = false;
    search::enableAfterSearch(*this);
    state.SearchEntered = false;
    if (ListView1->topLevelItemCount() > 0) {
        // A row the user chose while the list filled stays chosen.
        if (!search::SelectedResult(ListView1))
            search::SelectResult(ListView1, 0);
    } else if (!state.SimilarKeysCancelled && !unreadable)
        cmdDeep_Click();
    if (alive)
        setWindowTitle(
            search::searchCaption(db, keyword, false) + search::cutCaption(cut, ListView1->topLevelItemCount()));
}

} // namespace qiv
