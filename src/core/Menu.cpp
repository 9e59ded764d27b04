#include "core/Menu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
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

const char *const kEditItems[] = {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear"};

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
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusMoved(now); });
        connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &Menu::updateEditItems);
        focusMoved(QApplication::focusWidget());
    }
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
    auto *menu = new QMenu(QString::fromUtf8(text));
    menu->setObjectName(QString::fromUtf8(name));
    menu->menuAction()->setObjectName(QString::fromUtf8(name));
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
    QMenu *file = addMenu("UntitledMenu2", "File");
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
    QMenu *edit = addMenu("UntitledMenu0", "Edit");
    addItem(edit, {"EditUndo", "Undo", "Ctrl+Z", false});
    addItem(edit, {"UntitledMenu1", "-", "", false});
    addItem(edit, {"EditCut", "Cut", "Ctrl+X", false});
    addItem(edit, {"EditCopy", "Copy", "Ctrl+C", false});
    addItem(edit, {"EditPaste", "Paste", "Ctrl+V", false});
    addItem(edit, {"EditClear", "Clear", "", false});
    for (const char *name : kEditItems) {
        const QString itemName = QString::fromLatin1(name);
        connect(item(itemName), &QAction::triggered, this, [this, itemName] { runEditCommand(itemName); });
    }
    connect(edit, &QMenu::aboutToShow, this, &Menu::updateEditItems);
}

void Menu::Untitled4()
{
    QMenu *info = addMenu("Info", "Info");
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

void Menu::focusMoved(QWidget *now)
{
    QWidget *target = (qobject_cast<QLineEdit *>(now) || qobject_cast<QPlainTextEdit *>(now)) ? now : nullptr;
    if (target != m_editTarget) {
        for (const QMetaObject::Connection &c : std::as_const(m_targetConnections))
            disconnect(c);
        m_targetConnections.clear();
        m_editTarget = target;
        if (auto *line = qobject_cast<QLineEdit *>(target)) {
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

void Menu::updateEditItems()
{
    const EditAbilities can = abilitiesOf(m_editTarget);
    item(QStringLiteral("EditUndo"))->setEnabled(can.undo);
    item(QStringLiteral("EditCut"))->setEnabled(can.cut);
    item(QStringLiteral("EditCopy"))->setEnabled(can.copy);
    item(QStringLiteral("EditPaste"))->setEnabled(can.paste);
    item(QStringLiteral("EditClear"))->setEnabled(can.clear);
}

void Menu::runEditCommand(const QString &itemName)
{
    // Checked again: a shortcut may arrive before the items have caught up.
    const EditAbilities can = abilitiesOf(m_editTarget);
    if (auto *line = qobject_cast<QLineEdit *>(m_editTarget.data())) {
        if (itemName == QLatin1String("EditUndo") && can.undo)
            line->undo();
        else if (itemName == QLatin1String("EditCut") && can.cut)
            line->cut();
        else if (itemName == QLatin1String("EditCopy") && can.copy)
            line->copy();
        else if (itemName == QLatin1String("EditPaste") && can.paste)
            line->paste();
        else if (itemName == QLatin1String("EditClear") && can.clear)
            line->del(); // with a selection, removes just the selection
    } else if (auto *area = qobject_cast<QPlainTextEdit *>(m_editTarget.data())) {
        if (itemName == QLatin1String("EditUndo") && can.undo) {
            area->undo();
        } else if (itemName == QLatin1String("EditCut") && can.cut) {
            area->cut();
        } else if (itemName == QLatin1String("EditCopy") && can.copy) {
            area->copy();
        } else if (itemName == QLatin1String("EditPaste") && can.paste) {
            area->paste();
        } else if (itemName == QLatin1String("EditClear") && can.clear) {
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
