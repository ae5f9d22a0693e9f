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
//
// Writing confirms the card. A data frame is a write to every card but the
// one it is meant for, whatever the routine sends it for (a write, a read made
// through it, a group's open flag), so before a routine's first data frame the
// line reads the card's own model (group "00" item "04") and holds it to the
// model the routine was for: the model the card list gave for the slot (or the
// screen was opened with), the communication card's model read at the
// connect for card "00". A card that gives another model, or refuses to give
// one, gets nothing: the routine stops there, the user is told, and the link
// stays. The line decides this by the frame: only the select's own frames, the
// run flag of a routine that only reads (see Confirm) and the stop of a move
// sent at once (StopOfMoveAtOnce) go out without it. Whatever the command
// (button, transfer, dialog, a mode's later tick), no data frame reaches a
// card it did not confirm in its own turn.
#include <optional>
#include <string>

#include "core/LineTurn.h"
#include "core/Protocol.h"

namespace talvo {

class CardSelected {
public:
    // A slot 1 to 16, or 0 for the communication card (selected as "00").
    // `confirm`: NotNeeded, for a routine that reads, takes a hold of its
    // own whose run flag (group "01" item "01" := "1") goes out unconfirmed;
    // any other data frame of it confirms the card first all the same.
    explicit CardSelected(int card, int retries = 3, SelectFrames frames = SelectFrames::Both,
                          Confirm confirm = Confirm::BeforeWriting);
    // The card as its select writes it: "00" or "0" for the communication card
    // (the card list and the DIP-switch check write "0"), "1" to "16" a slot.
    explicit CardSelected(const std::string& cardNo, int retries = 3, SelectFrames frames = SelectFrames::Both,
                          Confirm confirm = Confirm::BeforeWriting);
    CardSelected(const CardSelected&) = delete;
    CardSelected& operator=(const CardSelected&) = delete;

    // Whether the station took the select.
    explicit operator bool() const { return selected_; }

private:
    std::optional<LineHold> hold_;
    bool selected_ = false;
};

// What confirming a card came to.
enum class CardCheck {
    Same,        // the card the routine was for
    Other,       // another card (its model in `model`): nothing was written
    Refused,     // it would not give its model: nothing was written
    Unanswered,  // no answer: the routine has lost the card
};
struct CardInSlot {
    CardCheck check = CardCheck::Unanswered;
    std::string model;  // the card's own model text when it gave one
};

// Confirms the card of the routine now holding the line, with that card
// selected, unless it was confirmed already in this routine: its model is read
// (only an answer in the model's own form is one, core/CardAnswers.h), and a
// model that differs, a refusal or no model is asked again after a fresh
// select (a select the station did not take is no changed card). Another card
// is one both looks name alike; looks that disagree gave no model. A refusal
// confirms only a card whose record says it refused its model when that was
// read (the communication card at the connect, a power monitor at the card
// list). Another card, or no model, stops the routine and is told (unless the
// hold leaves that to its routine, HeldConfirmManner).
// The line calls it before a routine's first write; a routine that wants the
// answer before it shows anything (a transfer's progress window) calls it
// after its select.
CardInSlot ConfirmHeldCard(int retries = 3);

// What the refusal of the routine's card (HeldCardRefused) came to: another
// card (it gave a model), or a card that gave none.
CardCheck RefusedCardCheck();

// Whether a card reporting `model` is the card of `expected`: the same model,
// or the power monitor's full model where only its code was known; for the
// communication card the model before the status (":RUN").
bool SameCardModel(int card, const std::string& expected, const std::string& model);

// The stop of a move the user is making goes out at once, with no model read
// before it: a stop never waits, and the card was confirmed in the turn that
// started the move. While one lives, the writes of the routine holding the
// line take no model read of their own (a select in doubt is still made afresh
// first). A stop sent again because the card did not answer it takes none of
// this: it confirms its card like any write.
class StopOfMoveAtOnce {
public:
    StopOfMoveAtOnce();
    ~StopOfMoveAtOnce();
    StopOfMoveAtOnce(const StopOfMoveAtOnce&) = delete;
    StopOfMoveAtOnce& operator=(const StopOfMoveAtOnce&) = delete;

private:
    bool was_;
};

}  // namespace talvo
