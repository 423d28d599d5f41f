// The main window's menu bar: every menu and item declared once, with its layout caption, state and handler.
#include "shell/main_window.h"

#include <QMenuBar>

#include <span>
#include <vector>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

// Bits combined with | in the table and read only by applyFlags. Hidden clears visibility and
// Disabled clears the enabled state. Checkable makes an item checkable but unmarked, and Checked
// makes it both checkable and marked, so Checked alone is enough.
enum Flag : unsigned {
    None = 0,
    Hidden = 1,
    Disabled = 2,
    Checked = 4,
    Checkable = 8,
};

// Menu opens a menu on the menu bar, SubMenu opens one inside the innermost open menu, and End
// closes the innermost open menu. Item and Separator rows land in the innermost open menu, so each
// must come while some menu is open, and every Menu or SubMenu needs exactly one End.
enum class Kind { Menu, SubMenu, End, Item, Separator };

// One row of the table. The member pointers name the frmMain field that createMenus stores the
// built menu or action in. Only Menu and SubMenu rows use menu, and only Item rows use action,
// handler and shortcut. End and Separator rows leave name and caption null.
struct MenuRow {
    Kind kind;
    const char16_t *name = nullptr;
    const char16_t *caption = nullptr;
    unsigned flags = None;
    QMenu *frmMain::*menu = nullptr;
    QAction *frmMain::*action = nullptr;
    void (frmMain::*handler)() = nullptr;
    const char *shortcut = nullptr;
};

// The trailing fields keep their defaults, so a menu row carries no action, handler or shortcut.
constexpr MenuRow menu(const char16_t *name, const char16_t *caption, QMenu *frmMain::*member, unsigned flags = None)
{
    return { Kind::Menu, name, caption, flags, member };
}

constexpr MenuRow subMenu(const char16_t *name, const char16_t *caption, QMenu *frmMain::*member, unsigned flags = None)
{
    return { Kind::SubMenu, name, caption, flags, member };
}

constexpr MenuRow end()
{
    return { Kind::End };
}

constexpr MenuRow separator()
{
    return { Kind::Separator };
}

// A null handler leaves the action with no command connected by createMenus, as for the hidden
// itmOpenS. The shortcut is Latin-1 text parsed by QKeySequence, such as "Ctrl+T".
constexpr MenuRow item(const char16_t *name, const char16_t *caption, QAction *frmMain::*member,
    void (frmMain::*handler)(), unsigned flags = None, const char *shortcut = nullptr)
{
    return { Kind::Item, name, caption, flags, nullptr, member, handler, shortcut };
}

// The menu bar in its layout order. Items whose command belongs to another
// window's handler (the suggestions) are wired where they are made.
const std::vector<MenuRow> &menuTable()
{
    using M = frmMain;
    // Built once, on the first call, and then returned by reference. Nesting is read from order
    // alone. mnuPopup opens and takes four items, then mnuSuggestions opens inside it. The two End
    // rows that follow close mnuSuggestions first and mnuPopup second, which leaves the
    // suggestions submenu empty for createMenus to fill.
    static const std::vector<MenuRow> rows {
        menu(u"mnuFile", u"&File", &M::mnuFile),
        item(u"itmVisitUs", u"Visit the Qiv Web Site", &M::itmVisitUs, &M::itmVisitUs_Click),
        item(u"itmOpenS", u"asd", &M::itmOpenS, nullptr, Hidden),
        item(u"itmSaveS", u"asd2", &M::itmSaveS, nullptr, Hidden),
        subMenu(u"itmExport", u"Export", &M::itmExport, Hidden),
        item(u"itmExportTxt", u"asd3", &M::itmExportTxt, nullptr),
        item(u"itmExportRTF", u"asd3", &M::itmExportRTF, nullptr),
        end(),
        separator(),
        item(u"itmExit", u"Exit", &M::itmExit, &M::itmExit_Click),
        end(),

        menu(u"itmData", u"&Database", &M::itmData),
        subMenu(u"itmNew2", u"New Database", &M::itmNew2),
        item(u"itmNew", u"Directory...", &M::itmNew, &M::itmNew_Click),
        item(u"itmComp", u"Computer...", &M::itmComp, &M::itmComp_Click, None, "Ctrl+C"),
        end(),
        item(u"itmOpen", u"Open Database", &M::itmOpen, &M::itmOpen_Click),
        item(u"itmClose", u"Close Database", &M::itmClose, &M::itmClose_Click, Disabled),
        separator(),
        item(u"itmRecover", u"&Recover Database From Backup", &M::itmRecover, &M::itmRecover_Click),
        item(u"itmDataInfo", u"Database Info", &M::itmDataInfo, &M::itmDataInfo_Click, Disabled),
        separator(),
        item(u"itmcCategory", u"Change &Search Filters", &M::itmcCategory, &M::itmcCategory_Click, Disabled),
        end(),

        menu(u"mnuDoc", u"Do&cuments", &M::mnuDoc),
        item(u"itmRes", u"Results To Show", &M::itmRes, &M::itmRes_Click),
        separator(),
        item(u"itmViewAll", u"View All Documents", &M::itmViewAll, &M::itmViewAll_Click, Disabled),
        item(u"itmSubmit", u"Submit Document", &M::itmSubmit, &M::itmSubmit_Click, Disabled),
        separator(),
        item(u"itmCatInDoc", u"Categories In Document", &M::itmCatInDoc, &M::itmCatInDoc_Click, Checkable | Checked),
        item(u"itmGetList", u"Get Keyword List", &M::itmGetList, &M::itmGetList_Click, Hidden | Disabled),
        item(u"itmDocuments", u"Edit Paths", &M::itmDocuments, &M::itmDocuments_Click, Hidden),
        end(),

        menu(u"mnuKeywords", u"&Keywords", &M::mnuKeywords, Hidden),
        item(u"itmSubmitKeyword", u"itmSubmitKeyword", &M::itmSubmitKeyword, nullptr, Hidden),
        item(u"itmEditKeywords", u"Edit Keywords", &M::itmEditKeywords, &M::itmEditKeywords_Click),
        end(),

        menu(u"mnuTools", u"&Tools", &M::mnuTools),
        item(u"itmResearch", u"Create a research", &M::itmResearch, &M::itmResearch_Click),
        item(u"itmSearchEngine", u"Create your own Search Engine", &M::itmSearchEngine, nullptr, Hidden),
        item(u"itmExplore", u"Explore Site", &M::itmExplore, nullptr, Hidden),
        separator(),
        item(u"itmVoice", u"Start Voice Recognition", &M::itmVoice, nullptr, Hidden | Disabled),
        item(u"itmHierarchical", u"Hierarchical Interrelations", &M::itmHierarchical, &M::itmHierarchical_Click),
        item(u"itmTree", u"Tree Connection", &M::itmTree, &M::itmTree_Click, Hidden | Disabled),
        item(u"itmTopicTree", u"Create Topic Tree", &M::itmTopicTree, &M::itmTopicTree_Click, Disabled),
        item(u"itmReport", u"Make A Research Report", &M::itmReport, &M::itmReport_Click),
        separator(),
        item(u"itmTranslation", u"Translation", &M::itmTranslation, &M::itmTranslation_Click, None, "Ctrl+T"),
        separator(),
        item(u"itmDocCon", u"Documents Connections", &M::itmDocCon, &M::itmDocCon_Click, Hidden | Disabled),
        item(u"itmMassive", u"Massive Connections", &M::itmMassive, &M::itmMassive_Click, Hidden | Disabled),
        item(u"itmQuery", u"Advance Query", &M::itmQuery, &M::itmQuery_Click, Hidden),
        item(u"itmSummary", u"Blank Summary", &M::itmSummary, &M::itmSummary_Click),
        item(u"itmPre", u"Preference", &M::itmPre, &M::itmPre_Click),
        end(),

        menu(u"mnuPopup", u"List", &M::mnuPopup, Hidden),
        item(u"itmOpenF", u"Open", &M::itmOpenF, &M::itmOpenF_Click, Hidden),
        item(u"itmSumm", u"Summarize", &M::itmSumm, &M::itmSumm_Click, Hidden),
        item(u"itmChain", u"Chain Summary", &M::itmChain, &M::itmChain_Click, Hidden),
        item(u"itmInfo", u"Info", &M::itmInfo, &M::itmInfo_Click, Hidden),
        subMenu(u"mnuSuggestions", u"Suggestions", &M::mnuSuggestions),
        end(),
        end(),

        menu(u"mnuSchemes", u"Color &Schemes", &M::mnuSchemes),
        item(u"itmScheme1", u"Color Scheme 1", &M::itmScheme1, &M::itmScheme1_Click, Checkable),
        item(u"itmScheme2", u"Color Scheme 2", &M::itmScheme2, &M::itmScheme2_Click, Checkable),
        item(u"itmScheme3", u"Color Scheme 3", &M::itmScheme3, &M::itmScheme3_Click, Checkable),
        item(u"itmScheme4", u"Color Scheme 4", &M::itmScheme4, &M::itmScheme4_Click, Checkable),
        item(u"itmScheme5", u"Color Scheme 5", &M::itmScheme5, &M::itmScheme5_Click, Checkable),
        item(u"itmScheme6", u"Color Scheme 6", &M::itmScheme6, &M::itmScheme6_Click, Checkable),
        item(u"itmScheme7", u"Color Scheme 7", &M::itmScheme7, &M::itmScheme7_Click, Checkable),
        item(u"itmScheme8", u"Color Scheme 8", &M::itmScheme8, &M::itmScheme8_Click, Checkable),
        item(u"itmScheme9", u"Color Scheme 9", &M::itmScheme9, &M::itmScheme9_Click, Checkable | Hidden),
        item(u"itmDisable", u"Disable Color Schemes", &M::itmDisable, &M::itmDisable_Click, Checkable),
        end(),

        menu(u"mnuLanguage", u"&Language", &M::mnuLanguage, Hidden),
        item(u"itmEnglish", u"English", &M::itmEnglish, &M::itmEnglish_Click, Checkable | Checked),
        item(u"itmHebrew", u"עברית", &M::itmHebrew, &M::itmHebrew_Click, Checkable | Hidden),
        item(u"itmFrench", u"French", &M::itmFrench, &M::itmFrench_Click, Checkable),
        item(u"itmDutch", u"Spanish", &M::itmDutch, &M::itmDutch_Click, Checkable),
        item(u"itmItalian", u"Italian", &M::itmItalian, &M::itmItalian_Click, Checkable),
        end(),

        menu(u"mnucat", u"Cat", &M::mnucat, Hidden),
        item(u"itmSearchCat", u"Retrieve Documents", &M::itmSearchCat, &M::itmSearchCat_Click),
        end(),

        menu(u"mnuArticle", u"Article", &M::mnuArticle, Hidden),
        item(u"itmSummArticle", u"Summarize Topic", &M::itmSummArticle, &M::itmSummArticle_Click),
        end(),

        menu(u"mnuHelp", u"Help", &M::mnuHelp),
        subMenu(u"itmHelpFile", u"&Help", &M::itmHelpFile),
        item(u"itmHelpEnglish", u"&English", &M::itmHelpEnglish, &M::itmHelpEnglish_Click),
        item(u"itmHelpHebrew", u"&Hebrew", &M::itmHelpHebrew, &M::itmHelpHebrew_Click),
        end(),
        item(u"mnuAbout", u"&About Qiv", &M::mnuAbout, &M::mnuAbout_Click),
        end(),

        menu(u"mnuitemPop", u"Result", &M::mnuitemPop),
        item(u"itmpopOpen", u"Open", &M::itmpopOpen, &M::itmpopOpen_Click),
        item(u"itmpopSumm", u"Summarize", &M::itmpopSumm, &M::itmpopSumm_Click),
        item(u"itmpopCitate", u"Citation", &M::itmpopCitate, &M::itmpopCitate_Click),
        item(u"itmpopInfo", u"Info", &M::itmpopInfo, &M::itmpopInfo_Click),
        item(u"itmpopDefault", u"Open With Its Program", &M::itmpopDefault, &M::itmpopDefault_Click),
        item(u"itmpopExternalInfo", u"Properties", &M::itmpopExternalInfo, nullptr),
        end(),
    };
    return rows;
}

// Visibility, enabled state and mark are set every time, so a row with None ends visible, enabled
// and unmarked. Checkability is only ever switched on here. QAction ignores setChecked on an
// action that is not checkable, so the mark takes only where Checkable or Checked made the action
// checkable. itmEnglish (Checkable | Checked) ends checkable and marked; itmScheme9 (Checkable |
// Hidden) ends checkable, unmarked and hidden.
void applyFlags(QAction *action, unsigned flags)
{
    action->setVisible(!(flags & Hidden));
    action->setEnabled(!(flags & Disabled));
    if (flags & (Checkable | Checked))
        action->setCheckable(true);
    action->setChecked(flags & Checked);
}

} // namespace

// Walks the table keeping open as a stack of the menus not yet closed: a Menu or SubMenu row
// pushes, an End row pops, and other rows use the top. For the File menu, mnuFile is pushed and
// takes itmVisitUs and two hidden items. itmExport is pushed and takes the two export items, then
// End returns to mnuFile for the separator and itmExit, and the last End empties the stack.
void frmMain::createMenus()
{
    std::vector<QMenu *> open;
    for (const MenuRow &row : menuTable()) {
        const QString name = row.name ? QString::fromUtf16(row.name) : QString();
        const QString caption = row.caption ? QString::fromUtf16(row.caption) : QString();
        switch (row.kind) {
        case Kind::Menu:
        case Kind::SubMenu: {
            // A Menu row goes on the bar whatever is open; a SubMenu row needs an open parent.
            QMenu *m = row.kind == Kind::Menu ? menuBar()->addMenu(caption) : open.back()->addMenu(caption);
            m->setObjectName(name);
            // The flags go to the menu's own action, so Hidden hides its title in the bar or
            // parent menu, as for mnuKeywords, while the menu itself is still built and stored.
            m->menuAction()->setObjectName(name);
            applyFlags(m->menuAction(), row.flags);
            // Fills the frmMain field the row names, so later code reaches the menu through that
            // field.
            this->*row.menu = m;
            open.push_back(m);
            break;
        }
        case Kind::End:
            open.pop_back();
            break;
        case Kind::Separator:
            open.back()->addSeparator();
            break;
        case Kind::Item: {
            QAction *a = open.back()->addAction(caption);
            a->setObjectName(name);
            applyFlags(a, row.flags);
            if (row.shortcut)
                a->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
            // A checkable item flips its own mark before its command runs; the
            // commands set the marks themselves, so the flip is undone first.
            if (a->isCheckable())
                connect(a, &QAction::triggered, a, [a] { a->setChecked(!a->isChecked()); });
            // Connected after the un-flip, and Qt calls a signal's connections in the order they
            // were made, so the command runs with the mark as it was before the click.
            if (row.handler)
                connect(a, &QAction::triggered, this, row.handler);
            this->*row.action = a;
            break;
        }
        }
    }
    // The five suggestions, filled by the search.
    for (int i = 1; i <= 5; ++i) {
        // The five share one object name, so they are told apart by their Index property and by
        // their slot in itmSug, both numbered 1 to 5. Each starts hidden with no text. The lambda
        // captures i by value, so each action passes its own number to itmSug_Click.
        QAction *a = mnuSuggestions->addAction(QString());
        a->setObjectName(u"itmSug"_s);
        a->setProperty("Index", i);
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, i] { itmSug_Click(i); });
        itmSug[i] = a;
    }
}

// Index n - 1 holds scheme n, for example index 0 holds itmScheme1. The entries are the fields
// filled by createMenus, so they are meaningful only after it has run.
std::array<QAction *, 9> frmMain::schemeItems() const
{
    return { itmScheme1, itmScheme2, itmScheme3, itmScheme4, itmScheme5, itmScheme6, itmScheme7, itmScheme8,
        itmScheme9 };
}

} // namespace qiv
