#pragma once
// The tab bar's arrow pictures, as bitmap resources: "SDLEFT" and "SDRIGHT" (7 x 11) for top and
// bottom bars, "SDUP" and "SDDOWN" (11 x 7) for left and right bars; black triangles on an olive
// background that their bottom-left pixel marks as transparent.

namespace vux {

// Registers the arrows with the bitmap resources (once; later calls do nothing).
void RegisterTabBarArrows();

} // namespace vux
