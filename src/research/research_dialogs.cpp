// The desktop's file and font dialogs, and the place where tests put their own.
#include "research/research_dialogs.h"

#include <QFileDialog>
#include <QFontDialog>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace qiv::research {
namespace {

ResearchDialogs desktopDialogs()
{
    ResearchDialogs d;
    // Every dialog converts the old filter with dialogFilter before showing it.
    d.saveFileName = [](QWidget *parent, const QString &folder, const QString &filter) {
        return QFileDialog::getSaveFileName(parent, {}, folder, dialogFilter(filter));
    };
    d.openFileName = [](QWidget *parent, const QString &folder, const QString &filter) {
        return QFileDialog::getOpenFileName(parent, {}, folder, dialogFilter(filter));
    };
    d.chooseFont = [](QWidget *parent, const QFont &initial) -> std::optional<QFont> {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, initial, parent);
        // A cancelled font dialog gives nullopt rather than the initial font.
        if (!ok)
            return std::nullopt;
        return font;
    };
    return d;
}

ResearchDialogs &current()
{
    // A function-local static, built on first use and shared by dialogs() and
    // ScopedResearchDialogs.
    static ResearchDialogs dialogs = desktopDialogs();
    return dialogs;
}

} // namespace

const ResearchDialogs &dialogs()
{
    return current();
}

QString dialogFilter(const QString &oldFilter)
{
    const QStringList parts = oldFilter.split(u'|');
    QStringList filters;
    // Parts are read in name/pattern pairs; an odd trailing part is ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // The desktop's file names are case-sensitive; the old pattern was not.
        QStringList patterns;
        for (const QString &pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            patterns.append(pattern.toLower());
            // "*.RTF" gives "*.rtf *.RTF"; a pattern without letters, such as "*", is added once.
            if (pattern.toUpper() != pattern.toLower())
                patterns.append(pattern.toUpper());
        }
        QString name = parts[i];
        // The name is cut at its first "(". With no "(", indexOf returns -1 and left keeps the
        // whole name. So "Rich Text Files (*.RTF)|*.RTF" becomes "Rich Text Files (*.rtf *.RTF)".
        name = name.left(name.indexOf(u'(')).trimmed();
        filters.append(u"%1 (%2)"_s.arg(name, patterns.join(u' ')));
    }
    return filters.join(u";;"_s);
}

ScopedResearchDialogs::ScopedResearchDialogs(ResearchDialogs replacement)
    : m_previous(current())
{
    // The previous set is restored by the destructor, so nested scopes must end in reverse order.
    current() = std::move(replacement);
}

ScopedResearchDialogs::~ScopedResearchDialogs()
{
    current() = std::move(m_previous);
}

} // namespace qiv::research
