/*
 * Turns a layout record into a widget in two steps. makeOfKind makes the widget for the record's
 * kind and gives it its caption, rows, alignment or picture; applyRecord then sets what all kinds
 * share: object name, pixel font size and boldness, focus policy and enabled state. All push
 * buttons share one proxy style, made on first use and owned by the application. Rows are
 * separated by carriage returns and listbox headings by tabs.
 */
#include "platform/ControlFactory.h"

#include "platform/Controls.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>

namespace qv {

namespace {

// QString::split keeps empty parts, so a text with no '\r' gives one row, and an empty text gives
// one empty row.
QStringList rowsOf(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char('\r'));
}

Canvas *makeCanvas(const QPixmap *picture, QWidget *window)
{
    auto *c = new Canvas(window);
    c->setBackdrop(picture);
    return c;
}

StaticText *makeStaticText(const ControlRecord &r, QWidget *window)
{
    auto *t = new StaticText(window);
    t->setText(QString::fromUtf8(r.text));
    t->setTextColor(QColor::fromRgb(r.textColor));
    Qt::Alignment a = Qt::AlignVCenter;
    // AlignCenter wins over AlignRight, and left alignment is the fallback.
    a |= (r.flags & AlignCenter) ? Qt::AlignHCenter : (r.flags & AlignRight) ? Qt::AlignRight : Qt::AlignLeft;
    if (r.flags & Multiline) {
        // Only the vertical bits change, so a centred note becomes AlignHCenter | AlignTop and
        // wraps from the top.
        a = (a & ~Qt::AlignVertical_Mask) | Qt::AlignTop;
        t->setWordWrap(true);
    }
    t->setAlignment(a);
    return t;
}

// The application's style, except that a default button with the keyboard focus also
// shows the focus frame: some styles (Fusion among them) draw it just as they draw the
// unfocused default button, so the focus could not be seen on it.
class FocusedDefaultButtonStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        // The base style draws the button first. The focus frame is then drawn over it, but only
        // for a default push button that has the focus.
        QProxyStyle::drawControl(element, option, painter, widget);
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (element != CE_PushButton || !button || !(button->features & QStyleOptionButton::DefaultButton) ||
            !(option->state & State_HasFocus))
            return;
        QStyleOptionFocusRect focus;
        // Copies the state, palette, rectangle and direction of the button's option into the focus
        // option.
        focus.QStyleOption::operator=(*option);
        focus.rect = subElementRect(SE_PushButtonFocusRect, option, widget);
        drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
};

QStyle *pushButtonStyle()
{
    // The QPointer turns null if the style is deleted, and a new one is then made on the next
    // call. With the application as its parent, the style lives as long as the application does.
    static QPointer<QStyle> style;
    if (!style) {
        // A new base style with the same name as the application's style, owned by the proxy.
        style = new FocusedDefaultButtonStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    return style;
}

PushButton *makePushButton(const ControlRecord &r, QWidget *window)
{
    auto *b = new PushButton(QString::fromUtf8(r.text), window);
    b->setStyle(pushButtonStyle());
    // With autoDefault off, the default stays on the button the record marks and does not follow
    // the focus.
    b->setAutoDefault(false);
    b->setDefault(r.flags & DefaultButton);
    return b;
}

BevelButton *makeBevelButton(const ControlRecord &r, const QPixmap *picture, QWidget *window)
{
    auto *b = new BevelButton(window);
    b->setText(QString::fromUtf8(r.text));
    b->setIconPicture(picture);
    return b;
}

EditField *makeEditField(const ControlRecord &r, QWidget *window)
{
    auto *e = new EditField(window);
    e->setText(QString::fromUtf8(r.text));
    e->setReadOnly(r.flags & ReadOnly);
    return e;
}

TextArea *makeTextArea(const ControlRecord &r, QWidget *window)
{
    auto *e = new TextArea(window);
    e->setPlainText(QString::fromUtf8(r.text));
    e->setReadOnly(r.flags & ReadOnly);
    // Tab moves the focus on instead of typing a tab into the text.
    e->setTabChangesFocus(true);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return e;
}

Listbox *makeListbox(const ControlRecord &r, QWidget *window)
{
    auto *l = new Listbox(window);
    // Empty parts are dropped, so "A\t\tB" gives two headings and an empty text gives none.
    l->setHeadings(QString::fromUtf8(r.text).split(QLatin1Char('\t'), Qt::SkipEmptyParts));
    l->verticalHeader()->hide();
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setShowGrid(true);
    return l;
}

TabPanel *makeTabPanel(const ControlRecord &r, QWidget *window)
{
    auto *t = new TabPanel(window);
    for (const QString &page : rowsOf(r.text))
        t->addTab(new QWidget(t), page);
    return t;
}

PopupMenu *makePopupMenu(const ControlRecord &r, QWidget *window)
{
    auto *p = new PopupMenu(window);
    p->addItems(rowsOf(r.text));
    return p;
}

QWidget *makeOfKind(const ControlRecord &r, const QPixmap *picture, QWidget *window)
{
    switch (r.kind) {
    case Kind::Rectangle:
        return new Rectangle(window);
    case Kind::Canvas:
        return makeCanvas(picture, window);
    case Kind::StaticText:
        return makeStaticText(r, window);
    case Kind::PushButton:
        return makePushButton(r, window);
    case Kind::BevelButton:
        return makeBevelButton(r, picture, window);
    case Kind::EditField:
        return makeEditField(r, window);
    case Kind::TextArea:
        return makeTextArea(r, window);
    case Kind::GroupBox:
        return new GroupBox(QString::fromUtf8(r.text), window);
    case Kind::Listbox:
        return makeListbox(r, window);
    case Kind::Slider:
        return new Slider(Qt::Horizontal, window);
    case Kind::TabPanel:
        return makeTabPanel(r, window);
    case Kind::PopupMenu:
        return makePopupMenu(r, window);
    }
    // Reached only with a kind outside the cases above; qFatal ends the program.
    qFatal("control %s has no kind", r.name);
}

// What every kind of control takes from its record.
void applyRecord(QWidget *w, const ControlRecord &r, const QWidget *window)
{
    w->setObjectName(QString::fromUtf8(r.name));
    // The font changes only when the record gives a size or bold, so other controls keep the font
    // they inherit.
    if (r.fontSize > 0 || (r.flags & Bold)) {
        QFont f = w->font();
        // Layout sizes count pixels: the layouts were drawn for a screen on which a point
        // is a pixel, and only in pixels do the texts fit the controls drawn for them.
        if (r.fontSize > 0)
            f.setPixelSize(r.fontSize);
        f.setBold(r.flags & Bold);
        w->setFont(f);
    }
    if (r.kind == Kind::GroupBox && (r.flags & Bold)) {
        // The title is bold; what the box holds keeps the ordinary font.
        w->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
        // The bold font set above would pass to the controls inside the box, so the box goes back
        // to the window's font.
        w->setFont(window->font());
    }
    if (r.flags & NoFocus)
        w->setFocusPolicy(Qt::NoFocus);
    w->setEnabled(!(r.flags & Disabled));
}

} // namespace

QWidget *makeControl(const ControlRecord &record, const QPixmap *picture, QWidget *window)
{
    QWidget *control = makeOfKind(record, picture, window);
    applyRecord(control, record, window);
    return control;
}

} // namespace qv
