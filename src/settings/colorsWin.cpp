#include "settings/colorsWin.h"

namespace qv {

namespace {
const WindowRecord kLayout{"Biorhythm: Colors", 480, 277, 64, 64, 32000, 32000, WindowRecord::Sheet, false, true,
                           true, false};
} // namespace

colorsWin::colorsWin() : Window(kLayout) {}

void colorsWin::updateCanvas() {}
void colorsWin::Event_Open() {}

} // namespace qv
