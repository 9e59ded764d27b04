#include "core/Menu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace qv {

namespace {
Menu *&menuInstance()
{
    static Menu *menu = nullptr;
    return menu;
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
}

Menu::~Menu()
{
    qDeleteAll(m_menus);
}

QMenu *Menu::addMenu(const char *name, const char *text, bool autoEnable)
{
    auto *menu = new QMenu(QString::fromUtf8(text));
    menu->setObjectName(QString::fromUtf8(name));
    menu->menuAction()->setObjectName(QString::fromUtf8(name));
    Q_UNUSED(autoEnable);
    m_menus.append(menu);
    return menu;
}

void Menu::addItem(QMenu *menu, const ItemRecord &item)
{
    if (QLatin1String(item.text) == QLatin1String("-")) {
        menu->addSeparator()->setObjectName(QString::fromUtf8(item.name));
        return;
    }
    auto *action = new QAction(QString::fromUtf8(item.text), menu);
    action->setObjectName(QString::fromUtf8(item.name));
    if (*item.shortcut)
        action->setShortcut(QKeySequence(QString::fromUtf8(item.shortcut)));
    action->setEnabled(item.autoEnable);
    menu->addAction(action);
}

void Menu::Untitled1()
{
    QMenu *file = addMenu("UntitledMenu2", "File", false);
    addItem(file, {"newBio", "New Biorhythm", "Ctrl+N", true});
    addItem(file, {"colors", "Color settings...", "Ctrl+K", true});
    addItem(file, {"FileQuit", "Quit", "Ctrl+Q", true});
    addItem(file, {"About", "About Quorvelant", "", true});
    QAction *quit = item(QStringLiteral("FileQuit"));
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, this, [] { quitApplication(); });
    item(QStringLiteral("About"))->setMenuRole(QAction::AboutRole);
}

void Menu::Untitled2()
{
    QMenu *edit = addMenu("UntitledMenu0", "Edit", false);
    addItem(edit, {"EditUndo", "Undo", "Ctrl+Z", false});
    addItem(edit, {"UntitledMenu1", "-", "", false});
    addItem(edit, {"EditCut", "Cut", "Ctrl+X", false});
    addItem(edit, {"EditCopy", "Copy", "Ctrl+C", false});
    addItem(edit, {"EditPaste", "Paste", "Ctrl+V", false});
    addItem(edit, {"EditClear", "Clear", "", false});
}

void Menu::Untitled4()
{
    QMenu *info = addMenu("Info", "Info", true);
    addItem(info, {"HelpSomeinformations", "Some informations ...", "", true});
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

void Menu::addMenuHandler(const QString &itemName, std::function<bool()> handler)
{
    if (QAction *a = item(itemName))
        connect(a, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
}

void Menu::updateEditItems() {}

void quitApplication()
{
    QCoreApplication::quit();
}

} // namespace qv
