/*
 * The about window makes its controls from constant layout records and keeps pointers to the
 * picture canvas and the two link labels, whose signals it connects to the handlers below.
 * Hovering the canvas swaps its backdrop between two pictures, and hovering a link label
 * underlines it and turns it red. Clicking a link passes its URL to openUrlOrSay, which shows the
 * address in a message when nothing can open it, and then closes the window. The donation button
 * opens the page from maker::donationPage and leaves the window open.
 */
#include "infowindows/aboutWin.h"

#include "infowindows/MakerInfo.h"
#include "platform/Notice.h"
#include "platform/Pictures.h"

#include <QUrl>

namespace qv {

namespace {

// clang-format off
const WindowRecord kLayout{"Untitled", 574, 283, 64, 64, 32000, 32000, WindowRecord::Modal, false, true, false, false};

// The right-hand column reads top to bottom: name, version, notice, donation note and
// button, mail link, web link, OK. The picture fills the left-hand side.
constexpr ControlRecord kRectangle1{"Rectangle1", Kind::Rectangle, nullptr, 20, 22, 319, 240, LockLeft};
// A child of kRectangle1, one pixel inside it on each side. With LockNone and a parent,
// ControlLayout keeps it at that offset on the rectangle, and NoFocus keeps the picture out of the
// tab order.
constexpr ControlRecord kCanvas1{"Canvas1", Kind::Canvas, &kRectangle1, 21, 23, 317, 238, LockNone, "", 0, NoFocus};
// 32 is the title's font size in pixels.
constexpr ControlRecord kStaticText1{"StaticText1", Kind::StaticText, nullptr, 356, 14, 197, 43, LockNone, maker::kProductName,
                                 32};
// DefaultButton makes OK the window's default button, which shows a focus frame when it has the
// focus.
constexpr ControlRecord kPushButton1{"PushButton1", Kind::PushButton, nullptr, 416, 243, 80, 20, LockNone, "OK", 0,
                                 DefaultButton};
constexpr ControlRecord kStaticText2{"StaticText2", Kind::StaticText, nullptr, 356, 48, 186, 20, LockNone, "Version 3.0"};
constexpr ControlRecord kStaticText3{"StaticText3", Kind::StaticText, nullptr, 356, 66, 186, 20, LockNone, maker::kNotice, 10};
constexpr ControlRecord kStaticText4{"StaticText4", Kind::StaticText, nullptr, 356, 214, 197, 12, LockNone, maker::kWebPage,
                                 10, AlignCenter};
constexpr ControlRecord kStaticText5{"StaticText5", Kind::StaticText, nullptr, 356, 197, 197, 12, LockNone,
                                 maker::kMailAddress, 10, AlignCenter};
// Multiline puts the two lines at the top of the box and wraps them.
constexpr ControlRecord kStaticText6{"StaticText6", Kind::StaticText, nullptr, 356, 104, 209, 26, LockNone,
                                 "This application is free,\nbut donate via PayPal if you'd like. ;)", 11,
                                 AlignCenter | Multiline};
// It has no caption, so the picture passed in CreateControls is all it shows.
constexpr ControlRecord kBevelButton1{"BevelButton1", Kind::BevelButton, nullptr, 356, 135, 200, 50, LockNone, "", 0, NoFocus};
// clang-format on

// A link label is underlined and red while the pointer is over it, plain and black
// otherwise.
void showLinkHovered(StaticText *label, bool hovered)
{
    label->setUnderline(hovered);
    label->setTextColor(hovered ? QColor::fromRgb(255, 0, 0) : QColor::fromRgb(0, 0, 0));
}

} // namespace

aboutWin::aboutWin() : Window(kLayout)
{
    CreateControls();
}

void aboutWin::CreateControls()
{
    // The rectangle is added before the canvas whose record names it as parent.
    add<Rectangle>(kRectangle1);
    m_canvas1 = add<Canvas>(kCanvas1, bioGraph());
    add<StaticText>(kStaticText1);
    auto *ok = add<PushButton>(kPushButton1);
    add<StaticText>(kStaticText2);
    add<StaticText>(kStaticText3);
    m_staticText4 = add<StaticText>(kStaticText4);
    m_staticText5 = add<StaticText>(kStaticText5);
    add<StaticText>(kStaticText6);
    auto *donate = add<BevelButton>(kBevelButton1, paypal());
    m_staticText4->setCursor(Qt::PointingHandCursor);
    m_staticText5->setCursor(Qt::PointingHandCursor);
    // The picture and the donation button show no text, so they are given names for screen
    // readers.
    setAccessibleNames({{m_canvas1, "Picture"}, {donate, "Donate"}});

    connect(m_canvas1, &Canvas::mouseEnter, this, &aboutWin::Canvas1_MouseEnter);
    connect(m_canvas1, &Canvas::mouseExit, this, &aboutWin::Canvas1_MouseExit);
    connect(ok, &QPushButton::clicked, this, &aboutWin::PushButton1_Action);
    connect(m_staticText4, &StaticText::mouseDown, this, &aboutWin::StaticText4_MouseDown);
    // Because this is the context object, the lambdas are disconnected when the window is
    // destroyed and never reach freed labels.
    connect(m_staticText4, &StaticText::mouseEnter, this, [this] { showLinkHovered(m_staticText4, true); });
    connect(m_staticText4, &StaticText::mouseExit, this, [this] { showLinkHovered(m_staticText4, false); });
    connect(m_staticText5, &StaticText::mouseDown, this, &aboutWin::StaticText5_MouseDown);
    connect(m_staticText5, &StaticText::mouseEnter, this, [this] { showLinkHovered(m_staticText5, true); });
    connect(m_staticText5, &StaticText::mouseExit, this, [this] { showLinkHovered(m_staticText5, false); });
    connect(donate, &QToolButton::clicked, this, &aboutWin::BevelButton1_Action);
}

void aboutWin::Canvas1_MouseEnter()
{
    m_canvas1->setBackdrop(torvi05());
}

void aboutWin::Canvas1_MouseExit()
{
    m_canvas1->setBackdrop(bioGraph());
}

void aboutWin::PushButton1_Action()
{
    close();
}

void aboutWin::StaticText4_MouseDown()
{
    // With nothing to open it, a message gives the address; the message outlives this
    // window, which a link click closes.
    const QString page = m_staticText4->text();
    openUrlOrSay(nullptr, QUrl(page), QStringLiteral("No web browser could be started. The web page is:"), page);
    close();
}

void aboutWin::StaticText5_MouseDown()
{
    const QString address = m_staticText5->text();
    // The label shows the bare address, and the mailto: scheme turns it into a link that starts a
    // new mail.
    openUrlOrSay(nullptr, QUrl(QStringLiteral("mailto:") + address),
                 QStringLiteral("No mail program could be started. The mail address is:"), address);
    close();
}

void aboutWin::BevelButton1_Action()
{
    const QUrl page = maker::donationPage();
    // The message takes this window as its parent, because a donation click leaves the window
    // open.
    openUrlOrSay(this, page, QStringLiteral("No web browser could be started. The donation page is:"), page.toString());
}

} // namespace qv
