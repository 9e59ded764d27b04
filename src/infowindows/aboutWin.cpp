#include "infowindows/aboutWin.h"

namespace qv {

namespace {
const WindowRecord kLayout{"Untitled", 574, 283, 64, 64, 32000, 32000, WindowRecord::Modal, false, true, false, false};
} // namespace

aboutWin::aboutWin() : Window(kLayout) {}

} // namespace qv
