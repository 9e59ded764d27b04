#include "platform/Window.h"

#include "platform/ControlFactory.h"
#include "platform/logic/FrameFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

#include <utility>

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

} // namespace

Window::Window(const WindowRecord &record, QWidget *parent) : QWidget(parent, flagsFor(record)), m_record(record)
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
    if (m_placedFrame && watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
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
    QWidget *w = makeControl(r, picture, this);
    if (r.kind == Kind::TabPanel) {
        auto *t = static_cast<TabPanel *>(w);
        connect(t, &QTabWidget::currentChanged, this, [this, t](int page) { m_layout.showPage(t, page); });
    }
    m_layout.add(w, r, controlsArea());
    return w;
}

QRect Window::controlsArea() const
{
    return {0, m_menuHeight, Width(), Height()};
}

QWidget *Window::findControl(const QString &name) const
{
    return m_layout.find(name);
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

void Window::applyLocks()
{
    m_layout.applyLocks(controlsArea());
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
    return m_layout.buttonWithFlag(flag);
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

    static constexpr std::pair<int, ArrowKey> kArrows[] = {
        {Qt::Key_Left, KeyLeft}, {Qt::Key_Right, KeyRight}, {Qt::Key_Up, KeyUp}, {Qt::Key_Down, KeyDown}};
    QString key = event->text();
    for (const auto &[qtKey, arrow] : kArrows)
        if (event->key() == qtKey)
            key = QString(QChar(arrow));
    if (key.isEmpty() || !Event_KeyDown(key))
        QWidget::keyPressEvent(event);
}

} // namespace qv
