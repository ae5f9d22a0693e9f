#include "core/CardSelected.h"

#include "core/CardAnswers.h"
#include "core/Globals.h"
#include "core/MainView.h"
#include "core/Overview.h"
#include "core/TextHelpers.h"
#include "platform/Services.h"

namespace talvo {

namespace {

// A communication card's model without the status after it ("K6-OW1:RUN").
std::string modelPart(const std::string& text) { return text.substr(0, text.find(':')); }

// The model a routine's card is held to when the routine named none: the
// communication card's model read at the connect; the model the card list gave
// for a slot (before any list, the record's card type).
std::string expectedModel(int card) {
    if (card == 0) return G().CommCardModel;
    if (card < 1 || card > 16) return {};
    const std::string& listed = G().ListedModel[static_cast<std::size_t>(card - 1)];
    return listed.empty() ? G().CardRecords.get(card)->CardType : listed;
}

// Whether the card's record says the card refused its model when that was read.
bool refusesItsModel(int card) {
    if (card == 0) return IsRefusal(G().CommCardModel);
    const CardRecord* rec = G().CardRecords.get(card);
    return rec && card <= 16 && rec->ModelRefused;
}

void tell(const std::string& text) {
    // The message stands alone: no progress window behind it.
    mainView().closeProgress();
    if (auto* m = platform::services().messages) m->show(text, "Downloading", platform::MsgIcon::Exclamation);
}

void tellNotConfirmed(int card, const CardInSlot& seen) {
    const std::string written = "nothing was written to it.";
    if (card == 0) {
        tell(seen.check == CardCheck::Other
                 ? "The communication card now answers as another model (" + seen.model +
                       "), not the card these settings were read from: " + written + " Connect again to read it."
                 : "The communication card did not give its model, so it could not be confirmed: " + written);
        return;
    }
    const std::string slot = "Slot " + std::to_string(card);
    tell(seen.check == CardCheck::Other
             ? slot + " now holds another card (" + seen.model + "), not the card these settings were read from: " +
                   written + " Upload the card list to open its own screen."
             : slot + " did not give its model, so its card could not be confirmed: " + written +
                   " Upload the card list to open its own screen.");
}

}  // namespace

CardSelected::CardSelected(int card, int retries, SelectFrames frames, Confirm confirm)
    : CardSelected(CardNoText(card), retries, frames, confirm) {}

CardSelected::CardSelected(const std::string& cardNo, int retries, SelectFrames frames, Confirm confirm) {
    const int named = CardNamedBy(cardNo);
    const int card = named == kCardUnknown ? kNoCard : named;
    if (card == kNoCard || confirm == Confirm::NotNeeded || !LineHeldFor(card)) hold_.emplace(card, confirm);
    selected_ = SelectCard(cardNo, retries, frames);
}

bool SameCardModel(int card, const std::string& expected, const std::string& model) {
    if (model.empty()) return false;
    // The communication card's answer carries its status after the model.
    if (card == 0) return !IsRefusal(expected) && modelPart(expected) == modelPart(model);
    return model == expected || (expected == "GBH" && StartsWith(model, "GBH"));
}

CardInSlot ConfirmHeldCard(int retries) {
    const int card = HeldCard();
    if (card == kNoCard || HeldCardFailed()) return {CardCheck::Unanswered, {}};
    switch (HeldCardConfirm()) {
        case CardConfirm::Confirmed: return {CardCheck::Same, HeldCardModelRead()};
        case CardConfirm::Refused:
            // Told when it was found.
            return {RefusedCardCheck(), HeldCardModelRead()};
        case CardConfirm::NotNeeded:
        case CardConfirm::Pending: break;
    }
    if (!TrustedSelect()) return {CardCheck::Unanswered, {}};
    const std::string expected = HeldCardExpected().empty() ? expectedModel(card) : HeldCardExpected();
    // A communication card that gave no model at the connect has nothing to be
    // held to: it is read (a command that only reads opens its groups), but
    // nothing is written to it until a Connect reads its model.
    if (card == 0 && expected.empty() && HeldCardReadsOnly()) return {CardCheck::Same, {}};
    if (card == 0 && expected.empty()) {
        SetHeldCardConfirm(CardConfirm::Refused);
        if (HeldConfirmManner().told)
            tell("The communication card did not give its model when it was connected, so it could not be "
                 "confirmed: nothing was written to it. Connect again to read its model.");
        return {CardCheck::Refused, {}};
    }
    CardInSlot seen;
    // Whether the last look's answer was the card's own refusal (not a line
    // without the model's form, which says nothing of the card).
    bool refusal = false;
    for (int look = 0; look < 2; ++look) {
        // A model unlike the expected one, or none, may have come from the card
        // selected before, if the station did not take the select: select
        // afresh and ask again.
        if (look > 0 && !SelectAfresh(CardNoText(card), retries)) return {CardCheck::Unanswered, {}};
        const CardAnswer answer = ReadModelAnswer(card, retries);
        if (answer.kind == Answer::Unanswered) {
            FailHeldCard();
            return {CardCheck::Unanswered, {}};
        }
        refusal = answer.kind == Answer::Refused;
        if (answer.kind != Answer::Card) {
            seen = {CardCheck::Refused, {}};
            continue;
        }
        if (SameCardModel(card, expected, answer.text)) {
            SetHeldCardConfirm(CardConfirm::Confirmed, answer.text);
            return {CardCheck::Same, answer.text};
        }
        // Another card only when both looks name the same one: a late copy
        // of an earlier answer could have named it once.
        const bool sameOther = look == 0 || (seen.check == CardCheck::Other && seen.model == answer.text);
        seen = sameOther ? CardInSlot{CardCheck::Other, answer.text} : CardInSlot{CardCheck::Refused, {}};
    }
    // A card known to keep its model to itself is taken at its word.
    if (refusal && refusesItsModel(card)) {
        SetHeldCardConfirm(CardConfirm::Confirmed);
        return {CardCheck::Same, {}};
    }
    SetHeldCardConfirm(CardConfirm::Refused, seen.model);
    if (HeldConfirmManner().told) tellNotConfirmed(card, seen);
    return seen;
}

CardCheck RefusedCardCheck() { return HeldCardModelRead().empty() ? CardCheck::Refused : CardCheck::Other; }

StopOfMoveAtOnce::StopOfMoveAtOnce() : was_(HeldStopAtOnce()) { SetHeldStopAtOnce(true); }

StopOfMoveAtOnce::~StopOfMoveAtOnce() { SetHeldStopAtOnce(was_); }

}  // namespace talvo
