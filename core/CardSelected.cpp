#include "core/CardSelected.h"

#include "core/TextHelpers.h"

namespace talvo {

namespace {

// The card a select text names, as a hold names it; kNoCard for none.
int heldCardOf(const std::string& cardNo) {
    if (!IsUnsignedText(cardNo) || cardNo.size() > 2) return kNoCard;
    const int n = (cardNo[0] - '0') * (cardNo.size() == 2 ? 10 : 1) + (cardNo.size() == 2 ? cardNo[1] - '0' : 0);
    return n <= 16 ? n : kNoCard;
}

}  // namespace

CardSelected::CardSelected(int card, int retries, SelectFrames frames)
    : CardSelected(card == 0 ? std::string("00") : std::to_string(card), retries, frames) {}

CardSelected::CardSelected(const std::string& cardNo, int retries, SelectFrames frames) {
    const int card = heldCardOf(cardNo);
    if (card == kNoCard || !LineHeldFor(card)) hold_.emplace(card);
    selected_ = SelectCard(cardNo, retries, frames);
}

}  // namespace talvo
