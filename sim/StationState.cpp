/*
 * Turns one protocol frame into the station's reply and keeps the state between frames. A "G"
 * frame picks the current group, checked against the selected card; an "I" frame picks the item
 * and reads it through value(); a "D" frame writes the current item through write(). "G" forgets
 * the item, so every "D" needs an "I" after its "G". Writing group 00 item 41 changes the selected
 * card that all later frames use. Family-specific replies are tried before the generic ones, and
 * in reply forms a forced style wins over the station's own.
 */
#include "sim/StationState.h"

#include "sim/Families.h"

namespace k6sim {
namespace {

constexpr int kMaxItem = 9999;
constexpr int kSelectItem = 41;  // group "00": the card No. to select
constexpr int kSelectFlag = 1;   // group "00": "F" before a selection
constexpr int kModelItem = 4;
constexpr int kVersionItem = 40;
constexpr int kFirstSlotCodeItem = 10;  // communication card: codes of slots 1..16 at items 10..25

// Items 10..25 on the communication card hold the slot codes: item 10 is slot 1's code, item 25
// slot 16's.
bool isSlotCodeItem(int card, const std::string& group, int item) {
    return card == 0 && group == "00" && item >= kFirstSlotCodeItem && item < kFirstSlotCodeItem + 16;
}

// Every reply to an item frame carries the item as a tag ("D10:+012.5"), except
// the communication card's own model text and version, which come bare, and
// where the station gives card codes bare, an I/O card's model and the slot
// codes on the communication card.
std::string tagged(int card, const std::string& group, int item, const std::string& v, CardCodes codes) {
    // The communication card's own model and version are bare in either code style: with model
    // text K6-OW1, its item 04 read answers "DK6-OW1", not "D04:K6-OW1".
    if (card == 0 && group == "00" && (item == kModelItem || item == kVersionItem)) return "D" + v;
    // A card code is one of the communication card's items 10..25 or an I/O card's item 04. Slot 1
    // holding BW4 gives "D10:BW4" tagged and "DBW4" bare, while an I/O card's item 10 is no code
    // and stays tagged.
    const bool code = group == "00" && (card == 0 ? isSlotCodeItem(card, group, item) : item == kModelItem);
    if (code && codes == CardCodes::Bare) return "D" + v;
    // twoDigits keeps the tag at least two digits wide: item 5 gives "D05:", item 123 gives
    // "D123:".
    return "D" + twoDigits(item) + ":" + v;
}

// The card of a station, const or not: 0 = communication card, 1..16 = slot.
template <class S>
auto cardIn(S& s, int card) -> decltype(&s.comm) {
    if (card == 0) return &s.comm;
    if (card >= 1 && card <= 16) return &s.slots[card - 1];
    return nullptr;
}

}  // namespace

int parseNumber(const std::string& text, int max) {
    // At most nine digits are allowed, so n*10 + digit stays below INT_MAX. Signs, blanks and
    // empty text give -1, while leading zeros are fine ("007" is 7).
    if (text.empty() || text.size() > 9) return -1;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n <= max ? n : -1;
}

// Negative numbers get no padding: -1 gives "-1".
std::string twoDigits(int n) { return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n); }

std::string normalGroup(const std::string& text) {
    const int g = parseNumber(text, 99);
    return g < 0 ? "" : twoDigits(g);
}

bool storeValue(Station& station, int card, const std::string& group, int item, const std::string& v) {
    Card* c = cardIn(station, card);
    // The selection items belong to the station's state, not to any card, so no card stores them.
    const bool selection = group == "00" && (item == kSelectItem || item == kSelectFlag);
    // The communication card is accepted with an empty code; only a slot with no code counts as
    // empty.
    if (!c || selection || isSlotCodeItem(card, group, item) || (card != 0 && c->code.empty())) return false;
    if (group == "00" && item == kModelItem)
        c->modelText = v;
    else if (group == "00" && item == kVersionItem)
        c->version = v;
    else
        c->groups[group][item] = v;
    return true;
}

const Card* StationState::cardAt(int card) const { return cardIn(station_, card); }

std::optional<std::string> StationState::value(int card, const std::string& group, int item) const {
    const Card* c = cardAt(card);
    if (!c) return std::nullopt;
    // The selection items are answered before the empty-slot test, so they read back even while an
    // empty slot is selected.
    if (group == "00" && item == kSelectItem) return selectText_;
    if (group == "00" && item == kSelectFlag) return item01_;
    if (card != 0 && c->code.empty()) return std::nullopt;  // an empty slot answers nothing
    if (group == "00" && item == kModelItem) return c->modelText;
    if (group == "00" && item == kVersionItem) return c->version;
    if (isSlotCodeItem(card, group, item)) {
        // Item 12 reads slots[2], slot 3's code. An empty slot reads as "UNKNOWN", the
        // description's own word for it.
        const std::string& code = station_.slots[item - kFirstSlotCodeItem].code;
        return code.empty() ? "UNKNOWN" : code;
    }
    const auto g = c->groups.find(group);
    if (g == c->groups.end()) return std::nullopt;
    const auto i = g->second.find(item);
    if (i == g->second.end()) return std::nullopt;
    return i->second;
}

std::string StationState::answer(const std::string& frame) {
    // An empty frame, a bare CR, is refused without touching the state.
    if (frame.empty()) return "CNG";
    const std::string rest = frame.substr(1);
    switch (frame[0]) {
        case 'G': {
            // A new group forgets the item, so a "D" right after a "G" is refused until an "I"
            // names the item.
            item_ = -1;
            const std::string g = normalGroup(rest);
            const Card* c = cardAt(selected_);
            // Groups 00 and 99 are accepted on any card, even an empty slot; other groups only
            // when the selected card has them. write() selects only 0..16, so c is never null
            // here. A refused group clears group_, and the next "I" gets CNG.
            const bool known = g == "00" || g == "99" ||
                               (!g.empty() && (selected_ == 0 || !c->code.empty()) && c->groups.count(g) > 0);
            group_ = known ? g : "";
            return known ? "COK" : "CNG";
        }
        case 'I': {
            if (group_.empty()) return "CNG";
            // An unparsable item still overwrites item_ with -1, so a following "D" gets CNG.
            item_ = parseNumber(rest, kMaxItem);
            if (item_ < 0) return "CNG";
            if (const auto r = familyItemReply(*cardAt(selected_), group_, item_)) return *r;
            const auto v = value(selected_, group_, item_);
            // CNU means the card does not use the item; CNG means the frame itself was refused.
            return v ? itemReply(group_, item_, *v) : "CNU";
        }
        case 'D':
            if (group_.empty() || item_ < 0) return "CNG";
            return write(rest);
        default:
            return "CNG";
    }
}

std::string StationState::itemReply(const std::string& group, int item, const std::string& v) const {
    return tagged(selected_, group, item, v, forcedCodes_.value_or(station_.cardCodes));
}

std::string StationState::taken(const std::string& data) const {
    const WriteReplies dialect = forcedReplies_.value_or(station_.writeReplies);
    // For item 41 and data "3", the echo style gives "D3" and the tagged style gives "D41:3".
    return dialect == WriteReplies::Tagged ? "D" + twoDigits(item_) + ":" + data : "D" + data;
}

std::string StationState::write(const std::string& data) {
    if (group_ == "00" && item_ == kSelectItem) {
        // Card numbers 0..16 are accepted, an empty slot too. The text is kept as sent, so after
        // "D05" an item 41 read answers "05".
        const int card = parseNumber(data, 16);
        if (card < 0) return "CNG";
        selected_ = card;
        selectText_ = data;
        return taken(data);
    }
    if (group_ == "00" && item_ == kSelectFlag) {
        item01_ = data;
        return taken(data);
    }
    if (const auto r = familyDataReply(*cardIn(station_, selected_), group_, item_, data))
        return r->rfind(WriteTaken(), 0) == 0 ? taken(data) + r->substr(WriteTaken().size()) : *r;
    // An item the card does not use answers CNU; one it uses but the station works out answers
    // CNG.
    if (!value(selected_, group_, item_)) return "CNU";
    if (!setValue(selected_, group_, item_, data)) return "CNG";  // worked out by the station, not stored
    return taken(data);
}

}  // namespace k6sim
