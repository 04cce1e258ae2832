#pragma once
// The user's part in a command's modal dialog, for the desktop program's tests (Qt: only
// the shell tests include this).

#include <QDialog>

#include <functional>
#include <utility>

#include "shell/plancommands.h"

namespace dialogplay {

// While it lives, every dialog a command runs modally is handed to play instead of being
// shown, when it is a Dialog (what play returns is the dialog's result); any other dialog
// is rejected. Restores the real modal run when it goes.
template <class Dialog> class PlayDialog {
public:
    explicit PlayDialog(std::function<int(Dialog &)> play) {
        SetDialogRunner([play = std::move(play)](QDialog &d) {
            auto *dlg = qobject_cast<Dialog *>(&d);
            return dlg ? play(*dlg) : int(QDialog::Rejected);
        });
    }
    ~PlayDialog() { SetDialogRunner({}); }
    PlayDialog(const PlayDialog &) = delete;
    PlayDialog &operator=(const PlayDialog &) = delete;
};

} // namespace dialogplay
