// The empty opacity routine.
#include "summaries/window_opacity.h"

namespace qiv::mainMdl {

bool SetWindowOpacity(qint32 windowHandle, quint8 opacity)
{
    Q_UNUSED(windowHandle)
    Q_UNUSED(opacity)
    return false;
}

} // namespace qiv::mainMdl
