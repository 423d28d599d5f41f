// errno as text.
#include "platform/system_error.h"

#include <cstring>

namespace qiv {

QString systemErrorText(int errorNumber)
{
    // An errno of zero records no failure, so strerror's text would not explain one; the fixed
    // text is given instead.
    if (errorNumber == 0)
        return QStringLiteral("Unknown error");
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

QString fileErrorText(const QFileDevice &file, int errorNumber)
{
    // Qt's own message wins only when it says more than its generic "Unknown error"; otherwise
    // errno speaks, and Qt's text is the last resort even when empty.
    if (file.error() != QFileDevice::NoError && !file.errorString().isEmpty()
        && file.errorString() != QLatin1String("Unknown error"))
        return file.errorString();
    return errorNumber != 0 ? systemErrorText(errorNumber) : file.errorString();
}

} // namespace qiv
