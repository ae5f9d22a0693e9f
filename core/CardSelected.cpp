#include "core/CardSelected.h"

namespace talvo {

CardSelected::CardSelected(int card, int retries, SelectFrames frames)
    : CardSelected(card == 0 ? std::string("00") : std::to_string(card), retries, frames) {}

CardSelected::CardSelected(const std::string& cardNo, int retries, SelectFrames frames) {
    const int named = CardNamedBy(cardNo);
    const int card = named == kCardUnknown ? kNoCard : named;
    if (card == kNoCard || !LineHeldFor(card)) hold_.emplace(card);
    selected_ = SelectCard(cardNo, retries, frames);
}

}  // namespace talvo
