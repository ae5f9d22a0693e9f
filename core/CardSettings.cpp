#include "core/CardSettings.h"

#include <vector>

#include "core/Globals.h"
#include "core/Overview.h"
#include "core/OwedStops.h"
#include "core/TextHelpers.h"
#include "platform/Services.h"

namespace talvo {

namespace {

// A model as the card list and the overview show it (a power monitor's full
// model and its display name, the universal input card's "YK4/A" and "YK4A"
// are one card each).
std::string shown(const std::string& model) { return CardDisplayName(model); }

// Settings-file records that gave no settings and were not told yet: the
// slot, the card the file wrote the record for, and the card the slot holds.
struct ForOtherCard {
    int slot;
    std::string fileType, card;
};
std::vector<ForOtherCard>& untold() {
    static std::vector<ForOtherCard> d;
    return d;
}

std::string cardName(const std::string& card) {
    return card.empty() || card == "NONE" ? "no card" : shown(card);
}

}  // namespace

std::string CardNameFromModel(const std::string& reply) {
    const std::string head = TextBeforeColon(reply);
    if (head == "HM3EX") return head;
    const std::size_t prefix = StartsWith(head, "VU3") ? 4 : 3;
    return head.size() > prefix ? head.substr(prefix) : std::string();
}

bool SameCard(const std::string& a, const std::string& b) { return a == b || shown(a) == shown(b); }

namespace {

// Whether what the record holds is `model`'s card's.
bool heldFor(const CardRecord& r, int slot, const std::string& model) {
    const std::string& owner = r.SettingsCard();
    if (!owner.empty()) return SameCard(owner, model);
    // Record 17 takes its card type only when a dialog reads it: what it
    // holds before is the communication card's now there.
    return slot == CardRecordTable::kCommCard;
}

}  // namespace

bool ListingForgets(int slot, const std::string& model) {
    const CardRecord* r = G().CardRecords.get(slot);
    return r && r->holdsSettings() && !heldFor(*r, slot, model);
}

bool ListedCardAgreed(int slot, const std::string& model, const std::function<std::string()>& readAgain) {
    if (!ListingForgets(slot, model) && !StopOwedToOther(slot, model)) return true;
    if (!readAgain || readAgain() != model) return false;
    DropStopsOwedToOther(slot, model);
    return true;
}

void CardListed(int slot, const std::string& model) {
    CardRecord* r = G().CardRecords.get(slot);
    if (!r || heldFor(*r, slot, model)) return;
    // Another card (or none): nothing the record holds is this one's.
    const bool fromFile = !r->FileType.empty() && r->FileType == r->SettingsCard();
    if (r->holdsSettings() && (fromFile || r->CardType.empty())) untold().push_back({slot, r->FileType, model});
    r->forgetSettings();
    r->FileType.clear();
    r->Version.clear();
}

void CommCardFound(const std::string& name) {
    CardListed(CardRecordTable::kCommCard, name);
    G().CardRecords.get(CardRecordTable::kCommCard)->CardType = name;
    TellRecordsForOtherCards();
}

std::string CommCardOwner() {
    const std::string& read = CommCardRecord().CardType;
    // The communication card connected, before any of its dialogs read it.
    if (read.empty() && G().Connected) return CardNameFromModel(G().CommCardModel);
    return read;
}

bool FileRecordFits(int slot, const CardRecord& fromFile) {
    const CardRecord* r = G().CardRecords.get(slot);
    if (!r) return true;
    const std::string card = slot == CardRecordTable::kCommCard ? CommCardOwner() : r->CardType;
    if (card.empty() || SameCard(fromFile.FileType, card)) return true;
    if (fromFile.holdsSettings()) untold().push_back({slot, fromFile.FileType, card});
    return false;
}

void TellRecordsForOtherCards() {
    std::vector<ForOtherCard> told;
    told.swap(untold());
    if (told.empty()) return;
    std::string list;
    for (const ForOtherCard& d : told) {
        if (!list.empty()) list += "; ";
        list += (d.slot == CardRecordTable::kCommCard ? std::string("communication card")
                                                       : "slot " + std::to_string(d.slot)) +
                " (written for " + cardName(d.fileType) + ", holds " + cardName(d.card) + ")";
    }
    if (auto* box = platform::services().messages)
        box->show("Settings file records written for another card give it no settings: " + list + ".",
                  "Settings file", platform::MsgIcon::Information);
}

}  // namespace talvo
