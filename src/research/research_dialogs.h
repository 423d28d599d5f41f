// The file and font dialogs of the research windows, behind a seam that tests replace.
#pragma once

#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace qiv::research {

// Filters are written the old way, "Name (*.EXT)|*.EXT|..."; a cancelled
// dialog answers "" or nothing.
struct ResearchDialogs {
    // The desktop's save dialog, which asks before it replaces a file.
    std::function<QString(QWidget *parent, const QString &folder, const QString &filter)> saveFileName;
    std::function<QString(QWidget *parent, const QString &folder, const QString &filter)> openFileName;
    std::function<std::optional<QFont>(QWidget *parent, const QFont &initial)> chooseFont;
};

// The dialogs in use: the desktop's own unless a test has put others.
const ResearchDialogs &dialogs();

// The old filter form as the file dialog's ("Name (*.EXT *.ext);;...").
QString dialogFilter(const QString &oldFilter);

// Puts other dialogs in place for as long as it lives.
class [[nodiscard]] ScopedResearchDialogs {
public:
    explicit ScopedResearchDialogs(ResearchDialogs replacement);
    ~ScopedResearchDialogs();
    ScopedResearchDialogs(const ScopedResearchDialogs &) = delete;
    ScopedResearchDialogs &operator=(const ScopedResearchDialogs &) = delete;

private:
    ResearchDialogs m_previous;
};

} // namespace qiv::research
