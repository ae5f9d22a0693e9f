#include "core/CardAnswers.h"

#include <algorithm>

#include "core/Protocol.h"
#include "core/TextHelpers.h"

namespace talvo {

namespace {

bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }

// The text after `item` and a colon at the start of `value`, or nothing when
// the value does not start so ("04:BW4" for item 4 gives "BW4"; "4:BW4" too).
bool afterItem(const std::string& value, int item, std::string& rest) {
    const std::size_t colon = value.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    const std::string tag = value.substr(0, colon);
    if (!IsUnsignedText(tag) || CompareDigitTexts(tag, std::to_string(item)) != 0) return false;
    rest = value.substr(colon + 1);
    return true;
}

// The communication card's model part: at least two characters, a letter
// first, then letters, digits and hyphens ("K6-OW1", "MASTER").
bool isCommModel(std::string_view model) {
    if (model.size() < 2 || !(isCapital(model[0]) || (model[0] >= 'a' && model[0] <= 'z'))) return false;
    return std::all_of(model.begin(), model.end(), [](char c) {
        return isCapital(c) || (c >= 'a' && c <= 'z') || IsDigitChar(c) || c == '-' || c == '_';
    });
}

// Up to retries + 1 reads of an item whose answer must have a form: `formOf`
// gives what an answer of the form says, "" for any other.
template <class FormOf>
CardAnswer readInForm(int retries, const std::string& item, FormOf formOf) {
    bool linesCame = false;
    for (int attempt = 0; attempt <= retries; ++attempt) {
        const std::string line = ReadItemLineOnce("00", item);
        if (line.empty() || line == "DTMOUT") continue;
        if (std::string refusal = RefusalIn(line); !refusal.empty()) return {Answer::Refused, std::move(refusal)};
        // An answer is a value line: "D", then what the card gives.
        if (std::string said = line[0] == 'D' ? formOf(line.substr(1)) : std::string(); !said.empty())
            return {Answer::Card, said};
        // Not this answer's form: a late reply or noise, and the answer itself
        // may still be on its way.
        linesCame = true;
        NoteStrayLine();
    }
    return {linesCame ? Answer::NoForm : Answer::Unanswered, {}};
}

}  // namespace

std::string ListedCard(const std::string& code) { return code == "UNKNOWN" ? std::string("NONE") : code; }

bool IsCardCode(std::string_view text) {
    if (text.empty() || !isCapital(text[0])) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return isCapital(c) || IsDigitChar(c); });
}

std::string SlotCodeIn(const std::string& value, int slot) {
    std::string code;
    if (slot < 1 || slot > 16 || !afterItem(value, slot + 9, code)) return {};
    return IsCardCode(code) ? code : std::string();
}

std::string ModelIn(const std::string& value, int card) {
    if (card == 0) return isCommModel(value.substr(0, value.find(':'))) ? value : std::string();
    std::string code;
    if (card < 1 || card > 16 || !afterItem(value, 4, code)) return {};
    return IsCardCode(code) ? code : std::string();
}

CardAnswer ReadSlotAnswer(int slot, int retries) {
    return readInForm(retries, std::to_string(slot + 9), [slot](const std::string& v) { return SlotCodeIn(v, slot); });
}

CardAnswer ReadModelAnswer(int card, int retries) {
    return readInForm(retries, "04", [card](const std::string& v) { return ModelIn(v, card); });
}

}  // namespace talvo
