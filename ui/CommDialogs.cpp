#include "ui/CommDialogs.h"

#include <map>

#include "core/Connection.h"
#include "core/Overview.h"

namespace talvo::ui {

namespace {
std::map<CommDialog, CommDialogRunner>& runners() {
    static std::map<CommDialog, CommDialogRunner> r;
    return r;
}
}  // namespace

void RegisterCommDialog(CommDialog kind, CommDialogRunner runner) { runners()[kind] = std::move(runner); }

bool RunCommDialog(CommDialog kind, QWidget* owner) {
    const auto it = runners().find(kind);
    if (it == runners().end() || !it->second) return false;
    // The dialog talks to the communication card: no slot is picked under it.
    CardListAway away;
    it->second(owner);
    return true;
}

}  // namespace talvo::ui
