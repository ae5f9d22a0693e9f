#pragma once
// How a transfer of a communication-card dialog opens, in one place: the
// card's select, the write that opens the group the transfer works in, the
// read of the card's version, and the message when any of it fails. The
// dialogs differ only in the data below (which group, whether the version is
// read and must be answered, which message, whether the link stays).
#include <optional>
#include <string>

#include "ui/SettingsDialog.h"

namespace talvo::ui {

// What the opening makes of the card's version (group "00" item "40").
enum class VersionRead {
    Answered,  // read, and no answer fails the transfer
    AnyAnswer, // read, its answer not tested
    NotRead,
};

struct CommOpening {
    // The communication card as its select writes it ("00", or "0" where
    // the dialog has always written that).
    const char* cardNo = "00";
    // The write that opens the group the transfer works in: `item` of
    // `group` := `data`; no group, no write. Its answer is tested only where
    // `openAnswered` (else it is sent, and the transfer goes on either way).
    const char* group = "";
    const char* item = "01";
    const char* data = "1";
    bool openAnswered = false;
    VersionRead version = VersionRead::Answered;
    // What a failed opening shows (none: the transfer tells it later), and
    // whether the link then stays up (the gateway and wireless dialogs) or
    // goes down (a transfer that lost the card).
    std::optional<TransferMessage> failure = std::nullopt;
    bool keepsLink = false;
};

// Opens a transfer on `x`, which has sent nothing yet. The version's reply
// ("" when not read or not answered). x.ok() tells whether the opening went
// through; when it did not, nothing more of the transfer is sent and the
// failure was shown as `how` says.
std::string OpenCommTransfer(Exchanges& x, const CommOpening& how);

// A transfer's failure as `how` tells it (nothing where it names no message).
void ShowCommTransferFailure(const CommOpening& how);

}  // namespace talvo::ui
