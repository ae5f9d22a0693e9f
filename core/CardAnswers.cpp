#include "core/CardAnswers.h"

#include <algorithm>

#include "core/Protocol.h"
#include "core/TextHelpers.h"

namespace talvo {

namespace {

bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }

// The card code a value of a read of `item` names: the text after its first
// colon, or the whole value where it has none ("04:BW4" and "BW4" for item 4
// give "BW4"; "4:BW4" too); a tag before the colon must be that item. ""
// when what it names is no card code.
std::string codeOf(const std::string& value, int item) {
    const std::size_t colon = value.find(':');
    if (colon != std::string::npos) {
        const std::string tag = value.substr(0, colon);
        if (!IsUnsignedText(tag) || CompareDigitTexts(tag, std::to_string(item)) != 0) return {};
    }
    std::string code = colon == std::string::npos ? value : value.substr(colon + 1);
    return IsCardCode(code) ? code : std::string();
}

// The communication card's model part: at least two characters, a capital
// first, then letters, digits and hyphens ("K6-OW1", "MASTER").
bool isCommModel(std::string_view model) {
    if (model.size() < 2 || !isCapital(model[0])) return false;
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
    if (text.size() < 2 || !isCapital(text[0])) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return isCapital(c) || IsDigitChar(c); });
}

std::string SlotCodeIn(const std::string& value, int slot) {
    return slot < 1 || slot > 16 ? std::string() : codeOf(value, slot + 9);
}

std::string ModelIn(const std::string& value, int card) {
    if (card == 0) return isCommModel(value.substr(0, value.find(':'))) ? value : std::string();
    return card < 1 || card > 16 ? std::string() : codeOf(value, 4);
}

CardAnswer ReadSlotAnswer(int slot, int retries) {
    return readInForm(retries, std::to_string(slot + 9), [slot](const std::string& v) { return SlotCodeIn(v, slot); });
}

CardAnswer ReadModelAnswer(int card, int retries) {
    return readInForm(retries, "04", [card](const std::string& v) { return ModelIn(v, card); });
}

CardAnswer ReadCommModelTwice(int retries) {
    const CardAnswer first = ReadModelAnswer(0, retries);
    if (first.kind != Answer::Card && first.kind != Answer::Refused) return first;
    const CardAnswer second = ReadModelAnswer(0, retries);
    if (second.kind == first.kind && second.text == first.text) return first;
    return {second.kind == Answer::Unanswered ? Answer::Unanswered : Answer::NoForm, {}};
}

}  // namespace talvo
