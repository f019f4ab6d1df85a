/*
 * Turns the command table into Qt menus, toolbars and combo boxes belonging to the main window.
 * MakeAction builds one QAction per command, keyed by id, and triggering it only emits
 * commandTriggered with that id. Build makes all actions before the toolbar loop, because the
 * toolbars look those actions up. Theme commands share one exclusive group. Combo-box commands get
 * no action and exist only on the toolbars, where they report boxActivated. Refresh then pushes
 * enabled and checked states from the caller's rules into every action.
 */
#include "gui/command_binding.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "shell/command_table.h"

namespace moshu {

namespace {

// The label is given with an explicit size, so it needs no terminating null.
QString Label(const CommandInfo& info) {
    return QString::fromUtf16(info.label.data(), static_cast<qsizetype>(info.label.size()));
}

QComboBox* MakeBox(int32_t id, const QString& label, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("box%1").arg(id));
    box->setAccessibleName(label);
    box->setToolTip(label);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // ClickFocus keeps the toolbar boxes out of the tab order while a click still focuses them.
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

}  // namespace

CommandBinding::CommandBinding(QMainWindow* window) : QObject(window), window_(window) {}

QAction* CommandBinding::MakeAction(int32_t id) {
    // The pointer is dereferenced without a check, so the id must be in the command table.
    const CommandInfo& info = *FindCommand(id);
    auto* action = new QAction(Label(info), window_);
    action->setObjectName(QStringLiteral("command%1").arg(id));
    action->setToolTip(Label(info));
    if (!info.shortcut.empty()) {
        // The window dispatches the keys itself (see MainWindow::eventFilter); the action only
        // shows them, so a key never reaches two handlers.
        action->setShortcut(
            QKeySequence::fromString(QString::fromUtf8(info.shortcut.data(), info.shortcut.size()),
                                     QKeySequence::PortableText));
        action->setShortcutContext(Qt::WidgetShortcut);
    }
    // Any checking kind other than None makes the action checkable; Refresh sets its state later.
    if (info.checking != Checking::None) action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, id] { emit commandTriggered(id); });
    // The window holds every action, including Menu::None ones that no menu shows.
    window_->addAction(action);
    actions_.insert(id, action);
    return action;
}

void CommandBinding::Build() {
    QMenuBar* bar = window_->menuBar();
    fileMenu_ = bar->addMenu(QStringLiteral("文件(&F)"));
    viewMenu_ = bar->addMenu(QStringLiteral("視圖(&V)"));
    helpMenu_ = bar->addMenu(QStringLiteral("幫助(&H)"));
    QMenu* themeMenu = nullptr;
    themes_ = new QActionGroup(this);
    themes_->setExclusive(true);
    // The accessible names drop the ampersand that marks the menu's mnemonic key.
    for (QMenu* menu : {fileMenu_, viewMenu_, helpMenu_})
        menu->setAccessibleName(menu->title().remove(u'&'));

    for (const CommandInfo& info : CommandTable()) {
        // Combo-box commands get no action here; the toolbar loop turns them into boxes.
        if (info.kind == CommandKind::ComboBox) continue;
        QAction* action = MakeAction(info.id);
        if (info.kind == CommandKind::Theme) {
            // The theme submenu, with its separator, is created at the first theme command, so a
            // table without themes leaves no empty submenu.
            if (!themeMenu) {
                viewMenu_->addSeparator();
                themeMenu = viewMenu_->addMenu(QStringLiteral("窗口主題"));
                themeMenu->setAccessibleName(themeMenu->title());
            }
            themes_->addAction(action);
            themeMenu->addAction(action);
            continue;
        }
        switch (info.menu) {
            case Menu::File:
                // Separators before print and before exit split the file menu into groups.
                if (info.id == ID_FILE_PRINT || info.id == ID_APP_EXIT) fileMenu_->addSeparator();
                fileMenu_->addAction(action);
                break;
            case Menu::View:
                if (info.id == ID_DOUBLE_PAGE || info.id == ID_FIRST_PAGE ||
                    info.id == ID_LAYOUT_PARAMS)
                    viewMenu_->addSeparator();
                viewMenu_->addAction(action);
                break;
            case Menu::Help:
                helpMenu_->addAction(action);
                break;
            // The action still exists, for the toolbars and the window, but no menu lists it.
            case Menu::None:
                break;
        }
    }

    mainBar_ = window_->addToolBar(QStringLiteral("工具欄"));
    mainBar_->setObjectName(QStringLiteral("mainToolBar"));
    zoomBar_ = window_->addToolBar(QStringLiteral("縮放工具欄"));
    zoomBar_->setObjectName(QStringLiteral("zoomToolBar"));
    for (QToolBar* toolbar : {mainBar_, zoomBar_}) {
        toolbar->setAccessibleName(toolbar->windowTitle());
        toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        const Toolbar which = toolbar == mainBar_ ? Toolbar::Main : Toolbar::Zoom;
        for (int32_t id : ToolbarCommands(which)) {
            const CommandInfo& info = *FindCommand(id);
            if (info.kind == CommandKind::ComboBox) {
                QComboBox* box = MakeBox(id, Label(info), toolbar);
                connect(box, &QComboBox::activated, this,
                        [this, id](int index) { emit boxActivated(id, index); });
                toolbar->addWidget(box);
                boxes_.insert(id, box);
                continue;
            }
            QAction* action = actions_.value(id);
            toolbar->addAction(action);
            // widgetForAction gives the tool button that shows the action, and that button gets
            // the caption as its accessible name.
            if (QWidget* button = toolbar->widgetForAction(action))
                button->setAccessibleName(Label(info));
        }
    }
}

void CommandBinding::Refresh(const std::function<bool(int32_t)>& enabled,
                             const std::function<std::optional<bool>(int32_t)>& checked) {
    // Only actions are refreshed, never the boxes. A nullopt from checked leaves an action's check
    // state as it is.
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        it.value()->setEnabled(enabled(it.key()));
        if (const auto on = checked(it.key())) it.value()->setChecked(*on);
    }
}

}  // namespace moshu
