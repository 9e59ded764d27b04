#include "platform/Window.h"

#include "platform/logic/FrameFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

namespace qv {

namespace {

QList<QPointer<Window>> &registry()
{
    static QList<QPointer<Window>> windows;
    return windows;
}

Qt::WindowFlags flagsFor(const WindowRecord &r)
{
    Qt::WindowFlags f = (r.frame == WindowRecord::Document) ? Qt::Window : Qt::Dialog;
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    if (r.closeButton)
        f |= Qt::WindowCloseButtonHint;
    if (r.minimizeButton)
        f |= Qt::WindowMinimizeButtonHint;
    if (r.maximizeButton)
        f |= Qt::WindowMaximizeButtonHint;
    return f;
}

QStringList rowsOf(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char('\r'));
}

} // namespace

Window::Window(const WindowRecord &record, QWidget *parent)
    : QWidget(parent, flagsFor(record)), m_record(record)
{
    registry().append(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(record.title));
    resize(record.width, record.height);
    applySizeLimits();
    // The window itself takes no focus: Tab cycles through its controls only, a click on
    // its background or its menu bar leaves the focus (and a text selection) where it
    // is, and keys reach the window when none of its controls has the focus.
    setFocusPolicy(Qt::NoFocus);
}

void Window::applySizeLimits()
{
    const WindowRecord &r = m_record;
    const int extra = m_menuHeight;
    if (r.resizeable) {
        setMinimumSize(r.minWidth, r.minHeight + extra);
        setMaximumSize(std::min(r.maxWidth, QWIDGETSIZE_MAX), std::min(r.maxHeight + extra, QWIDGETSIZE_MAX));
    } else {
        setFixedSize(r.width, r.height + extra);
    }
}

void Window::setMenuBar(QMenuBar *bar)
{
    const int contentHeight = Height();
    delete m_menuBar;
    m_menuBar = bar;
    m_menuHeight = 0;
    if (bar) {
        bar->setParent(this);
        m_menuHeight = bar->sizeHint().height();
        bar->setGeometry(0, 0, width(), m_menuHeight);
        bar->show();
    }
    applySizeLimits();
    resize(width(), contentHeight + m_menuHeight);
    applyLocks();
}

WantedFrame Window::windowFrame(int top, int left, int width, int height) const
{
    return {left, std::int64_t(top) - m_menuHeight, width, std::int64_t(height) + m_menuHeight};
}

void Window::setFrame(int top, int left, int width, int height)
{
    setGeometry(boundedFrame(windowFrame(top, left, width, height), minimumSize(), maximumSize()));
}

void Window::placeFrame(int top, int left, int width, int height)
{
    const WantedFrame wanted = windowFrame(top, left, width, height);
    if (isVisible() && windowHandle()) {
        setGeometry(fittedFrame(wanted, windowHandle()->frameMargins()));
        return;
    }
    // Before the window is shown its frame is not known: fitted without it now, and
    // again with it once the window is on the screen.
    m_placedFrame = wanted;
    setGeometry(fittedFrame(wanted, {}));
}

QRect Window::fittedFrame(const WantedFrame &wanted, QMargins decoration) const
{
    QList<QRect> areas;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *s : screens)
        areas.append(s->availableGeometry());
    const int opening = int(screens.indexOf(screen()));
    return fitFrame(wanted, areas, opening, minimumSize(), maximumSize(), decoration);
}

void Window::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_placedFrame && windowHandle())
        windowHandle()->installEventFilter(this);
}

bool Window::eventFilter(QObject *watched, QEvent *event)
{
    // The window manager has put its frame around the window by the time the window is
    // first exposed. Fitted again with that frame, the window moves (and shrinks) only
    // when its title bar or borders would leave the screens' available area.
    if (m_placedFrame && watched == windowHandle() && event->type() == QEvent::Expose
        && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        const WantedFrame wanted = *std::exchange(m_placedFrame, std::nullopt);
        const QRect fitted = fittedFrame(wanted, windowHandle()->frameMargins());
        if (fitted != fittedFrame(wanted, {}))
            setGeometry(fitted);
    }
    return QWidget::eventFilter(watched, event);
}

Window::~Window()
{
    registry().removeAll(this);
}

QList<Window *> Window::openWindows()
{
    QList<Window *> out;
    for (const QPointer<Window> &w : registry())
        if (w && !w->isClosed())
            out.append(w);
    return out;
}

void Window::open()
{
    Event_Open();
    if (m_record.visible && !isClosed())
        show();
}

QWidget *Window::addControl(const ControlRecord &r, const QPixmap *picture)
{
    QWidget *w = nullptr;
    const QString text = QString::fromUtf8(r.text);
    switch (r.kind) {
    case Kind::Rectangle:
        w = new Rectangle(this);
        break;
    case Kind::Canvas: {
        auto *c = new Canvas(this);
        c->setBackdrop(picture);
        w = c;
        break;
    }
    case Kind::StaticText: {
        auto *t = new StaticText(this);
        t->setText(text);
        t->setTextColor(QColor::fromRgb(r.textColor));
        Qt::Alignment a = Qt::AlignVCenter;
        a |= (r.flags & AlignCenter) ? Qt::AlignHCenter : (r.flags & AlignRight) ? Qt::AlignRight : Qt::AlignLeft;
        if (r.flags & Multiline) {
            a = (a & ~Qt::AlignVertical_Mask) | Qt::AlignTop;
            t->setWordWrap(true);
        }
        t->setAlignment(a);
        w = t;
        break;
    }
    case Kind::PushButton: {
        auto *b = new PushButton(text, this);
        b->setAutoDefault(false);
        b->setDefault(r.flags & DefaultButton);
        w = b;
        break;
    }
    case Kind::BevelButton: {
        auto *b = new BevelButton(this);
        b->setText(text);
        b->setIconPicture(picture);
        w = b;
        break;
    }
    case Kind::EditField: {
        auto *e = new EditField(this);
        e->setText(text);
        e->setReadOnly(r.flags & ReadOnly);
        w = e;
        break;
    }
    case Kind::TextArea: {
        auto *e = new TextArea(this);
        e->setPlainText(text);
        e->setReadOnly(r.flags & ReadOnly);
        e->setTabChangesFocus(true);
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        w = e;
        break;
    }
    case Kind::GroupBox:
        w = new GroupBox(text, this);
        break;
    case Kind::Listbox: {
        auto *l = new Listbox(this);
        l->setHeadings(text.split(QLatin1Char('\t'), Qt::SkipEmptyParts));
        l->verticalHeader()->hide();
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setSelectionBehavior(QAbstractItemView::SelectRows);
        l->setEditTriggers(QAbstractItemView::NoEditTriggers);
        l->setShowGrid(true);
        w = l;
        break;
    }
    case Kind::Slider:
        w = new Slider(Qt::Horizontal, this);
        break;
    case Kind::TabPanel: {
        auto *t = new TabPanel(this);
        for (const QString &page : rowsOf(r.text))
            t->addTab(new QWidget(t), page);
        connect(t, &QTabWidget::currentChanged, this, [this, t](int page) { showPage(t, page); });
        w = t;
        break;
    }
    case Kind::PopupMenu: {
        auto *p = new PopupMenu(this);
        p->addItems(rowsOf(r.text));
        w = p;
        break;
    }
    }

    w->setObjectName(QString::fromUtf8(r.name));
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
        w->setFont(font());
    }
    if (r.flags & NoFocus)
        w->setFocusPolicy(Qt::NoFocus);
    w->setEnabled(!(r.flags & Disabled));

    Placed p{&r, r, w, -1, QRect(r.left, r.top, r.width, r.height)};
    if (r.parent) {
        for (int i = 0; i < m_controls.size(); ++i)
            if (m_controls[i].source == r.parent)
                p.parentIndex = i;
    }
    m_controls.append(p);
    place(m_controls.last());
    if ((r.flags & Hidden) || (r.page >= 0 && r.page != 0))
        w->hide();
    else
        w->show();
    w->raise();
    return w;
}

QWidget *Window::findControl(const QString &name) const
{
    for (const Placed &p : m_controls)
        if (p.widget && p.widget->objectName() == name)
            return p.widget;
    return nullptr;
}

QWidget *Window::checkedKind(QWidget *control, const QMetaObject *expected)
{
    // A record whose kind makes another class than the member that keeps it is a slip
    // in the window's source, caught on the window's first opening.
    if (!expected->cast(control))
        qFatal("control %s is a %s, not a %s", qPrintable(control->objectName()), control->metaObject()->className(),
               expected->className());
    return control;
}

void Window::setAccessibleNames(std::initializer_list<std::pair<QWidget *, const char *>> names)
{
    for (const auto &[control, spoken] : names)
        if (control)
            control->setAccessibleName(QString::fromUtf8(spoken));
}

void Window::place(Placed &p)
{
    const ControlRecord &r = p.record;
    QRect rect(r.left, r.top, r.width, r.height);
    if (r.locks == LockNone && p.parentIndex >= 0) {
        // Unlocked controls on another control keep their place on it.
        const Placed &parent = m_controls[p.parentIndex];
        rect.translate(parent.current.topLeft() - QPoint(parent.record.left, parent.record.top));
    } else {
        const int dx = Width() - m_record.width;
        const int dy = Height() - m_record.height;
        if (r.locks & LockRight) {
            if (r.locks & LockLeft)
                rect.setWidth(rect.width() + dx);
            else
                rect.translate(dx, 0);
        }
        if (r.locks & LockBottom) {
            if (r.locks & LockTop)
                rect.setHeight(rect.height() + dy);
            else
                rect.translate(0, dy);
        }
    }
    p.current = rect;
    if (p.widget)
        p.widget->setGeometry(rect.translated(0, m_menuHeight));
}

void Window::applyLocks()
{
    for (Placed &p : m_controls)
        place(p);
}

void Window::showPage(QTabWidget *panel, int page)
{
    for (Placed &p : m_controls)
        if (p.record.page >= 0 && p.widget && p.widget != panel)
            p.widget->setVisible(p.record.page == page && !(p.record.flags & Hidden));
}

void Window::showModal()
{
    if (isClosed())
        return;
    hide(); // modality can only change while hidden
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(this, &Window::closed, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    Show();
    // Returns when the window closes, or when the application quits under it (quitting
    // ends every running event loop).
    loop.exec(QEventLoop::DialogExec);
}

void Window::showWithin(QWidget *parent)
{
    if (parentWidget() != parent) {
        hide();
        setParent(parent, windowFlags() | Qt::Dialog);
    }
    if (windowModality() != Qt::WindowModal) {
        hide();
        setWindowModality(Qt::WindowModal);
    }
    Show();
}

void Window::Show()
{
    // A minimised window comes back as it was before (maximised stays maximised).
    if (windowState() & Qt::WindowMinimized)
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

bool Window::Event_KeyDown(const QString &)
{
    return false;
}

void Window::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_menuBar)
        m_menuBar->setGeometry(0, 0, width(), m_menuHeight);
    applyLocks();
    Event_Resizing();
    Event_Resized();
}

void Window::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    Event_Moved();
}

void Window::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted()) {
        m_closed = true;
        hide();
        Q_EMIT closed();
    }
}

QAbstractButton *Window::buttonWithFlag(ControlFlag flag) const
{
    for (const Placed &p : m_controls)
        if ((p.record.flags & flag) && p.widget)
            if (auto *b = qobject_cast<QAbstractButton *>(p.widget.data()))
                return b;
    return nullptr;
}

void Window::keyPressEvent(QKeyEvent *event)
{
    if (!event->modifiers() || event->modifiers() == Qt::KeypadModifier) {
        ControlFlag flag = DefaultButton;
        bool buttonKey = true;
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Return presses the focused button, as in every desktop dialog; with none
            // focused, the default button.
            if (auto *focused = qobject_cast<QAbstractButton *>(focusWidget());
                focused && focused->window() == this && focused->isEnabled() && focused->isVisible()) {
                focused->click();
                return;
            }
            flag = DefaultButton;
            break;
        case Qt::Key_Escape:
            flag = CancelButton;
            break;
        default:
            buttonKey = false;
        }
        if (buttonKey) {
            if (QAbstractButton *b = buttonWithFlag(flag); b && b->isEnabled() && b->isVisible()) {
                b->click();
                return;
            }
        }
    }

    QString key = event->text();
    switch (event->key()) {
    case Qt::Key_Left:
        key = QString(QChar(KeyLeft));
        break;
    case Qt::Key_Right:
        key = QString(QChar(KeyRight));
        break;
    case Qt::Key_Up:
        key = QString(QChar(KeyUp));
        break;
    case Qt::Key_Down:
        key = QString(QChar(KeyDown));
        break;
    default:
        break;
    }
    if (key.isEmpty() || !Event_KeyDown(key))
        QWidget::keyPressEvent(event);
}

} // namespace qv
