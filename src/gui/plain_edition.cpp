// The document options have no plain edition yet, so the switch stays disabled and does
// nothing.
#include "gui/plain_edition.h"

namespace moshu {

bool PlainEditionAvailable() {
    return false;
}

void TogglePlainEdition(MainWindow&) {}

}  // namespace moshu
