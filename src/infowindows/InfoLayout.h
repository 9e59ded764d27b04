// Making the controls of the about and help windows. Their layouts give font sizes in
// pixels, at which the texts fit the boxes laid out for them; a size taken as points
// would grow by a third on a 96 dpi screen and be clipped.
#pragma once

#include "platform/Window.h"

#include <QFont>

namespace qv {

inline QWidget *addInfoControl(Window &window, const ControlRecord &record, const QPixmap *picture = nullptr)
{
    QWidget *w = window.addControl(record, picture);
    if (record.fontSize > 0) {
        QFont f = w->font();
        f.setPixelSize(record.fontSize);
        w->setFont(f);
    }
    return w;
}

} // namespace qv
