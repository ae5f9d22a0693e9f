#pragma once
// Reading which card sits in each slot, and one monitoring pass over all slots.
#include <string>

#include "core/CardAnswers.h"

namespace talvo {

// Reads the model code of slots 1..16 into the records and the overview row heads.
// False when a slot did not answer ("Uploading incomplete" was shown).
bool UploadCardList();

// What a slot holds, as the card list reads it from the communication card
// (the caller holds the line for it). Only an answer in the slot list's own
// form names a card (core/CardAnswers.h).
struct SlotModel {
    // Card: `model` is the slot's card: its code, "NONE" for an empty slot, a
    // power monitor's full model text from the card itself (or its code when
    // the card gives none). Refused: the slot code was refused (`model` holds
    // "CNG" or "NEEDLESS"). NoForm: only lines without the answer's form came.
    // Unanswered: nothing came.
    Answer kind = Answer::Unanswered;
    std::string model;
    // Whether the card itself refused its model (a power monitor).
    bool modelRefused = false;
};
SlotModel ReadSlotModel(int slot, int retries);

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
