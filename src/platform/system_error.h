// The system's own words for a failed call.
#pragma once

#include <QFileDevice>
#include <QString>

#include <cerrno>

namespace qiv {

// errno's text ("No space left on device"), for messages that name a failure.
QString systemErrorText(int errorNumber = errno);

// Why a read or write of file failed. Qt leaves a write that was cut short
// (a full disk part-way through) with no error of its own, so errorNumber
// (errno taken straight after the call) speaks for it then.
QString fileErrorText(const QFileDevice &file, int errorNumber);

} // namespace qiv
