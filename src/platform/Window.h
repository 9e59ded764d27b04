// Windows built from layout records: each window's controls come from a static table
// (ControlRecord.h); adding a control returns it typed, and the window keeps it in a
// member and wires it at once. The window itself holds its frame and menu bar, its
// modality, the keys it routes (Return and Escape to their buttons, the rest to its
// KeyDown event) and the list of open windows; its controls are made by ControlFactory
// and keep their locked edges through ControlLayout. Each window class has one implicit
// instance, made by its accessor when none is open.
#pragma once

#include "platform/ControlLayout.h"
#include "platform/ControlRecord.h"
#include "platform/Controls.h"
#include "platform/logic/FrameFit.h"

#include <QList>
#include <QMenuBar>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>

class QPixmap;

namespace qv {

// The characters Event_KeyDown gives for the arrow keys.
enum ArrowKey : char16_t {
    KeyLeft = 28,
    KeyRight = 29,
    KeyUp = 30,
    KeyDown = 31,
};

struct WindowRecord
{
    enum Frame { Document = 0, MovableModal = 1, Modal = 2, Sheet = 8 };
    const char *title;
    int width, height;
    int minWidth, minHeight, maxWidth, maxHeight;
    Frame frame = Document;
    bool resizeable = true;
    bool closeButton = true;
    bool minimizeButton = true;
    bool maximizeButton = true;
    bool visible = true; // shown when made
};

class Window : public QWidget
{
    Q_OBJECT
public:
    explicit Window(const WindowRecord &record, QWidget *parent = nullptr);
    ~Window() override;

    // Makes a control from its record and returns it as the class its kind makes (T must
    // be that class or one of its bases). A picture is given to the control (a canvas
    // backdrop or a button icon) before the record is applied. Each window class makes
    // its controls in its CreateControls(): from their records, in order, keeping each
    // in a member and wiring it at once.
    template<class T>
    T *add(const ControlRecord &record, const QPixmap *picture = nullptr)
    {
        static_assert(std::is_base_of_v<QWidget, T>);
        return static_cast<T *>(checkedKind(addControl(record, picture), &T::staticMetaObject));
    }
    QWidget *addControl(const ControlRecord &record, const QPixmap *picture = nullptr);

    // For tests and tools, which find controls as a user's tools do: the control of that
    // object name, null when there is none or it is of another type. The program itself
    // keeps its controls in members and never looks one up by name.
    template<class T = QWidget>
    T *control(const QString &name) const
    {
        return qobject_cast<T *>(findControl(name));
    }
    QWidget *findControl(const QString &name) const;

    // Gives controls that show no caption of their own (pictures, fields, lists, sliders)
    // the name a screen reader speaks for them.
    static void setAccessibleNames(std::initializer_list<std::pair<QWidget *, const char *>> names);

    // Gives the window a menu bar across its top; the controls' area starts below it.
    void setMenuBar(QMenuBar *bar);
    QMenuBar *menuBar() const { return m_menuBar; }

    // The frame as the program stores it: the area below the menu bar that holds the
    // controls, in screen coordinates.
    int Top() const { return geometry().top() + m_menuHeight; }
    int Left() const { return geometry().left(); }
    int Width() const { return width(); }
    int Height() const { return height() - m_menuHeight; }
    void setFrame(int top, int left, int width, int height);
    // Sets a frame that may come from a file: one that lies on the screens' available
    // area is set as it is; any other is moved, then shrunk (never below the minimum
    // size), onto a screen. The window manager's frame (title bar and borders) counts
    // too: once the window is shown and that frame is known, the window is fitted again
    // with it, so that the title bar stays on the screen.
    void placeFrame(int top, int left, int width, int height);

    // Shows the window modally and returns when it has closed.
    void showModal();
    // Shows the window attached to parent, blocking parent until it closes.
    void showWithin(QWidget *parent);
    // Brings the window forward (and shows it when hidden).
    void Show();

    bool isClosed() const { return m_closed; }

    // Lays the controls out for the window's current size by their locked edges.
    void applyLocks();

    // Runs the window's Open event and shows it when its record says so; called once by
    // the accessor that made it.
    void open();

    // Every window of the program that is still open, in the order they were made.
    static QList<Window *> openWindows();

Q_SIGNALS:
    // The window was closed (by its close box or by code); it is deleted soon after.
    void closed();

protected:
    // The window's own events, for subclasses.
    virtual void Event_Open() {}
    virtual void Event_Moved() {}
    virtual void Event_Resized() {}
    virtual void Event_Resizing() {}
    // The key as text; the arrow keys give the characters of ArrowKey. Returns true
    // when the window handled the key.
    virtual bool Event_KeyDown(const QString &key);

    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QWidget *checkedKind(QWidget *control, const QMetaObject *expected);
    // The controls' area in window coordinates: below the menu bar, at its present size.
    QRect controlsArea() const;
    QAbstractButton *buttonWithFlag(ControlFlag flag) const;

    void applySizeLimits();
    // The window rectangle of a frame, menu bar included.
    WantedFrame windowFrame(int top, int left, int width, int height) const;
    // The window rectangle placeFrame gives wanted inside a window manager's frame of
    // that decoration.
    QRect fittedFrame(const WantedFrame &wanted, QMargins decoration) const;

    WindowRecord m_record;
    ControlLayout m_layout{QSize(m_record.width, m_record.height)};
    QPointer<QMenuBar> m_menuBar;
    int m_menuHeight = 0;
    bool m_closed = false;
    // The frame placeFrame was given, kept until the window is first shown on the screen
    // and fitted again with the window manager's frame.
    std::optional<WantedFrame> m_placedFrame;
};

// How a window that an accessor makes is shown: as windows open, taking the focus, or
// without taking it from the window the user is working in.
enum class Opening { Focused, InBackground };

// The accessor of a window class's implicit instance: the open window of that class, or
// a new one (laid out, its controls made, its Open event run) when none is open.
template<class T>
T &implicitInstance(Opening opening = Opening::Focused)
{
    static QPointer<T> window;
    if (!window || window->isClosed()) {
        window = new T();
        if (opening == Opening::InBackground)
            window->setAttribute(Qt::WA_ShowWithoutActivating);
        window->open();
    }
    return *window;
}

// The open window of a class, or null; makes nothing.
template<class T>
T *openInstance()
{
    for (Window *w : Window::openWindows())
        if (auto *t = qobject_cast<T *>(w))
            return t;
    return nullptr;
}

} // namespace qv
