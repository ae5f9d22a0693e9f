#include "core/DipSwitch.h"

#include "core/CardAnswers.h"
#include "core/CardSelected.h"
#include "core/CardSettings.h"
#include "core/Globals.h"
#include "core/LineTurn.h"
#include "core/Overview.h"
#include "core/Protocol.h"
#include "core/TextHelpers.h"

namespace talvo {

namespace {

// Text index of each hex digit, low digit before high digit of SW1, SW2, SW3.
constexpr int kDigitAt[6] = {1, 0, 4, 3, 7, 6};

}  // namespace

void txtCDataDraw(DipSwitchModel& model, int row, const std::string& switchText) {
    if (row < 0 || row >= DipSwitchModel::kRows) return;
    for (int q = 0; q < 6; ++q) {
        const auto at = static_cast<std::size_t>(kDigitAt[q]);
        if (at >= switchText.size()) continue;
        const int value = UpperHexDigitOf(switchText[at]);
        if (value < 0) continue;
        for (int b = 0; b < 4; ++b)
            model.cells[static_cast<std::size_t>(24 * row + 4 * q + b)] =
                (value >> b) & 1 ? colors::Black : colors::White;
    }
}

bool ReadDipSwitches(DipSwitchModel& model, const std::function<void(int row)>& rowChanged) {
    auto changed = [&](int row) {
        if (rowChanged) rowChanged(row);
    };
    // The slot list is the communication card's.
    Globals& g = G();
    g.SlotInUse.fill(false);

    const CardSelected comm("0");
    if (!comm) return false;
    WriteItem(3, "00", "01", "F");

    for (int i = 0; i < DipSwitchModel::kRows; ++i) {
        const int slot = i + 1;
        // Only an answer in the slot list's own form names a card; a refusal
        // is shown as the card words it, anything else as no answer.
        const CardAnswer answer = ReadSlotAnswer(slot, 3);
        std::string name = answer.text;
        // The card list is read here too: the settings another card left in
        // the record go, and so does a stop owed to an actuator no longer
        // listed, when a second read names the same card.
        if (answer.kind == Answer::Card) {
            // The list names a power monitor by its family only: one whose
            // record is a power monitor's is that card (its full model is not
            // in this list: its Upload reads it).
            const std::string& owner = g.CardRecords.get(slot)->SettingsCard();
            const auto asRecorded = [&owner](const std::string& code) {
                const std::string listed = ListedCard(code);
                return StartsWith(listed, "GBH") && StartsWith(owner, "GBH") ? owner : listed;
            };
            const std::string listed = asRecorded(name);
            const bool taken = ListedCardAgreed(slot, listed, [slot, &asRecorded] {
                const CardAnswer again = ReadSlotAnswer(slot, 3);
                return again.kind == Answer::Card ? asRecorded(again.text) : std::string();
            });
            if (taken) CardListed(slot, listed);
            // Two reads that disagree name no card.
            if (!taken) name.clear();
        }
        if (name == "UNKNOWN") {
            g.SlotInUse[i] = false;
            model.name[i] = model.version[i] = model.switchText[i] = "-";
            txtCDataDraw(model, i, "00,00,00");
        } else {
            // A slot that did not answer is read like a card; its reads fail below.
            g.SlotInUse[i] = true;
            model.name[i] = name;
        }
        changed(i);
    }

    for (int i = 0; i < DipSwitchModel::kRows; ++i) {
        if (!g.SlotInUse[i]) continue;
        const CardSelected card(i + 1, 3, SelectFrames::ItemThenF);
        if (!card) return false;
        model.version[i] = TextAfterColon(ReadItem(3, "00", "40"));
        changed(i);
        const std::string s = TextAfterColon(ReadItem(3, "00", "39"));
        model.switchText[i] = s;
        // "CNG" and "NEEDLESS" say the card has no switch text; their letters are not digits.
        if (!IsRefusal(s)) txtCDataDraw(model, i, s);
        changed(i);
    }
    return true;
}

}  // namespace talvo
