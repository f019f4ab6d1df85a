// The 白文 switch: the book typeset as its plain edition, without notes, head notes and side
// notes.
#pragma once

namespace moshu {

class MainWindow;

// Whether the document can be typeset as its plain edition; the switch is disabled while it
// cannot.
bool PlainEditionAvailable();
// Switches between the plain edition and the full one.
void TogglePlainEdition(MainWindow& window);

}  // namespace moshu
