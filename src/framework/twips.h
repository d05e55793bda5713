#pragma once

namespace velmor {

// Layout geometry is kept in twips: 15 twips per pixel at 96 dpi.
inline constexpr int TwipsPerPixel = 15;
inline constexpr int twipsToPx(int twips) { return (twips + (twips >= 0 ? 7 : -7)) / TwipsPerPixel; }
inline constexpr int pxToTwips(int px) { return px * TwipsPerPixel; }

} // namespace velmor
