#pragma once
// The scale lists of the fieldbus communication card ("OP1", "OP2"), kept in
// record 17. The card keeps, per I/O card n, one list of the scales of that
// card's 16 channels: each channel's list index ("0" to "7") joined by ",",
// channel 1 first; it is read and written whole. The user picks each
// channel's scale on its own, so each channel is a setting of its own (its
// part of the list and what it holds, by name and channel), and the list,
// Param(16 + n), follows its channels: their parts joined, a value only when
// every channel holds one (it is written only then). A read the list cannot
// be split from (not 16 parts) is kept as the list's text, as no value.
//
// The settings file keeps one field per I/O card, Param(16 + n): the list
// when it holds a value; else the part of each channel that holds a value
// and an empty part for any other ("0,,3,,,,,,,,,,,,,"), and "" when no
// channel holds one. Opened, a field of 16 parts gives each channel its part,
// an empty one none; any other field is the list's text by the rule of every
// field, and its channels hold none.
#include <array>
#include <string>
#include <vector>

#include "core/CardRecord.h"
#include "core/TextHelpers.h"

namespace talvo {

inline constexpr int kScaleCards = 16;
inline constexpr int kScaleChannels = 16;

// Whether this record keeps scale lists: record 17 of a fieldbus card.
inline bool KeepsScaleLists(int record, const std::string& model) {
    return record == CardRecordTable::kCommCard && (model.rfind("OP1", 0) == 0 || model.rfind("OP2", 0) == 0);
}

// The record's field that holds I/O card n's list.
inline int ScaleListField(int n) { return 16 + n; }
// The name the record keeps I/O card n's channels by (with the channel, 1..16).
inline std::string ScaleSetting(int n) { return "Scaling I/O " + std::to_string(n); }

// A part of a list that is a scale: a list index as the card gives it, "0" to "7".
inline bool IsScaleIndex(const std::string& part) { return part.size() == 1 && part[0] >= '0' && part[0] <= '7'; }

// The 16 parts of a list, or none when it does not have exactly 16.
inline std::vector<std::string> SplitScaleList(const std::string& list) {
    std::vector<std::string> parts = SplitAtCommas(list);
    if (parts.size() != static_cast<std::size_t>(kScaleChannels)) return {};
    return parts;
}

inline const HeldText& ScaleChannel(const CardRecord& r, int n, int ch) { return r.Named.at(ScaleSetting(n), ch); }

// A channel's part of a list as a read or a file gives it: a value when it is
// a scale, any other part kept as no value.
inline HeldText ScalePart(const std::string& part) { return {part, IsScaleIndex(part) ? Held::Value : Held::NotRead}; }

// I/O card n's channels' parts joined into a list ("" when every one is
// empty); `valuedOnly`: a channel without a value gives an empty part.
inline std::string JoinedScaleChannels(const CardRecord& r, int n, bool valuedOnly) {
    std::vector<std::string> parts;
    for (int ch = 1; ch <= kScaleChannels; ++ch) {
        const HeldText& c = ScaleChannel(r, n, ch);
        parts.push_back(!valuedOnly || c.holdsValue() ? c.text : std::string());
    }
    return JoinedParts(parts, ",");
}

// What I/O card n's list holds: what its channels hold together.
inline Held ScaleListHeld(const NamedSettings& named, int n) {
    std::vector<Held> parts;
    for (int ch = 1; ch <= kScaleChannels; ++ch) parts.push_back(named.at(ScaleSetting(n), ch).held);
    return GroupHeld(parts);
}
inline Held ScaleListHeld(const CardRecord& r, int n) { return ScaleListHeld(r.Named, n); }

// The list follows its channels: their parts joined ("" when every one is
// empty), holding what they hold together.
inline void FollowScaleChannels(CardRecord& r, int n) {
    r.Param.put(ScaleListField(n), {JoinedScaleChannels(r, n, false), ScaleListHeld(r, n)});
}

// A read of I/O card n's list, by the rule of every read: a refusal ("CNG")
// or a list the card does not use ("NEEDLESS") keeps every text, as no value;
// no answer ("") changes nothing; else `list` is the list the card gave (the
// text after the colon, without its ";"): each channel takes its part, a
// value when it is a scale (any other part is kept as no value); a list that
// is not 16 parts is kept as the list's text, and no channel holds a value.
inline void TakeScaleListRead(CardRecord& r, int n, const std::string& reply, const std::string& list) {
    if (reply.empty()) return;
    const Held h = HeldOfReply(reply);
    const std::string name = ScaleSetting(n);
    if (h != Held::Value) {
        for (int ch = 1; ch <= kScaleChannels; ++ch) r.Named.put(name, ch, {ScaleChannel(r, n, ch).text, h});
        r.Param.setHeld(ScaleListField(n), h);
        return;
    }
    const std::vector<std::string> parts = SplitScaleList(list);
    for (int ch = 1; ch <= kScaleChannels; ++ch) {
        if (parts.empty()) {
            r.Named.put(name, ch, {});
            continue;
        }
        r.Named.put(name, ch, ScalePart(parts[static_cast<std::size_t>(ch - 1)]));
    }
    r.Param.put(ScaleListField(n), {list, ScaleListHeld(r, n)});
}

// The user picked channel ch's scale (its list index, 0 to 7): that channel
// holds it as a value; every other keeps what it holds.
inline void PickScale(CardRecord& r, int n, int ch, int index) {
    r.Named.put(ScaleSetting(n), ch, HeldText::Entered(std::to_string(index)));
    FollowScaleChannels(r, n);
}

// I/O card n's field in the settings file.
inline std::string SavedScaleList(const CardRecord& r, int n) {
    const HeldText& list = r.Param.at(ScaleListField(n));
    return list.holdsValue() ? list.text : JoinedScaleChannels(r, n, true);
}

// File Open: I/O card n's list takes `field` of a file written for the card
// (the list, Param(16 + n), has taken it already by the rule of every field);
// `before` holds the channels as they were (a channel the card does not use
// stays so where the field gives it nothing). The channels go into `named`.
inline void TakeScaleListField(CardRecord& r, NamedSettings& named, const NamedSettings& before, int n,
                               const std::string& field) {
    const std::string name = ScaleSetting(n);
    const std::vector<std::string> parts = SplitScaleList(field);
    for (int ch = 1; ch <= kScaleChannels; ++ch) {
        const std::string part = parts.empty() ? std::string() : parts[static_cast<std::size_t>(ch - 1)];
        const HeldText& was = before.at(name, ch);
        if (part.empty())
            named.put(name, ch, HeldText::FromFile(was, ""));
        else
            named.put(name, ch, ScalePart(part));
    }
    if (!parts.empty()) r.Param.put(ScaleListField(n), {field, ScaleListHeld(named, n)});
}

}  // namespace talvo
