#include "core/Menu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <utility>

namespace qv {

namespace {

Menu *&menuInstance()
{
    static Menu *menu = nullptr;
    return menu;
}

// Whether the program's commands may run now: not while a modal dialog (the date
// picker, the settings sheet) is the window in front.
bool commandsBlocked()
{
    const QWidget *active = QApplication::activeWindow();
    return active && active->isVisible() && active->isModal();
}

bool clipboardHasText()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

// What the Edit items can do on a field now.
struct EditAbilities
{
    bool undo = false;
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool clear = false;
};

EditAbilities abilitiesOf(QWidget *target)
{
    EditAbilities can;
    if (!target || !target->isEnabled())
        return can;
    if (auto *line = qobject_cast<QLineEdit *>(target)) {
        const bool editable = !line->isReadOnly();
        const bool selected = line->hasSelectedText();
        const bool shown = line->echoMode() == QLineEdit::Normal; // hidden text is not copied out
        can.undo = editable && line->isUndoAvailable();
        can.cut = editable && selected && shown;
        can.copy = selected && shown;
        can.paste = editable && clipboardHasText();
        can.clear = editable && selected;
    } else if (auto *area = qobject_cast<QPlainTextEdit *>(target)) {
        const bool editable = !area->isReadOnly();
        const bool selected = area->textCursor().hasSelection();
        can.undo = editable && area->document()->isUndoAvailable();
        can.cut = editable && selected;
        can.copy = selected;
        can.paste = editable && area->canPaste();
        can.clear = editable && selected;
    }
    return can;
}

} // namespace

Menu &Menu::instance()
{
    Menu *&m = menuInstance();
    if (!m) {
        m = new Menu();
    }
    return *m;
}

void Menu::release()
{
    delete menuInstance();
    menuInstance() = nullptr;
}

Menu::Menu()
{
    Untitled1();
    Untitled2();
    Untitled4();

    if (qApp) {
        connect(qApp, &QApplication::focusChanged, this, &Menu::focusMoved);
        connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &Menu::updateEditItems);
        focusMoved(nullptr, QApplication::focusWidget());
    }
    for (QMenu *m : std::as_const(m_menus))
        connect(m, &QMenu::aboutToHide, this, &Menu::menuClosed, Qt::QueuedConnection);
}

Menu::~Menu()
{
    // Deleting an open menu moves the focus; nothing may reach this half-released menu
    // bar then, so stop listening before the menus go.
    if (qApp) {
        QObject::disconnect(qApp, nullptr, this, nullptr);
        QObject::disconnect(QGuiApplication::clipboard(), nullptr, this, nullptr);
    }
    for (const QMetaObject::Connection &c : std::as_const(m_targetConnections))
        disconnect(c);
    qDeleteAll(std::exchange(m_menus, {}));
}

QMenu *Menu::addMenu(const char *name, const char *text)
{
    // The text carries the menu's keyboard letter after '&' (Alt+F); the letter is shown
    // underlined, the '&' never.
    auto *menu = new QMenu(QString::fromUtf8(text));
    menu->setObjectName(QString::fromUtf8(name));
    menu->menuAction()->setObjectName(QString::fromUtf8(name));
    m_menus.append(menu);
    return menu;
}

QAction *Menu::addItem(QMenu *menu, const char *name, const char *text, const char *shortcut)
{
    if (QLatin1String(text) == QLatin1String("-")) {
        QAction *separator = menu->addSeparator();
        separator->setObjectName(QString::fromUtf8(name));
        return separator;
    }
    auto *action = new QAction(QString::fromUtf8(text), menu);
    action->setObjectName(QString::fromUtf8(name));
    if (*shortcut)
        action->setShortcut(QKeySequence(QString::fromUtf8(shortcut)));
    menu->addAction(action);
    return action;
}

void Menu::Untitled1()
{
    fileMenu = addMenu("UntitledMenu2", "&File");
    newBio = addItem(fileMenu, "newBio", "&New Biorhythm", "Ctrl+N");
    colors = addItem(fileMenu, "colors", "&Color settings...", "Ctrl+K");
    fileQuit = addItem(fileMenu, "FileQuit", "&Quit", "Ctrl+Q");
    about = addItem(fileMenu, "About", "&About Quorvelant");
    fileQuit->setMenuRole(QAction::QuitRole);
    about->setMenuRole(QAction::AboutRole);
    addMenuHandler(fileQuit, [] {
        quitApplication();
        return true;
    });
}

void Menu::Untitled2()
{
    editMenu = addMenu("UntitledMenu0", "&Edit");
    editUndo = addItem(editMenu, "EditUndo", "&Undo", "Ctrl+Z");
    addItem(editMenu, "UntitledMenu1", "-");
    editCut = addItem(editMenu, "EditCut", "Cu&t", "Ctrl+X");
    editCopy = addItem(editMenu, "EditCopy", "&Copy", "Ctrl+C");
    editPaste = addItem(editMenu, "EditPaste", "&Paste", "Ctrl+V");
    editClear = addItem(editMenu, "EditClear", "C&lear");
    for (QAction *command : {editUndo, editCut, editCopy, editPaste, editClear}) {
        command->setEnabled(false);
        connect(command, &QAction::triggered, this, [this, command] { runEditCommand(command); });
    }
    connect(editMenu, &QMenu::aboutToShow, this, &Menu::updateEditItems);
}

void Menu::Untitled4()
{
    infoMenu = addMenu("Info", "&Info");
    // F1, the desktop's key for a program's help.
    helpSomeinformations = addItem(infoMenu, "HelpSomeinformations", "&Some informations ...", "F1");
}

QMenu *Menu::menu(const QString &name) const
{
    for (QMenu *m : m_menus)
        if (m->objectName() == name)
            return m;
    return nullptr;
}

QAction *Menu::item(const QString &name) const
{
    for (QMenu *m : m_menus)
        for (QAction *a : m->actions())
            if (a->objectName() == name)
                return a;
    return nullptr;
}

QMenuBar *Menu::menuBarFor(QWidget *window)
{
    auto *bar = new QMenuBar(window);
    for (QMenu *m : m_menus)
        bar->addMenu(m);
    return bar;
}

void Menu::addMenuHandler(QAction *command, std::function<bool()> handler)
{
    // The File and Info shortcuts act from every window of the program whose menu bar
    // a modal dialog does not block; the About, help and settings windows have no menu
    // bar of their own.
    command->setShortcutContext(Qt::ApplicationShortcut);
    connect(command, &QAction::triggered, this, [handler = std::move(handler)] {
        if (!commandsBlocked())
            handler();
    });
}

void Menu::focusMoved(QWidget *before, QWidget *now)
{
    // A menu opened by its keyboard letter gives the menu bar the focus; the Edit items
    // still act on the field that had it before, and Escape gives it back (menuClosed).
    const auto isMenu = [](QWidget *w) { return qobject_cast<QMenuBar *>(w) || qobject_cast<QMenu *>(w); };
    if (isMenu(now)) {
        if (!isMenu(before))
            m_focusBeforeMenu = before;
        // A line edit drops its selection when the menu bar takes the focus (not when a
        // menu opens under the mouse); it is selected again for the Edit items.
        if (auto *line = qobject_cast<QLineEdit *>(m_editTarget.data()); line && before == line && m_keptSelection)
            line->setSelection(m_keptSelection->first, m_keptSelection->second);
        m_keptSelection.reset();
        updateEditItems();
        return;
    }
    QWidget *target = (qobject_cast<QLineEdit *>(now) || qobject_cast<QPlainTextEdit *>(now)) ? now : nullptr;
    if (target != m_editTarget) {
        for (const QMetaObject::Connection &c : std::as_const(m_targetConnections))
            disconnect(c);
        m_targetConnections.clear();
        if (m_editTarget)
            m_editTarget->removeEventFilter(this);
        m_editTarget = target;
        if (auto *line = qobject_cast<QLineEdit *>(target)) {
            line->installEventFilter(this);
            m_targetConnections << connect(line, &QLineEdit::selectionChanged, this, &Menu::updateEditItems)
                                << connect(line, &QLineEdit::textChanged, this, &Menu::updateEditItems);
        } else if (auto *area = qobject_cast<QPlainTextEdit *>(target)) {
            m_targetConnections << connect(area, &QPlainTextEdit::selectionChanged, this, &Menu::updateEditItems)
                                << connect(area, &QPlainTextEdit::undoAvailable, this, &Menu::updateEditItems)
                                << connect(area, &QPlainTextEdit::textChanged, this, &Menu::updateEditItems);
        }
    }
    updateEditItems();
}

bool Menu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusAboutToChange && watched == m_editTarget &&
        static_cast<QFocusEvent *>(event)->reason() == Qt::MenuBarFocusReason) {
        // Noted as start and length from the cursor's end, so the cursor stays where it is.
        m_keptSelection.reset();
        if (auto *line = qobject_cast<QLineEdit *>(watched); line && line->hasSelectedText()) {
            const int start = line->selectionStart();
            const int length = line->selectionLength();
            m_keptSelection =
                line->cursorPosition() == start ? std::pair(start + length, -length) : std::pair(start, length);
        }
    }
    return QObject::eventFilter(watched, event);
}

void Menu::menuClosed()
{
    // A menu closed by Escape leaves the menu bar holding the focus, waiting for a menu's
    // letter: what the user types next would be lost on it. The focus goes back to where
    // it was before the menu opened (to the window itself when no control had it), unless
    // another menu is open by now.
    auto *bar = qobject_cast<QMenuBar *>(QApplication::focusWidget());
    if (!bar || QApplication::activePopupWidget())
        return;
    QWidget *before = m_focusBeforeMenu;
    if (before && before->window() == bar->window() && before->isVisible() && before->isEnabled())
        before->setFocus(Qt::MenuBarFocusReason);
    else
        bar->clearFocus();
}

void Menu::updateEditItems()
{
    const EditAbilities can = abilitiesOf(m_editTarget);
    editUndo->setEnabled(can.undo);
    editCut->setEnabled(can.cut);
    editCopy->setEnabled(can.copy);
    editPaste->setEnabled(can.paste);
    editClear->setEnabled(can.clear);
}

void Menu::runEditCommand(QAction *command)
{
    // Checked again: a shortcut may arrive before the items have caught up.
    const EditAbilities can = abilitiesOf(m_editTarget);
    if (auto *line = qobject_cast<QLineEdit *>(m_editTarget.data())) {
        if (command == editUndo && can.undo)
            line->undo();
        else if (command == editCut && can.cut)
            line->cut();
        else if (command == editCopy && can.copy)
            line->copy();
        else if (command == editPaste && can.paste)
            line->paste();
        else if (command == editClear && can.clear)
            line->del(); // with a selection, removes just the selection
    } else if (auto *area = qobject_cast<QPlainTextEdit *>(m_editTarget.data())) {
        if (command == editUndo && can.undo) {
            area->undo();
        } else if (command == editCut && can.cut) {
            area->cut();
        } else if (command == editCopy && can.copy) {
            area->copy();
        } else if (command == editPaste && can.paste) {
            area->paste();
        } else if (command == editClear && can.clear) {
            QTextCursor cursor = area->textCursor();
            cursor.removeSelectedText();
            area->setTextCursor(cursor);
        }
    }
    updateEditItems();
}

void quitApplication()
{
    QCoreApplication::quit();
}

} // namespace qv
