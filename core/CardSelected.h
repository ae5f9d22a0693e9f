#pragma once
// "Do this with card N selected": the one shape every routine that names a card
// takes. The station sends each frame to the card selected last, so a routine
// for a card holds the line for it (see LineHold) and sends the card's select
// before its own frames:
//
//     CardSelected card(slot);
//     if (!card) return lost();   // the routine's own way to tell a failure
//     ... reads and writes for the card ...
//
// A select that fails ends the routine: the hold sends nothing more of it, its
// reads and writes fail at once (LineHold). Where the routine already holds the
// line for this card, the select joins that hold instead of taking another, so
// a failure stops the whole routine and not only the part after the select.
#include <optional>
#include <string>

#include "core/LineTurn.h"
#include "core/Protocol.h"

namespace talvo {

class CardSelected {
public:
    // A slot 1 to 16, or 0 for the communication card (selected as "00").
    explicit CardSelected(int card, int retries = 3, SelectFrames frames = SelectFrames::Both);
    // The card as its select writes it: "00" or "0" for the communication card
    // (the card list and the DIP-switch check write "0"), "1" to "16" a slot.
    explicit CardSelected(const std::string& cardNo, int retries = 3, SelectFrames frames = SelectFrames::Both);
    CardSelected(const CardSelected&) = delete;
    CardSelected& operator=(const CardSelected&) = delete;

    // Whether the station took the select.
    explicit operator bool() const { return selected_; }

private:
    std::optional<LineHold> hold_;
    bool selected_ = false;
};

}  // namespace talvo
