// Cleaning a keyword chain and cutting it into pages of ten words.
#include "connections/connection_pages.h"

#include "platform/vb.h"
#include "text_engine/block_list.h"
#include "text_engine/string_helpers.h"

#include <QStringList>

namespace qiv::connections {
namespace {

// Entries first to last (those that exist) on the buttons from 0.
ConnectionPage pageOf(const QStringList &words, qsizetype first, qsizetype last)
{
    ConnectionPage page;
    for (int button = 0; button < kWordButtons; ++button) {
        const qsizetype i = first + button;
        // Buttons past last, or past the end of the list, keep an empty caption and so stay
        // disabled.
        if (i >= 0 && i <= last && i < words.size())
            page.captions[size_t(button)] = mdlStrings::ProperCase(words[i]);
    }
    return page;
}

} // namespace

QString CleanConnectionChain(const QString &shared, const QString &first, const QString &second)
{
    const QString middle = mdlStrings::CollapseWhitespace(shared);
    const QString comma = QStringLiteral(",");
    // Trace with shared "cat,dog,bird,", first "cat", second "bird": ",cat,dog,bird," becomes
    // ",dog,bird,", then ",,dog,bird," after the prepend, then ",,dog," and "dog," after the
    // remove. The prepended comma lets remove(0,2) take off both leading commas.
    QString chain = comma + vb::LCase(middle);
    chain.replace(comma + vb::LCase(first) + comma, comma);
    chain.prepend(comma);
    chain.replace(comma + vb::LCase(second) + comma, comma);
    chain.remove(0, 2);
    // One replace pass turns ",,," into ",,", so the loop runs until no doubled comma remains.
    while (chain.contains(QStringLiteral(",,")))
        chain.replace(QStringLiteral(",,"), QStringLiteral(","));
    return vb::Trim(chain);
}

ConnectionPage FirstConnectionPage(const QString &shared, const QString &first, const QString &second, AppState &state)
{
    // Bounds are reset and the chain cleared even for an empty run, so Next and Back afterwards
    // work on an empty chain.
    state.ConnectionPageStart = 0;
    state.ConnectionPageEnd = kWordButtons - 1;
    state.ConnectionChain.clear();
    if (shared.isEmpty())
        return {};
    state.ConnectionChain = CleanConnectionChain(shared, first, second);
    QStringList words = vb::Split(state.ConnectionChain, u",");
    // upper is counted before blocked words are removed, so Next is offered by the whole chain.
    // For example, 11 words plus the trailing empty entry give upper 11, which is more than 9.
    const qsizetype upper = words.size() - 1;
    const BlockList blocked(state.BlackListWords);
    for (qsizetype i = 0; i < words.size();) {
        if (!words[i].isEmpty() && blocked.holdsAsText(words[i]))
            words.removeAt(i);
        else
            ++i;
    }
    // The entry after the last comma is no word.
    ConnectionPage page = pageOf(words, 0, words.size() - 2);
    page.nextEnabled = upper > kWordButtons - 1;
    return page;
}

ConnectionPage NextConnectionPage(AppState &state)
{
    // Example: with upper 11, the second page moves to 10–19 and is clamped to 10–11. Entry 11 is
    // the empty one, and 12 < 11 fails, so Next is off.
    state.ConnectionPageEnd += kWordButtons;
    state.ConnectionPageStart += kWordButtons;
    state.ConnectionChain = vb::LCase(state.ConnectionChain);
    const QStringList words = vb::Split(state.ConnectionChain, u",");
    const qsizetype upper = words.size() - 1;
    if (state.ConnectionPageEnd > upper)
        state.ConnectionPageEnd = int(upper);
    ConnectionPage page = pageOf(words, state.ConnectionPageStart, state.ConnectionPageEnd);
    page.backEnabled = true;
    // Only the empty entry after the last comma may lie beyond the page.
    page.nextEnabled = state.ConnectionPageEnd + 1 < upper;
    return page;
}

ConnectionPage BackConnectionPage(AppState &state)
{
    // Bounds are rebuilt from the start, and a start below 0 resets to the first page. That page
    // is cut from the whole chain, so blocked words show on it here.
    state.ConnectionPageStart -= kWordButtons;
    state.ConnectionPageEnd = state.ConnectionPageStart + kWordButtons - 1;
    state.ConnectionChain = vb::LCase(state.ConnectionChain);
    const QStringList words = vb::Split(state.ConnectionChain, u",");
    if (state.ConnectionPageStart < 0) {
        state.ConnectionPageStart = 0;
        state.ConnectionPageEnd = kWordButtons - 1;
    }
    ConnectionPage page = pageOf(words, state.ConnectionPageStart, state.ConnectionPageEnd);
    page.nextEnabled = true;
    page.backEnabled = state.ConnectionPageStart - kWordButtons >= 0;
    return page;
}

} // namespace qiv::connections
