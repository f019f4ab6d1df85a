// The command table as Qt actions, menus, toolbars and boxes. Each command becomes one
// QAction with its caption, its shortcut shown beside it, and the enabling and checked states
// that Refresh reads from the shell; the boxes of the toolbars become combo boxes. Triggering
// reports the command's id, and nothing else is decided here.
#pragma once

#include <QHash>
#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>

class QAction;
class QActionGroup;
class QComboBox;
class QMainWindow;
class QMenu;
class QToolBar;

namespace moshu {

class CommandBinding : public QObject {
    Q_OBJECT

  public:
    explicit CommandBinding(QMainWindow* window);

    // Creates the actions, the menus (file, view with its themes, help) and both toolbars.
    void Build();

    QAction* action(int32_t id) const { return actions_.value(id, nullptr); }
    QComboBox* box(int32_t id) const { return boxes_.value(id, nullptr); }
    QToolBar* mainToolBar() const { return mainBar_; }
    QToolBar* zoomToolBar() const { return zoomBar_; }
    QMenu* fileMenu() const { return fileMenu_; }
    QMenu* viewMenu() const { return viewMenu_; }
    // Where the recent files stand: before the exit command.
    QAction* exitAction() const { return action(57665); }

    // Sets every action's enabled and checked state from the rules.
    void Refresh(const std::function<bool(int32_t)>& enabled,
                 const std::function<std::optional<bool>(int32_t)>& checked);

  signals:
    void commandTriggered(int id);
    // A box's user chose entry `index`.
    void boxActivated(int id, int index);

  private:
    QAction* MakeAction(int32_t id);

    QMainWindow* window_;
    QHash<int32_t, QAction*> actions_;
    QHash<int32_t, QComboBox*> boxes_;
    QToolBar* mainBar_ = nullptr;
    QToolBar* zoomBar_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QActionGroup* themes_ = nullptr;
};

}  // namespace moshu
