/*
 * Opens a dialog's transfer in a fixed order on one Exchanges: the card select, then the write
 * that opens the group (answered or only sent, and skipped for an empty group), then the version
 * read how.version chooses. A failure anywhere is shown once at the end.
 */
#include "ui/CommTransfer.h"

namespace talvo::ui {

std::string OpenCommTransfer(Exchanges& x, const CommOpening& how) {
    x.sendCardSelect(how.cardNo);
    if (*how.group != '\0') {
        if (how.openAnswered)
            x.write(how.group, how.item, how.data);
        else
            x.send(how.group, how.item, how.data);
    }
    std::string version;
    switch (how.version) {
    case VersionRead::Answered: version = x.read("00", "40"); break;
    case VersionRead::AnyAnswer: version = x.readAny("00", "40"); break;
    case VersionRead::NotRead: break;
    }
    if (!x.ok()) ShowCommTransferFailure(how);
    return version;
}

void ShowCommTransferFailure(const CommOpening& how) {
    if (!how.failure) return;
    if (how.keepsLink)
        ShowTransferMessage(*how.failure);
    else
        ShowTransferLoss(*how.failure);
}

}  // namespace talvo::ui
