#pragma once
// Whose settings a card's record holds. A record's settings belong to the card
// they were read from or entered for (its CardType), or, before the card list
// was read, to the card a settings file wrote them for (its FileType). A slot
// that now holds another card (or none) starts empty, and a settings file's
// record gives values only to the card type it was written for.
#include <functional>
#include <string>

#include "core/CardRecord.h"

namespace talvo {

// The communication card's name from its model reply ("K6-OW1:RUN" gives
// "OW1"): the part before the first ":"; "HM3EX" stays; one beginning "VU3"
// loses 4 characters, any other the series prefix "K6-" (3). A reply without
// ":" or too short gives "".
std::string CardNameFromModel(const std::string& reply);

// Whether two model texts name the same card: equal, or shown alike (a power
// monitor's full model and its display name; a gateway's code and its name).
bool SameCard(const std::string& a, const std::string& b);

// The card list (or, for record 17, a communication-card dialog) found `model`
// in a slot, before the record takes it as its card type. When the record's
// settings belong to another card, the record loses every setting, its
// version and the file's card type; a settings file's record so dropped is
// told by TellRecordsForOtherCards.
void CardListed(int slot, const std::string& model);

// Whether CardListed(slot, model) would forget settings: the record holds
// some, and they belong to another card than `model`.
bool ListingForgets(int slot, const std::string& model);

// Whether the card list (or the DIP-switch check) may take `model`, the card
// one read of the slot's code named, for `slot`. At once when taking it
// forgets nothing: no settings of another card in the record (ListingForgets)
// and no stop owed there to another actuator. Otherwise only when `readAgain`
// (a second read of the slot now, "" when it named no card) names the same
// card: one answer alone could be a late copy of another read's. The stops
// owed there to another actuator then go, told; the caller forgets the
// record's settings (CardListed). False: the slot stays as it was.
bool ListedCardAgreed(int slot, const std::string& model, const std::function<std::string()>& readAgain);

// A communication-card dialog read the card's name: record 17 holds that
// card's settings from now on (its card type), those it held for another card
// are dropped (CardListed), and a settings file's record so dropped is told
// (TellRecordsForOtherCards).
void CommCardFound(const std::string& name);

// The communication card whose settings record 17 holds: the one a dialog
// read into it, else the one connected, as its model at the connect named it;
// "" when neither is known.
std::string CommCardOwner();

// File Open: whether the file's record for `slot` may give that slot its
// settings: it was written for the card listed there, or no card is listed
// there yet (it then holds them for its own card type until the list is
// read). Record 17's card is the communication card connected: the one a
// dialog read into it, else the one its model at the connect names. A record
// with settings for another card is noted, to be told by
// TellRecordsForOtherCards.
bool FileRecordFits(int slot, const CardRecord& fromFile);

// Tells the user, in one message, which slots' settings-file records were
// written for another card (since the last telling); nothing when none.
void TellRecordsForOtherCards();

}  // namespace talvo
