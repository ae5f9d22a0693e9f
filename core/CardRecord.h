#pragma once
#include <algorithm>
#include <array>
#include <compare>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/TextHelpers.h"

namespace talvo {

// What a setting holds. Only three things give it a value: a read's answer
// from the card, a settings file's field written for that card, and the
// user's own entry (with what the program works out from that entry).
// Whatever else the program puts in a control (a default, "0", an emptied
// box, a text kept from an earlier read after a refusal) is no value: it is
// shown, drawn as not read, never sent and saved empty.
enum class Held {
    Value,
    NotRead,   // nothing read, loaded or entered
    Refused,   // the card refused the read ("CNG")
    Needless,  // the card does not use the item ("NEEDLESS")
};

// The state a read's reply gives: "CNG" refused, "NEEDLESS" not used, any
// other text a value (callers test for no answer, "", first).
inline Held HeldOfReply(const std::string& reply) {
    if (reply == "CNG") return Held::Refused;
    if (reply == "NEEDLESS") return Held::Needless;
    return Held::Value;
}

// What a setting made of parts holds (a map row, an address, a list of
// channels): a value when every part does; else a refusal when a part was
// refused, no value when one was never read, and an item the card does not
// use when that is all that is missing.
inline Held GroupHeld(const std::vector<Held>& parts) {
    const auto any = [&parts](Held h) { return std::find(parts.begin(), parts.end(), h) != parts.end(); };
    if (any(Held::Refused)) return Held::Refused;
    if (any(Held::NotRead)) return Held::NotRead;
    if (any(Held::Needless)) return Held::Needless;
    return Held::Value;
}

// Whether a text is no entry: empty, or nothing but blanks (" ", "   ").
// Typed, read from a file or answered by the card, such a text holds no
// value: a box that shows it is an emptied box, which a Download leaves and
// names. Any other text is taken exactly as it stands (" 1" is not "1").
inline bool IsNoEntry(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// The answers to a setting's read that are values, where not every answer is
// one: a flag's ("0" and "1"), the codes a control's caption lists ("0:UP/1:DOWN").
// Any other answer is shown as the control shows it, but holds no value: the
// card did not say which of them it holds, and a Download leaves it as it is
// on the card. None given: every answer that is an entry is a value.
using ValueAnswers = std::function<bool(const std::string& answer)>;
// A flag's answer that is a value: exactly "0" or "1" (not "", "2" or "01").
inline bool FlagAnswer(const std::string& answer) { return answer == "0" || answer == "1"; }
// The answers a caption's list of codes takes: exactly one of them.
inline ValueAnswers OneOfCodes(std::vector<std::string> codes) {
    return [codes = std::move(codes)](const std::string& answer) {
        return std::find(codes.begin(), codes.end(), answer) != codes.end();
    };
}

// One setting: the text it shows and what it holds, kept together so that
// neither is ever worked out from the other. Each of the three sources of a
// value has its one function below; nothing else makes a value of a text. A
// text that is no entry (IsNoEntry) is no value from any of them.
struct HeldText {
    std::string text;
    Held held = Held::NotRead;
    bool holdsValue() const { return held == Held::Value; }
    bool operator==(const HeldText&) const = default;

    // What a card's answer (the text after the colon of a reply that is no
    // refusal) gives a setting whose control shows it as `shown`: a value,
    // unless either is no entry or the answer is not one of `answers`.
    static Held OfAnswer(const std::string& answer, const std::string& shown, const ValueAnswers& answers = {}) {
        const bool value = !IsNoEntry(answer) && !IsNoEntry(shown) && (!answers || answers(answer));
        return value ? Held::Value : Held::NotRead;
    }
    // A read's reply, for a setting that held `before`: an answer shows as
    // `shown`, what the control took of the text after the colon (none: an
    // answer the control cannot show, which is no value either, and the text
    // stays), holding what OfAnswer says; a refusal ("CNG") or an item the
    // card does not use ("NEEDLESS") keeps the text it had, as no value; no
    // answer ("") changes nothing.
    static HeldText FromReply(const HeldText& before, const std::string& reply,
                              const std::optional<std::string>& shown, const ValueAnswers& answers = {}) {
        if (reply.empty()) return before;
        const Held h = HeldOfReply(reply);
        if (h != Held::Value) return {before.text, h};
        if (!shown) return {before.text, Held::NotRead};
        return {*shown, OfAnswer(TextAfterColon(reply), *shown, answers)};
    }
    // A field of a file written for the card, for a setting that held
    // `before`: a text is a value; an empty or blank field is none, an emptied
    // box (the program saves a setting without a value empty, so the file it
    // saves opens to what it read), and an item the card does not use stays
    // so (a file cannot tell what the card uses).
    static HeldText FromFile(const HeldText& before, const std::string& field) {
        if (!IsNoEntry(field)) return {field, Held::Value};
        return {std::string(), before.held == Held::Needless ? Held::Needless : Held::NotRead};
    }
    // The user's own entry (typed, picked, clicked, or what the program works
    // out from it): a value, and none when it is no entry (an emptied box, or
    // one holding only blanks, sends nothing).
    static HeldText Entered(const std::string& text) { return {text, IsNoEntry(text) ? Held::NotRead : Held::Value}; }
};

// A fixed list of settings indexed from 1, as the screens and the settings
// file number them. An index outside 1..N reads as an empty setting without a
// value and writes nowhere, so a bad index can never touch another field or
// another record.
template <int N>
class HeldTextList {
public:
    static constexpr int size = N;

    static bool valid(int i) { return i >= 1 && i <= N; }
    // The setting's text.
    const std::string& operator[](int i) const { return at(i).text; }
    const HeldText& at(int i) const {
        static const HeldText none;
        return valid(i) ? items_[index(i)] : none;
    }
    Held held(int i) const { return at(i).held; }
    bool holdsValue(int i) const { return held(i) == Held::Value; }

    void put(int i, const HeldText& t) {
        if (HeldText* item = find(i)) *item = t;
    }
    // A value: a read's answer, a file's field for this card, the user's entry.
    void setValue(int i, const std::string& text) { put(i, {text, Held::Value}); }
    // What the setting holds changes; its text stays (a refused read keeps
    // what it showed, drawn as not read).
    void setHeld(int i, Held h) {
        if (HeldText* item = find(i)) item->held = h;
    }
    // The text changes, what the setting holds does not (a value written in
    // the form the card takes it).
    void setText(int i, const std::string& text) {
        if (HeldText* item = find(i)) item->text = text;
    }
    // No text and no value.
    void forget(int i) { put(i, {}); }
    void clear() { items_.fill({}); }
    bool operator==(const HeldTextList&) const = default;

private:
    static std::size_t index(int i) { return static_cast<std::size_t>(i - 1); }
    HeldText* find(int i) { return valid(i) ? items_.data() + index(i) : nullptr; }
    std::array<HeldText, N> items_{};
};

// Settings a record keeps by a name of their own rather than in a Param or
// ChOption field: a dialog's item ("00/59"), an alarm direction of an 8-channel
// alarm card, by channel (0 for none). A dialog's items are not in the
// settings file (a dialog that keeps them reads them afresh); the directions
// are, a channel's four in one field (core/DirectionTexts.h).
class NamedSettings {
public:
    // An empty setting without a value when there is none of that name.
    const HeldText& at(const std::string& name, int ch) const {
        static const HeldText none;
        const auto it = items_.find({name, ch});
        return it == items_.end() ? none : it->second;
    }
    // An empty setting without a value is no entry, so that two stores that
    // hold the same settings compare equal however they came to.
    void put(const std::string& name, int ch, HeldText t) {
        if (t == HeldText{})
            items_.erase({name, ch});
        else
            items_[{name, ch}] = std::move(t);
    }
    void clear() { items_.clear(); }
    bool operator==(const NamedSettings&) const = default;

private:
    std::map<std::pair<std::string, int>, HeldText> items_;
};

// What the program knows of one slot. Every text is exactly as read from the
// station, entered by the user or read from a settings file, and every
// setting holds its own state beside its text.
struct CardRecord {
    std::string CardType;  // model code ("NONE" for an empty slot, "" not uploaded)
    std::string Version;   // firmware version text
    std::string FileType;  // card type read from a settings file
    // The card refused its own model (group "00" item "04") when the card list
    // read it (a power monitor's full model): a refusal then confirms it.
    bool ModelRefused = false;
    HeldTextList<64> Param;     // the card's settings; each screen fixes the layout
    HeldTextList<16> ChOption;  // per channel: the Unused flag ("1"/"0") or a scale choice
    NamedSettings Named;        // settings kept by name (a dialog's items)

    // The card the settings are for: the one listed in the slot, else, before
    // any card list, the one a settings file wrote them for.
    const std::string& SettingsCard() const { return CardType.empty() ? FileType : CardType; }
    // Every setting loses its text and its state.
    void forgetSettings() {
        Param.clear();
        ChOption.clear();
        Named.clear();
    }
    // Whether any setting holds a text or a state.
    bool holdsSettings() const {
        return Param != decltype(Param){} || ChOption != decltype(ChOption){} || Named != NamedSettings{};
    }
    bool operator==(const CardRecord&) const = default;
};

// Where a setting is kept: a Param or ChOption field of a slot's record, or a
// setting of its own name there.
enum class RecordField { Named, Param, ChOption };

// Which setting: slot 1 to 16 a card, 17 the communication card; for a named
// setting its name and channel (0 for none), for a field its index.
//   {17, "00/59"}          a dialog's item
//   ParamKey(17, 2)        record 17's Param(2)
struct SettingKey {
    int slot = 0;
    std::string setting;
    int ch = 0;
    RecordField field = RecordField::Named;
    auto operator<=>(const SettingKey&) const = default;
};
inline SettingKey ParamKey(int slot, int i) { return {slot, "", i, RecordField::Param}; }
inline SettingKey ChOptionKey(int slot, int ch) { return {slot, "", ch, RecordField::ChOption}; }

// Records 1..16 for the slots (index = card No.) and 17 for the communication card.
class CardRecordTable {
public:
    static constexpr int kCount = 17;
    static constexpr int kCommCard = 17;

    static bool valid(int n) { return n >= 1 && n <= kCount; }
    // nullptr outside 1..17: callers must not guess a record for a bad index.
    CardRecord* get(int n) { return valid(n) ? &records_[static_cast<std::size_t>(n - 1)] : nullptr; }
    const CardRecord* get(int n) const {
        return valid(n) ? &records_[static_cast<std::size_t>(n - 1)] : nullptr;
    }

    // The setting a key names; an empty one without a value for a key that
    // names none (a bad slot or index, a name never set).
    const HeldText& setting(const SettingKey& k) const {
        static const HeldText none;
        const CardRecord* r = get(k.slot);
        if (!r) return none;
        switch (k.field) {
            case RecordField::Param: return r->Param.at(k.ch);
            case RecordField::ChOption: return r->ChOption.at(k.ch);
            case RecordField::Named: break;
        }
        return r->Named.at(k.setting, k.ch);
    }
    // Nothing happens for a key that names no setting.
    void put(const SettingKey& k, HeldText t) {
        CardRecord* r = get(k.slot);
        if (!r) return;
        switch (k.field) {
            case RecordField::Param: r->Param.put(k.ch, std::move(t)); return;
            case RecordField::ChOption: r->ChOption.put(k.ch, std::move(t)); return;
            case RecordField::Named: r->Named.put(k.setting, k.ch, std::move(t)); return;
        }
    }
    void setHeld(const SettingKey& k, Held h) {
        HeldText t = setting(k);
        t.held = h;
        put(k, std::move(t));
    }

private:
    std::array<CardRecord, kCount> records_{};
};

}  // namespace talvo
