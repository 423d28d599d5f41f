// The hook that a long platform call polls, so that its caller can keep a window alive or stop the call.
#pragma once

#include <functional>

namespace qiv {

// Called now and then while a page downloads or a document converts; a window
// processes its pending events there. Returning false stops the call, which
// then reports Status::Code::Cancelled.
using KeepWaiting = std::function<bool()>;

inline bool keepGoing(const KeepWaiting &hook)
{
    return !hook || hook();
}

} // namespace qiv
