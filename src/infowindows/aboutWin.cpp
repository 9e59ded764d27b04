#include "infowindows/aboutWin.h"

#include "infowindows/MakerInfo.h"
#include "platform/Pictures.h"

#include <QDesktopServices>
#include <QUrl>

namespace qv {

namespace {

const WindowRecord kLayout{"Untitled", 574, 283, 64, 64, 32000, 32000, WindowRecord::Modal, false, true, false, false};

// The right-hand column reads top to bottom: name, version, notice, donation note and
// button, mail link, web link, OK. The picture fills the left-hand side.
const ControlRecord kRectangle1{"Rectangle1", Kind::Rectangle, "", 20, 22, 319, 240, LockLeft};
const ControlRecord kCanvas1{"Canvas1", Kind::Canvas, "Rectangle1", 21, 23, 317, 238, LockNone, "", 0, NoFocus};
const ControlRecord kStaticText1{"StaticText1", Kind::StaticText, "", 356, 14, 197, 43, LockNone, maker::kProductName,
                                 32};
const ControlRecord kPushButton1{"PushButton1", Kind::PushButton, "", 416, 243, 80, 20, LockNone, "OK", 0,
                                 DefaultButton};
const ControlRecord kStaticText2{"StaticText2", Kind::StaticText, "", 356, 48, 186, 20, LockNone, "Version 3.0"};
const ControlRecord kStaticText3{"StaticText3", Kind::StaticText, "", 356, 66, 186, 20, LockNone, maker::kNotice, 10};
const ControlRecord kStaticText4{"StaticText4", Kind::StaticText, "", 356, 214, 197, 12, LockNone, maker::kWebPage,
                                 10, AlignCenter};
const ControlRecord kStaticText5{"StaticText5", Kind::StaticText, "", 356, 197, 197, 12, LockNone,
                                 maker::kMailAddress, 10, AlignCenter};
const ControlRecord kStaticText6{"StaticText6", Kind::StaticText, "", 356, 104, 209, 26, LockNone,
                                 "This application is free,\nbut donate via PayPal if you'd like. ;)", 11,
                                 AlignCenter | Multiline};
const ControlRecord kBevelButton1{"BevelButton1", Kind::BevelButton, "", 356, 135, 200, 50, LockNone, "", 0, NoFocus};

// A link label is underlined and red while the pointer is over it, plain and black
// otherwise.
void showLinkHovered(StaticText *label, bool hovered)
{
    label->setUnderline(hovered);
    label->setTextColor(hovered ? QColor::fromRgb(255, 0, 0) : QColor::fromRgb(0, 0, 0));
}

} // namespace

aboutWin::aboutWin() : Window(Layout())
{
    CreateControls();
    setAccessibleNames({{"Canvas1", "Picture"}, {"BevelButton1", "Donate"}});
}

const WindowRecord &aboutWin::Layout()
{
    return kLayout;
}

void aboutWin::CreateControls()
{
    _CreateControls0();
}

void aboutWin::_CreateControls0()
{
    addControl(kRectangle1);

    auto *canvas = static_cast<Canvas *>(addControl(kCanvas1, bioGraph()));
    connect(canvas, &Canvas::mouseEnter, this, [this, canvas] { Canvas1_MouseEnter(canvas); });
    connect(canvas, &Canvas::mouseExit, this, [this, canvas] { Canvas1_MouseExit(canvas); });

    addControl(kStaticText1);

    auto *ok = static_cast<PushButton *>(addControl(kPushButton1));
    connect(ok, &QPushButton::clicked, this, [this, ok] { PushButton1_Action(ok); });

    addControl(kStaticText2);
    addControl(kStaticText3);

    auto *web = static_cast<StaticText *>(addControl(kStaticText4));
    web->setCursor(Qt::PointingHandCursor);
    connect(web, &StaticText::mouseDown, this, [this, web](int x, int y) { StaticText4_MouseDown(web, x, y); });
    connect(web, &StaticText::mouseEnter, this, [this, web] { StaticText4_MouseEnter(web); });
    connect(web, &StaticText::mouseExit, this, [this, web] { StaticText4_MouseExit(web); });

    auto *mail = static_cast<StaticText *>(addControl(kStaticText5));
    mail->setCursor(Qt::PointingHandCursor);
    connect(mail, &StaticText::mouseDown, this, [this, mail](int x, int y) { StaticText5_MouseDown(mail, x, y); });
    connect(mail, &StaticText::mouseEnter, this, [this, mail] { StaticText5_MouseEnter(mail); });
    connect(mail, &StaticText::mouseExit, this, [this, mail] { StaticText5_MouseExit(mail); });

    addControl(kStaticText6);

    auto *donate = static_cast<BevelButton *>(addControl(kBevelButton1, paypal()));
    connect(donate, &QToolButton::clicked, this, [this, donate] { BevelButton1_Action(donate); });
}

void aboutWin::Canvas1_MouseEnter(Canvas *sender)
{
    sender->setBackdrop(torvi05());
}

void aboutWin::Canvas1_MouseExit(Canvas *sender)
{
    sender->setBackdrop(bioGraph());
}

void aboutWin::PushButton1_Action(PushButton *)
{
    aboutWin::instance().close();
}

bool aboutWin::StaticText4_MouseDown(StaticText *sender, int, int)
{
    QDesktopServices::openUrl(QUrl(sender->text()));
    aboutWin::instance().close();
    return false;
}

void aboutWin::StaticText4_MouseEnter(StaticText *sender)
{
    showLinkHovered(sender, true);
}

void aboutWin::StaticText4_MouseExit(StaticText *sender)
{
    showLinkHovered(sender, false);
}

bool aboutWin::StaticText5_MouseDown(StaticText *sender, int, int)
{
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + sender->text()));
    aboutWin::instance().close();
    return false;
}

void aboutWin::StaticText5_MouseEnter(StaticText *sender)
{
    showLinkHovered(sender, true);
}

void aboutWin::StaticText5_MouseExit(StaticText *sender)
{
    showLinkHovered(sender, false);
}

void aboutWin::BevelButton1_Action(BevelButton *)
{
    QDesktopServices::openUrl(maker::donationPage());
}

} // namespace qv
