// Whether the screen is large enough for the designed window.
#pragma once

namespace qiv::screen {

// The designed window fits a screen at least 1024 pixels wide or at least
// 768 high; only a screen smaller both ways is refused.
constexpr bool screenSizeAccepted(int width, int height)
{
    return width >= 1024 || height >= 768;
}

} // namespace qiv::screen
