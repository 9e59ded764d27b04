#include "platform/Notice.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace qv {

QMessageBox *showNotOpened(QWidget *parent, const QString &message, const QString &where)
{
    auto *box = new QMessageBox(QMessageBox::Information, QGuiApplication::applicationDisplayName(),
                                message + QStringLiteral("\n\n") + where, QMessageBox::Ok, parent);
    // Plain text, whatever a folder's name holds, and selectable.
    box->setTextFormat(Qt::PlainText);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    return box;
}

} // namespace qv
