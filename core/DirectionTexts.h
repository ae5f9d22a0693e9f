#pragma once
// The alarm directions of the 8-channel alarm cards ("KR8", "KN8", "KC8",
// "KP8", "KM8"). Each alarm of a channel has a direction, one character that
// the card reads and writes as an item of its own; so the card's record keeps
// each direction as a setting of its own, its text and what it holds together,
// by name and channel. Eight channels of nine settings do not fit the 64
// fields of a settings file's line, so the file keeps a channel's four
// directions in one field, Param(6ch + 3), the direction text: directions 4,
// 3, 2, 1 in that order, one character each, a blank for a direction without
// a value. A direction text is read only when it has its four characters.
#include <array>
#include <string>

#include "core/CardRecord.h"

namespace talvo {

inline constexpr int kDirectionChannels = 8;

// Whether the records of this card keep alarm directions (by its model code):
// the families the 8-channel alarm screen serves. Spelled out here rather than
// asked of the card dispatch, since the settings file's reader stands alone
// (its fuzzer builds it with nothing else of the program).
inline bool KeepsAlarmDirections(const std::string& model) {
    for (const char* family : {"KR8", "KN8", "KC8", "KP8", "KM8"})
        if (model.rfind(family, 0) == 0) return true;
    return false;
}

// The name the record keeps the direction of alarm 1..4 by (with its channel).
inline std::string DirectionSetting(int alarm) { return "Direction " + std::to_string(alarm); }

// The settings file's field that holds channel ch's direction text.
inline int DirectionTextField(int ch) { return 6 * ch + 3; }

// Channel ch's direction text as the settings file holds it: each direction
// that holds a value gives its character, any other a blank; "" when none does.
inline std::string JoinDirections(const CardRecord& record, int ch) {
    std::string text;
    bool any = false;
    for (int alarm = 4; alarm >= 1; --alarm) {
        const HeldText& d = record.Named.at(DirectionSetting(alarm), ch);
        const bool saved = d.holdsValue() && !d.text.empty();
        text += saved ? d.text[0] : ' ';
        any = any || saved;
    }
    return any ? text : std::string();
}

// The fields of channel ch's direction text, alarm 1..4 at 0..3: its
// characters when it has four, a blank one an empty field; else four empty fields.
inline std::array<std::string, 4> SplitDirections(const std::string& text) {
    std::array<std::string, 4> fields{};
    if (text.size() != 4) return fields;
    for (std::size_t a = 0; a < 4; ++a)
        if (text[3 - a] != ' ') fields[a] = text.substr(3 - a, 1);
    return fields;
}

}  // namespace talvo
