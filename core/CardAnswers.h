#pragma once
// Which card a slot holds, and which model a card gives, is decided only by an
// answer that names a card. The slot list on the communication card answers a
// slot with the card's code, and an I/O card its model read with its code,
// each either tagged with the item read ("24:EAJ2" for slot 15, "04:BW4") or
// bare ("EAJ2", "BW4"): stations answer in either form. What names the card is
// the text after the first colon, or the whole value where there is none; a
// tag before the colon must be the item read. The communication card answers
// with its model text, a status after a colon where it gives one
// ("K6-OW1:RUN"). A bare echo or number ("0", "1", "F", "00", "15": a late
// reply of a select or of a group's open flag), noise, or another item's
// answer is no such answer: it decides nothing, and whoever reads reads again.
//
// A bare answer cannot be told from another read's bare answer that came
// late: so nothing is forgotten on one answer (the card list reads a slot
// twice before it drops the settings another card left there, the connect
// looks twice at the communication card's model).
//
// An answer is a value line ("D" and what the card gives), its value what
// follows the "D". These rules are used for deciding cards only: setting
// values keep the protocol's own rule (any line after its first character).
#include <string>
#include <string_view>

namespace talvo {

// A model code as the station gives it: two characters or more, a capital
// letter, then capital letters and digits ("BW4", "HG8A", "QFODH103", a power
// monitor's "GBH12B31"). "F", "0" or "15" are no code.
bool IsCardCode(std::string_view text);

// The card a slot-list read's value names (the reply without its "D"): its
// code, "UNKNOWN" for an empty slot, bare or after the slot's own item and a
// colon; "" when the value names no card.
std::string SlotCodeIn(const std::string& value, int slot);
// A slot code as the card list keeps it: "NONE" for the list's "UNKNOWN".
std::string ListedCard(const std::string& code);

// The model a card's own model read gives (the reply without its "D"): for a
// slot's card (1 to 16) its code, bare or after its item "04" and a colon; for
// the communication card (0) its whole model text, whose model part (before a
// status after a colon) is a name of at least two characters that begins
// with a capital. "" when the value names no card.
std::string ModelIn(const std::string& value, int card);

// What a read meant to decide a card came to.
enum class Answer {
    Card,        // an answer of the form: `text` is the code or model
    Refused,     // "CNG" or "NEEDLESS" (`text`)
    NoForm,      // lines came, but none of them had the answer's form
    Unanswered,  // nothing came
};
struct CardAnswer {
    Answer kind = Answer::Unanswered;
    std::string text;  // "" unless kind is Card or Refused
};

// Reads slot `slot`'s code on the communication card (which the caller holds
// the line for, selected): group "00" item slot + 9, at most retries + 1
// attempts; an answer without the form is read again. A line without the form
// puts the turn in doubt (a stray reply may be about).
CardAnswer ReadSlotAnswer(int slot, int retries);

// Reads the model of the card selected now (group "00" item "04"), `card`
// being the card the caller holds the line for: at most retries + 1 attempts,
// an answer without the form read again.
CardAnswer ReadModelAnswer(int card, int retries);

// The communication card's model as a connect takes it, the caller holding
// the line for the card, selected: two looks (ReadModelAnswer) that give the
// same model, or the same refusal. Looks that disagree, like a look that
// names none, give no model (kind NoForm, or Unanswered when the card did
// not answer the first): one line of letters that came in the answer's place
// is no model for the whole connection.
CardAnswer ReadCommModelTwice(int retries);

}  // namespace talvo
