#pragma once
// Which of the communication card's dialogs "SpecialSetting" opens.
#include <string>

#include "ui/CommDialogs.h"

namespace talvo::shell {

using ui::CommDialog;

// The dialog "SpecialSetting" opens for a communication card model, if any:
// the Ethernet dialog for "OW" models (not "OWHD") and "K6-QA" and "HM3EX",
// unless the card is a master; the fieldbus dialog for "OP1" and "OP2";
// "OXF1F", "OXF", "OG1", "OVRT" and "QFODH" each their own.
bool SpecialDialogOf(const std::string& model, bool isMaster, CommDialog& kind);

}  // namespace talvo::shell
