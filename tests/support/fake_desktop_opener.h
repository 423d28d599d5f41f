// A desktop opener for tests: remembers what it was asked to open and opens nothing.
#pragma once

#include "platform/desktop_opener.h"

#include <QList>
#include <QUrl>

namespace qiv::test {

class FakeDesktopOpener : public DesktopOpener {
public:
    bool open(const QUrl &url) override
    {
        opened.append(url);
        return answer;
    }
    QList<QUrl> opened;
    bool answer = true;
};

} // namespace qiv::test
