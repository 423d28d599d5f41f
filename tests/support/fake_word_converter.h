// A word-processor conversion during which the test acts (closes a window, say).
#pragma once

#include "platform/keep_waiting.h"
#include "platform/word_converter.h"

#include <QByteArray>
#include <QScopeGuard>

#include <functional>
#include <utility>

namespace qiv::test {

// Like the real one it gives up once the caller's keep-waiting hook says the
// caller is gone; otherwise it gives `html`, or `failure` when that is set.
class FakeWordConverter : public WordConverter {
public:
    explicit FakeWordConverter(QByteArray html) : html(std::move(html)) { }

    Result<QByteArray> convertToHtml(const QString &, const KeepWaiting &keepWaiting) override
    {
        ++conversions;
        converting = true;
        const auto done = qScopeGuard([this] { converting = false; });
        if (duringNextConversion)
            std::exchange(duringNextConversion, {})();
        if (!keepGoing(keepWaiting))
            return Status::cancelled();
        if (!failure.isOk())
            return failure;
        return html;
    }

    QByteArray html;
    Status failure;
    std::function<void()> duringNextConversion;
    int conversions = 0;
    // True while a conversion is under way: what the caller's events see of it.
    bool converting = false;
};

} // namespace qiv::test
