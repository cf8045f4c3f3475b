#pragma once
// The multi-level pick list's three pictures.

#include "ImageList.h"

namespace vux {

enum TMLPickGlyph { mgBack, mgSubLevel, mgTick };

// Empties glyphs and fills it with the back arrow, the sub-level arrow and the tick mark, in
// that order (12 x 12, white transparent).
void LoadMLPickGlyphs(TImageList& glyphs);

} // namespace vux
