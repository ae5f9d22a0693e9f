/*
 * Maps a communication card's model code to the dialog its special setting command opens, by
 * prefix tests on the code past its first three characters and, for two families, on the whole
 * code.
 */
#include "shell/SpecialSetting.h"

#include <utility>

#include "core/Overview.h"

namespace talvo::shell {

bool SpecialDialogOf(const std::string& model, bool isMaster, CommDialog& kind) {
    // A code of three characters or fewer is tested with an empty tail.
    const std::string tail = model.size() > 3 ? model.substr(3) : std::string();
    // A master card, and the one Ethernet model without settings, have no dialog.
    if (isMaster || StartsWith(tail, "OWHD")) return false;
    if (StartsWith(tail, "OW") || StartsWith(model, "K6-QA") || StartsWith(model, "HM3EX")) {
        kind = CommDialog::Ether;
        return true;
    }
    if (StartsWith(tail, "OP1") || StartsWith(tail, "OP2")) {
        kind = CommDialog::OP;
        return true;
    }
    // Order matters: "OXF1F" is tested before "OXF", else every OXF1F model would get the OXF
    // dialog.
    const std::pair<const char*, CommDialog> own[] = {{"OXF1F", CommDialog::OXF1F}, {"OXF", CommDialog::OXF},
                                                      {"OG1", CommDialog::OG},     {"OVRT", CommDialog::OVRT},
                                                      {"QFODH", CommDialog::QFODH}};
    for (const auto& [stem, k] : own)
        if (StartsWith(tail, stem)) {
            kind = k;
            return true;
        }
    return false;
}

}  // namespace talvo::shell
