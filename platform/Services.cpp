/*
 * Holds the process-wide service set and two pieces of shared UI state. One is a depth counter
 * that EventLevelScope raises and lowers. The other is a stack of open modal-window ids that
 * ModalScope pushes on construction and removes on destruction, then tells the closed listener.
 */
#include "platform/Services.h"

#include <algorithm>
#include <vector>

namespace talvo::platform {

Services& services() {
    static Services s;
    return s;
}

std::int64_t NowMs() {
    const Clock* c = services().clock;
    // Without an installed clock, time reads as 0 rather than failing.
    return c ? c->nowMs() : 0;
}

namespace {
int level = 0;

struct Modals {
    std::vector<int> open;
    // Starts at 1 so no modal window ever takes id 0, the main window's id.
    int next = 1;
    std::function<void()> closed;
};
Modals& modals() {
    static Modals m;
    return m;
}
}  // namespace

int eventLevel() { return level; }
EventLevelScope::EventLevelScope() { ++level; }
EventLevelScope::~EventLevelScope() { --level; }

int topModal() { return modals().open.empty() ? 0 : modals().open.back(); }

bool modalOpen(int id) {
    const auto& open = modals().open;
    return id == 0 || std::find(open.begin(), open.end(), id) != open.end();
}

void setModalClosedListener(std::function<void()> listener) { modals().closed = std::move(listener); }

ModalScope::ModalScope() : id_(modals().next++) { modals().open.push_back(id_); }

ModalScope::~ModalScope() {
    auto& open = modals().open;
    // Removes this id wherever it sits, not only from the top, so scopes may end out of order.
    open.erase(std::remove(open.begin(), open.end(), id_), open.end());
    if (modals().closed) modals().closed();
}

}  // namespace talvo::platform
