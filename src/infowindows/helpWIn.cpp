#include "infowindows/helpWIn.h"

namespace qv {

namespace {
const WindowRecord kLayout{"Biorhythm: some informations...", 720, 523, 360, 340, 32000, 32000,
                           WindowRecord::Document, true, true, true, false};
} // namespace

helpWIn::helpWIn() : Window(kLayout) {}

} // namespace qv
