// The menu bar: File, Edit and Info. Built once; every main window shows the same menus
// and actions in a menu bar of its own, so each shortcut works from any of them.
#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>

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

    // A menu or item by its name.
    QMenu *menu(const QString &name) const;
    QAction *item(const QString &name) const;

    // A menu bar for window that shows the shared menus.
    QMenuBar *menuBarFor(QWidget *window);

    // Binds a menu command by item name to its handler, which returns true when it
    // handled the command.
    void addMenuHandler(const QString &itemName, std::function<bool()> handler);

    // The text field the Edit items act on: the focused line edit or plain-text area,
    // or null.
    QWidget *editTarget() const { return m_editTarget; }

private:
    Menu();
    ~Menu() override;

    struct ItemRecord
    {
        const char *name;
        const char *text;
        const char *shortcut;
        bool autoEnable;
    };
    QMenu *addMenu(const char *name, const char *text);
    void addItem(QMenu *menu, const ItemRecord &item);

    // The Edit items follow the focused text field: what it can undo, whether it has a
    // selection, whether it is editable, and whether the clipboard holds text.
    void focusMoved(QWidget *now);
    void updateEditItems();
    void runEditCommand(const QString &itemName);

    QList<QMenu *> m_menus;
    QPointer<QWidget> m_editTarget;
    QList<QMetaObject::Connection> m_targetConnections;
};

// Ends the application the way "Quit" does.
void quitApplication();

} // namespace qv
