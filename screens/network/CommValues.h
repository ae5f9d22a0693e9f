#pragma once
// Where the communication card's dialogs keep a setting that has no field of
// record 17: a setting of record 17 named by the station item it is read and
// written at ("00/59", "17/26"), so that a setting two dialogs show is one
// setting. (What the settings file keeps, the dialogs keep in record 17's
// Param and ChOption fields: ParamKey(17, i).)
#include <string>

#include "ui/DialogValues.h"

namespace talvo::network {

// The group as two digits: "0" and "00" are one group to the card.
inline ui::ValueKey CommKey(const std::string& group, const std::string& item, int ch = 0) {
    return {17, (group.size() == 1 ? "0" + group : group) + "/" + item, ch};
}

}  // namespace talvo::network
