// A shutdown request for tests: remembers what it was asked and ends nothing.
#pragma once

#include "platform/shutdown_request.h"

#include <QList>

#include <functional>

namespace qiv::test {

class FakeShutdownRequest : public ShutdownRequest {
public:
    bool request(Kind kind) override
    {
        if (onRequest)
            onRequest();
        requested.append(kind);
        return answer;
    }
    QList<Kind> requested;
    bool answer = true;
    // Runs as the request arrives, to see what had happened by then.
    std::function<void()> onRequest;
};

} // namespace qiv::test
