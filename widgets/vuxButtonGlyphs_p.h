#pragma once
// The built-in glyphs of TvuxPGButton, as bitmap resources ("DBBPOST", "DBBCANCEL", "PGBBACK",
// "PGBTICKPLUS", "DBBINSERT", "DBBDELETE", "PGBFORWARD"), 16-colour pictures on an olive
// background that their bottom-left pixel marks as transparent.

namespace vux {

// Registers the glyphs with the bitmap resources (once; later calls do nothing).
void RegisterButtonGlyphs();

} // namespace vux
