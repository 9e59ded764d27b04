/*
 * Builds a non-blocking information box titled with the application's display name, holding the
 * message and, after a blank line, the place that could not be opened; openUrlOrSay shows it only
 * when the desktop reports that opening failed.
 */
#include "platform/Notice.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QUrl>

namespace qv {

QMessageBox *showNotOpened(QWidget *parent, const QString &message, const QString &where)
{
    auto *box = new QMessageBox(QMessageBox::Information, QGuiApplication::applicationDisplayName(),
                                message + QStringLiteral("\n\n") + where, QMessageBox::Ok, parent);
    // Plain text, whatever a folder's name holds, and selectable.
    box->setTextFormat(Qt::PlainText);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Deleted once closed, so the returned pointer is valid only until the user closes the box.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    return box;
}

void openUrlOrSay(QWidget *parent, const QUrl &url, const QString &message, const QString &where)
{
    if (!QDesktopServices::openUrl(url))
        showNotOpened(parent, message, where);
}

} // namespace qv
