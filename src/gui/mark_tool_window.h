// The mark tool (標記工具): a small floating window with one button per kind of markup, in
// the order of the markup table. A button asks the text pane to insert its markup.
#pragma once

#include <QDialog>
#include <functional>

class QPushButton;

namespace moshu {

class MarkToolWindow : public QDialog {
    Q_OBJECT

  public:
    // `insert` receives the id of the button pressed.
    MarkToolWindow(QWidget* parent, std::function<void(int)> insert);

    // The button of markup `id`, null when there is none.
    QPushButton* button(int id) const;
};

}  // namespace moshu
