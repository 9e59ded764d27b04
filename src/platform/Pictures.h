// The program's ten pictures. Each accessor loads its file from the Resources folder on
// first use and then hands the same picture to every caller for the rest of the run. A
// file that is missing or cannot be decoded gives null and is looked for again at the
// next call.
#pragma once

#include <QString>

class QPixmap;

namespace qv {

const QPixmap *bioGraph();
const QPixmap *torvi05();
const QPixmap *paypal();
const QPixmap *calendarSmall();
const QPixmap *colorPalette();
const QPixmap *arrows();
const QPixmap *arrowsNext();
const QPixmap *arrowsPrev();
const QPixmap *arrowsUp();
const QPixmap *arrowsDown();

// The folder the pictures are read from: beside the program in the build tree
// (<dir>/Resources, <dir>/../Resources) or in the installed tree
// (<prefix>/share/quorvelant/Resources). Empty when there is none.
QString resourcesFolder();

// For tests only: the pictures are read from folder instead; an empty path restores the
// search. Kept as a hook because the search starts from the program's own location,
// which a test cannot move, and a missing or undecodable picture needs a folder of its own.
void setResourcesFolderForTesting(const QString &folder);

} // namespace qv
