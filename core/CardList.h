#pragma once
// Reading which card sits in each slot, and one monitoring pass over all slots.
#include <string>

namespace talvo {

// Reads the model code of slots 1..16 into the records and the overview row heads.
// False when a slot did not answer ("Uploading incomplete" was shown).
bool UploadCardList();

// The model a slot holds, as the card list reads it from the communication
// card (the caller holds the line for it): the slot code, "NONE" for an empty
// slot, a power monitor's full model text from the card itself. "" when the
// slot code was not answered, "CNG" or "NEEDLESS" when it was refused.
std::string ReadSlotModel(int slot, int retries);

// Whether the card selected for `slot` is still the one a screen was read
// from (`expected`, the model the card list gave for the slot). The caller
// holds the line for the slot and has selected it; the card's own model is
// read (group "00" item "04"). A model that differs is looked at once more
// after a fresh select, so that a select the station did not take is not taken
// for a changed card. A card that refuses its model does not say otherwise.
enum class CardCheck { Same, Other, Unanswered };
struct CardInSlot {
    CardCheck check = CardCheck::Unanswered;
    std::string model;  // the card's own model text when it gave one
};
CardInSlot CheckSelectedCard(int slot, const std::string& expected, int retries);
// Whether a card reporting `model` is the card of `expected`: the same model,
// or the power monitor's full model where only its code was known.
bool SameCardModel(const std::string& expected, const std::string& model);
// "Slot N now holds another card (MODEL) ...": nothing was written to it.
void TellSlotHoldsOtherCard(int slot, const std::string& model);
// For a dialog's transfer that writes, with the slot's card selected: whether
// it is still the card the card list gave for the slot; another card is told.
CardCheck ConfirmSlotCard(int slot, int retries);

struct PassOptions {
    // Monitoring: the pass ends at the next slot once CycReadOn is cleared (Stop).
    bool stopWhenMonitoringEnds = false;
    // The link was already reported lost (a failed list upload): disconnect quietly.
    bool lossAlreadyShown = false;
    // Monitoring's passes after its first: each is a turn of its own for a stop
    // owed to an actuator (the first pass shares the turn monitoring began).
    bool triesOwedStop = false;
};

// One pass over the slots whose card type is known: live values and lamps into
// the overview rows. A card that stops answering is reported once ("Uploading
// incomplete") and disconnects. False when the pass ended early.
bool ReadAllCardsCycData(PassOptions options = {});
// Passes back to back while CycReadOn is set and each pass succeeds.
void RunCycRead();

}  // namespace talvo
