// A short message that something could not be opened, such as a folder with no file
// manager or a web page with no browser to show it.
#pragma once

#include <QString>

class QMessageBox;
class QUrl;
class QWidget;

namespace qv {

// Shows message and, below it, the folder or address that could not be opened, as text
// the user can select and copy to open it by hand. The window does not block the
// program; it goes when closed. parent may be null. Returns the window shown.
QMessageBox *showNotOpened(QWidget *parent, const QString &message, const QString &where);

// Hands url to the desktop to open; when nothing can open it, says so with showNotOpened.
void openUrlOrSay(QWidget *parent, const QUrl &url, const QString &message, const QString &where);

} // namespace qv
