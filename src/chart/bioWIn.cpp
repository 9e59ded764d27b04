#include "chart/bioWIn.h"

namespace qv {

namespace {
const WindowRecord kLayout{"Biorhythm", 839, 560, 780, 480, 32000, 32000};
} // namespace

bioWIn::bioWIn() : Window(kLayout) {}

void bioWIn::CanvasNext_MouseEnter() {}
void bioWIn::CanvasNext_MouseExit() {}
bool bioWIn::CanvasNext_MouseDown(int, int) { return false; }
void bioWIn::CanvasNext_MouseUp(int, int) {}
void bioWIn::CanvasPrev_MouseEnter() {}
void bioWIn::CanvasPrev_MouseExit() {}
bool bioWIn::CanvasPrev_MouseDown(int, int) { return false; }
void bioWIn::CanvasPrev_MouseUp(int, int) {}
void bioWIn::CanvasUp_MouseEnter() {}
void bioWIn::CanvasUp_MouseExit() {}
bool bioWIn::CanvasUp_MouseDown(int, int) { return false; }
void bioWIn::CanvasUp_MouseUp(int, int) {}
void bioWIn::CanvasDown_MouseEnter() {}
void bioWIn::CanvasDown_MouseExit() {}
bool bioWIn::CanvasDown_MouseDown(int, int) { return false; }
void bioWIn::CanvasDown_MouseUp(int, int) {}
void bioWIn::bioCanvas_Paint() {}
void bioWIn::BevelButton1_Action() {}
bool bioWIn::Event_KeyDown(const QString &) { return false; }
void bioWIn::Event_Open() {}
void bioWIn::Event_Resized() {}
void bioWIn::Event_Moved() {}
int bioWIn::howManyDays() { return 31; }
void bioWIn::drawGrid() {}
void bioWIn::drawBorder() {}
void bioWIn::drawB(int) {}
void bioWIn::drawBio() {}
void bioWIn::nextMonth() {}
void bioWIn::prevMonth() {}
void bioWIn::nextYear() {}
void bioWIn::prevYear() {}

} // namespace qv
