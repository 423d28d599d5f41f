// The application-wide state and its fixed tables.
#include "database/app_state.h"

#include "platform/vb.h"

namespace qiv {

// Built on the first call and shared by every later one; the language runs that first construction
// once, even if threads race.
AppState &appState()
{
    static AppState state;
    return state;
}

namespace mainMdl {

QStringList PrefixTable()
{
    // Split on the first call and kept, so each call returns the same list; the separator's blanks
    // keep spaces out of the entries.
    static const QStringList table = vb::Split(
        u"dis | un | a | ac | ad | af | ag | al | an | ap | as | at | anti | ante | ab | abs | auto | bi | "
        u"cat | cata | cath | circum | co | cog | col | com | de | di | dif | dis | e | ex | en | em | epi | "
        u"extra | il | im | in | ir | inter | intro | mal | mis | mono | multi | non | ob | oc | of | op | "
        u"over | para | per | post | pre | pro | re | retro | se | semi | sub | suc | suf | sup | sur | "
        u"super | syn | sym | trans | tri | un | uni",
        u" | ");
    return table;
}

QString MonthNameText()
{
    return QStringLiteral("August September October November December January February March April May June July ");
}

void InitFixedTables(AppState &state)
{
    state.WordPrefixes = PrefixTable();
    state.MonthNames = MonthNameText();
    state.FilePatterns = QStringLiteral("*.txt");
    // Both filters start at -1 here, not at the struct's default of 0, and the connection page
    // spans 0 to 9.
    state.CategoryFilter = -1;
    state.SourceFilter = -1;
    state.ConnectionPageStart = 0;
    state.ConnectionPageEnd = 9;
}

} // namespace mainMdl
} // namespace qiv
