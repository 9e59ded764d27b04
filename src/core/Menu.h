// The menu bar: File, Edit and Info. Built once; every main window shows the same menus
// and actions in a menu bar of its own, so each shortcut works from any of them.
#pragma once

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
    QMenu *addMenu(const char *name, const char *text, bool autoEnable);
    void addItem(QMenu *menu, const ItemRecord &item);
    void updateEditItems();

    QList<QMenu *> m_menus;
};

// Ends the application the way "Quit" does.
void quitApplication();

} // namespace qv
