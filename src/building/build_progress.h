// What a build reports to the window that runs it: wizard steps, progress bars, and its per-item step.
#pragma once

#include <QString>

#include <functional>

namespace qiv {

// The wizard's three progress bars.
enum class BuildBar { Database, Categories, DocumentCategories };

// Every member may be left empty. The window sets its bars and labels from
// progress, moves to the wizard step it is told, and processes pending
// events in processEvents (called between items, and while a document
// converts before anything of it is written).
struct BuildProgress {
    std::function<void(int step)> setStep;
    std::function<void(BuildBar bar, qint64 value, qint64 maximum, const QString &percentLabel)> progress;
    std::function<void()> processEvents;

    void step(int n) const
    {
        if (setStep)
            setStep(n);
    }
    void report(BuildBar bar, qint64 value, qint64 maximum, const QString &label) const
    {
        if (progress)
            progress(bar, value, maximum, label);
    }
    void events() const
    {
        if (processEvents)
            processEvents();
    }
};

// The progress labels' text: the whole part of part / whole x 100, "% ", the
// interface's word for done (entry 291) and "."; 0 when whole is 0.
QString percentLabel(double part, double whole, const QString &doneWord);

// The label of the document a job reads now: the interface's word for it
// (entry 143, "Analyzing"), ": " and the document's file name.
QString analysingLabel(const QString &analysingWord, const QString &path);

} // namespace qiv
