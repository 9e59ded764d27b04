// The menu bar: File, Edit and Info. Built once; every main window shows the same menus
// and actions in a menu bar of its own. The File and Info commands and their shortcuts
// reach the program from every one of its windows, except from a modal dialog.
#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <utility>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace qv {

class Menu : public QObject
{
    Q_OBJECT
public:
    // The one menu bar, built on the first call.
    static Menu &instance();
    // Releases the menus at exit.
    static void release();

    // Builds the File, Edit and Info menus.
    void Untitled1();
    void Untitled2();
    void Untitled4();

    // The menus and their items.
    QMenu *fileMenu = nullptr;
    QAction *newBio = nullptr;
    QAction *colors = nullptr;
    QAction *fileQuit = nullptr;
    QAction *about = nullptr;
    QMenu *editMenu = nullptr;
    QAction *editUndo = nullptr;
    QAction *editCut = nullptr;
    QAction *editCopy = nullptr;
    QAction *editPaste = nullptr;
    QAction *editClear = nullptr;
    QMenu *infoMenu = nullptr;
    QAction *helpSomeinformations = nullptr;

    // For tests and tools: a menu or item by its object name.
    QMenu *menu(const QString &name) const;
    QAction *item(const QString &name) const;

    // A menu bar for window that shows the shared menus.
    QMenuBar *menuBarFor(QWidget *window);

    // Binds a File or Info command to its handler, which returns true when it handled
    // the command. A command does nothing while a modal dialog is the active window.
    void addMenuHandler(QAction *command, std::function<bool()> handler);

    // The text field the Edit items act on: the focused line edit or plain-text area
    // (the one focused before a menu took the focus), or null.
    QWidget *editTarget() const { return m_editTarget; }

private:
    Menu();
    ~Menu() override;

    QMenu *addMenu(const char *name, const char *text);
    QAction *addItem(QMenu *menu, const char *name, const char *text, const char *shortcut = "");

    // The Edit items follow the focused text field: what it can undo, whether it has a
    // selection, whether it is editable, and whether the clipboard holds text. The menus
    // themselves taking the focus leave them on the field.
    void focusMoved(QWidget *before, QWidget *now);
    void menuClosed();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void updateEditItems();
    void runEditCommand(QAction *command);

    QList<QMenu *> m_menus;
    QPointer<QWidget> m_editTarget;
    QPointer<QWidget> m_focusBeforeMenu;                // where the focus was before a menu took it
    std::optional<std::pair<int, int>> m_keptSelection; // the line edit's, as the menu bar takes the focus
    QList<QMetaObject::Connection> m_targetConnections;
};

// Ends the application the way "Quit" does.
void quitApplication();

} // namespace qv
