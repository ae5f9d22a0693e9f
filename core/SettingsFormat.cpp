#include "core/SettingsFormat.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "core/DirectionTexts.h"
#include "core/ScaleLists.h"
#include "core/TextHelpers.h"

namespace talvo {

namespace {

std::string recordName(int n) {
    return n == CardRecordTable::kCommCard ? "Communication card" : "Slot " + std::to_string(n);
}

std::string countText(std::size_t n, const char* noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The line's fields. The writer puts every field in double quotes and never
// escapes a quote, so a quoted field runs to the next quote and only blanks may
// stand between that quote and the next comma. A field without quotes (the
// reader has always taken those too, e.g. from a hand-edited file) runs to the
// next comma and loses its leading and trailing blanks, as the quoted-field
// reader did; a quote inside it is an error rather than a guess.
bool splitFields(std::string_view line, std::size_t lineNo, std::vector<std::string>& fields,
                 std::string& error, std::vector<bool>* bare = nullptr) {
    const auto fail = [&](std::size_t field, const char* what) {
        error = "Line " + std::to_string(lineNo) + ", field " + std::to_string(field) + ": " + what;
        return false;
    };
    fields.clear();
    if (bare) bare->clear();
    std::size_t pos = 0;
    for (;;) {
        while (pos < line.size() && isBlank(line[pos])) ++pos;
        const std::size_t fieldNo = fields.size() + 1;
        std::size_t end;  // just past the field's text, before any blanks and the comma
        const bool quoted = pos < line.size() && line[pos] == '"';
        if (quoted) {
            const std::size_t close = line.find('"', pos + 1);
            if (close == std::string_view::npos) return fail(fieldNo, "the closing double quote is missing.");
            fields.emplace_back(line.substr(pos + 1, close - pos - 1));
            end = close + 1;
            while (end < line.size() && isBlank(line[end])) ++end;
            if (end < line.size() && line[end] != ',')
                return fail(fieldNo, "text follows the closing double quote.");
        } else {
            end = std::min(line.find(',', pos), line.size());
            std::string_view text = line.substr(pos, end - pos);
            if (text.find('"') != std::string_view::npos)
                return fail(fieldNo, "a double quote inside a field without quotes.");
            while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
            fields.emplace_back(text);
        }
        if (bare) bare->push_back(!quoted);
        if (end >= line.size()) return true;
        pos = end + 1;  // past the comma; a comma at the end of the line leaves one empty field
    }
}

}  // namespace

// Lines end in LF, with or without a CR before it; the last line may lack its
// line end, and one empty line may follow the last one.
std::vector<std::string_view> SplitFileLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t nl = bytes.find('\n', start);
        const std::size_t end = nl == std::string_view::npos ? bytes.size() : nl;
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

bool SplitQuotedFields(std::string_view line, std::size_t lineNo, std::vector<std::string>& fields,
                       std::string& error, std::vector<bool>* bare) {
    if (line.find('\r') != std::string_view::npos) {
        error = "Line " + std::to_string(lineNo) + " holds a carriage return inside the line.";
        return false;
    }
    return splitFields(line, lineNo, fields, error, bare);
}

std::string FormatQuotedLine(const std::vector<std::string>& fields, const std::vector<bool>& bare) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        const bool quoted = i >= bare.size() || !bare[i];
        if (quoted) out += '"';
        out += fields[i];
        if (quoted) out += '"';
    }
    out += "\r\n";
    return out;
}

std::string UnquotableReason(const std::string& text) {
    if (text.find_first_of("\"\r\n") != std::string::npos)
        return " holds a character that cannot be saved (\" or a line break).";
    if (HoldsControl(text)) return " holds a control character that cannot be saved.";
    return "";
}

std::string UnsavableFieldReason(const std::string& text, std::size_t maxChars) {
    if (std::string why = UnquotableReason(text); !why.empty()) return why;
    if (text.size() > maxChars) return " is longer than " + std::to_string(maxChars) + " characters and cannot be saved.";
    return "";
}

namespace {

bool sizeFits(const std::string& bytes, std::string& error) {
    if (bytes.empty()) {
        error = "The file is empty.";
        return false;
    }
    if (bytes.size() > kMaxQuotedFileBytes) {
        error = "The file is too large (over 1 MiB).";
        return false;
    }
    return true;
}

bool splitLines(const std::vector<std::string_view>& split, std::vector<std::vector<std::string>>& lines,
                std::string& error) {
    std::vector<std::vector<std::string>> read;
    for (std::size_t i = 0; i < split.size(); ++i) {
        read.emplace_back();
        if (!SplitQuotedFields(split[i], i + 1, read.back(), error)) return false;
    }
    lines = std::move(read);
    return true;
}

}  // namespace

bool ParseQuotedLines(const std::string& bytes, std::vector<std::vector<std::string>>& lines, std::string& error) {
    return sizeFits(bytes, error) && splitLines(SplitFileLines(bytes), lines, error);
}

std::string FormatValueFile(const std::string& firstLine, const std::vector<std::string>& values) {
    std::string out = firstLine + "\r\n";
    for (const std::string& v : values) out += FormatQuotedLine({v});
    return out;
}

bool ParseValueFile(const std::string& bytes, std::string& firstLine, std::vector<std::string>& values,
                    std::string& error, const ValueFileLimits& limits) {
    if (!sizeFits(bytes, error)) return false;
    std::vector<std::string_view> split = SplitFileLines(bytes);
    if (!split.empty() && split.size() - 1 > limits.maxValues) split.resize(limits.maxValues + 1);
    std::vector<std::vector<std::string>> lines;
    if (!splitLines(split, lines, error)) return false;
    if (lines.empty()) {
        error = "The file is empty.";
        return false;
    }
    std::vector<std::string> read;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string where = "Line " + std::to_string(i + 1);
        if (lines[i].size() != 1) {
            error = where + " has " + countText(lines[i].size(), "field") + "; expected 1.";
            return false;
        }
        if (HoldsControl(lines[i][0])) {
            error = where + " holds a control character.";
            return false;
        }
        if (lines[i][0].size() > limits.maxFieldChars) {
            error = where + " holds a value longer than " + std::to_string(limits.maxFieldChars) + " characters.";
            return false;
        }
        read.push_back(std::move(lines[i][0]));
    }
    firstLine = std::move(read.front());
    values.assign(std::make_move_iterator(read.begin() + 1), std::make_move_iterator(read.end()));
    return true;
}

namespace {

// No field a card could have given holds a control character or runs past the
// longest value a frame carries: such a file is damaged or not a settings file.
bool checkFieldTexts(const std::vector<std::string>& fields, std::size_t lineNo, std::string& error) {
    for (std::size_t f = 0; f < fields.size(); ++f) {
        std::string what;
        if (HoldsControl(fields[f]))
            what = "a control character inside the field.";
        else if (fields[f].size() > kMaxSettingsFieldChars)
            what = "longer than " + std::to_string(kMaxSettingsFieldChars) + " characters.";
        else
            continue;
        error = "Line " + std::to_string(lineNo) + ", field " + std::to_string(f + 1) + ": " + what;
        return false;
    }
    return true;
}

// The 16-channel scaled input cards, whose older files hold two values per
// channel rather than four.
bool sixteenChannelScaled(const std::string& type) {
    const std::string prefix = type.substr(0, 3);
    return prefix == "BW1" || prefix == "BZ1";
}

// The older layout holds two values per channel in Param(1..32) and nothing
// from Param(33) on: from channel 9's zero scale (Param(33)) to channel 16's
// full adjust (Param(64)) today's layout holds what the older one never filled.
constexpr int kOlderLayoutEnd = 33;
// This program's mark on a record of those cards: channel 9's zero and full
// scale are written without quotes when they are empty (no value). A bare
// field reads as "" everywhere, as before; the older program quoted every
// field, so a record with any field written bare is not its.
constexpr int kMarkFields[] = {33, 34};

// Whether Param(33..64) are all empty, as in every record of the older layout.
bool holdsNothingPastChannel8(const CardRecord& r) {
    for (int i = kOlderLayoutEnd; i <= decltype(r.Param)::size; ++i)
        if (!r.Param[i].empty()) return false;
    return true;
}

void storeFields(const std::vector<std::string>& f, CardRecord& r) {
    r.FileType = f[0];
    r.Version = f[1];
    for (int i = 1; i <= decltype(r.Param)::size; ++i)
        r.Param.put(i, HeldText::FromFile({}, f[static_cast<std::size_t>(1 + i)]));
    for (int i = 1; i <= decltype(r.ChOption)::size; ++i)
        r.ChOption.put(i, HeldText::FromFile({}, f[static_cast<std::size_t>(65 + i)]));
    if (!KeepsAlarmDirections(r.FileType)) return;
    // A direction text is the four directions of its channel, each a field of its own.
    for (int ch = 1; ch <= kDirectionChannels; ++ch) {
        const std::array<std::string, 4> d = SplitDirections(r.Param[DirectionTextField(ch)]);
        r.Param.forget(DirectionTextField(ch));
        for (int a = 1; a <= 4; ++a)
            r.Named.put(DirectionSetting(a), ch, HeldText::FromFile({}, d[static_cast<std::size_t>(a - 1)]));
    }
}

// Record n's fields as the file holds them: the card its settings are for
// (the card listed in the slot, else the one a file wrote them for), the
// version, and each setting's text when it holds a value, else nothing (an
// 8-channel alarm card's directions joined into their direction texts, a
// fieldbus card's scale lists as their channels hold them).
std::vector<std::string> savedFields(const CardRecord& r, int n) {
    std::vector<std::string> fields{r.SettingsCard(), r.Version};
    const auto saved = [](const HeldText& t) { return t.holdsValue() ? t.text : std::string(); };
    for (int i = 1; i <= decltype(r.Param)::size; ++i) fields.push_back(saved(r.Param.at(i)));
    for (int i = 1; i <= decltype(r.ChOption)::size; ++i) fields.push_back(saved(r.ChOption.at(i)));
    if (KeepsAlarmDirections(r.SettingsCard()))
        for (int ch = 1; ch <= kDirectionChannels; ++ch)
            fields[static_cast<std::size_t>(1 + DirectionTextField(ch))] = JoinDirections(r, ch);
    if (KeepsScaleLists(n, r.SettingsCard()))
        for (int card = 1; card <= kScaleCards; ++card)
            fields[static_cast<std::size_t>(1 + ScaleListField(card))] = SavedScaleList(r, card);
    return fields;
}

// Record n's line: every field in double quotes, but for this program's mark
// on a 16-channel scaled input card's record (kMarkFields).
std::string settingsLine(const CardRecord& r, int n) {
    const std::vector<std::string> fields = savedFields(r, n);
    std::vector<bool> bare(fields.size(), false);
    if (sixteenChannelScaled(r.SettingsCard()))
        for (int i : kMarkFields) {
            const std::size_t f = static_cast<std::size_t>(1 + i);
            bare[f] = fields[f].empty();
        }
    return FormatQuotedLine(fields, bare);
}

// Whether a record read holds the older 16-channel layout, by what it holds:
// a 16-channel scaled input card's whose Param(33..64) are all empty, with
// every field in quotes as the older program wrote them (so neither this
// program's mark nor a field another tool wrote bare).
bool olderLayout(const CardRecord& r, const std::vector<bool>& bare) {
    return sixteenChannelScaled(r.FileType) && holdsNothingPastChannel8(r) &&
           std::none_of(bare.begin(), bare.end(), [](bool b) { return b; });
}

}  // namespace

std::string FormatSettingsFile(const CardRecordTable& records) {
    std::string out;
    for (int n = 1; n <= CardRecordTable::kCount; ++n) out += settingsLine(*records.get(n), n);
    return out;
}

std::string FindUnsavableField(const CardRecordTable& records) {
    std::string why;
    const auto bad = [&why](const std::string& value) { return !(why = UnsavableFieldReason(value)).empty(); };
    for (int n = 1; n <= CardRecordTable::kCount; ++n) {
        const std::vector<std::string> f = savedFields(*records.get(n), n);
        const std::string where = recordName(n) + ", ";
        if (bad(f[0])) return where + "CardType" + why;
        if (bad(f[1])) return where + "Version" + why;
        for (std::size_t i = 2; i < f.size(); ++i)
            if (bad(f[i]))
                return where + (i < 66 ? "Param(" + std::to_string(i - 1) : "ChOption(" + std::to_string(i - 65)) +
                       ")" + why;
    }
    return "";
}

bool ParseSettingsFile(const std::string& bytes, SettingsRecords& out, OlderLayouts& older, std::string& error) {
    if (bytes.empty()) {
        error = "The file is empty.";
        return false;
    }
    if (bytes.size() > kMaxSettingsFileBytes) {
        error = "The file is too large for a settings file (over 1 MiB).";
        return false;
    }
    const std::vector<std::string_view> lines = SplitFileLines(bytes);
    if (lines.size() != static_cast<std::size_t>(CardRecordTable::kCount)) {
        error = "The file has " + countText(lines.size(), "line") + "; expected " +
                std::to_string(CardRecordTable::kCount) + ".";
        return false;
    }
    SettingsRecords read;
    OlderLayouts layouts{};
    std::vector<std::string> fields;
    std::vector<bool> bare;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!SplitQuotedFields(lines[i], i + 1, fields, error, &bare)) return false;
        if (fields.size() != static_cast<std::size_t>(kSettingsFieldsPerLine)) {
            error = "Line " + std::to_string(i + 1) + " has " + countText(fields.size(), "field") +
                    "; expected " + std::to_string(kSettingsFieldsPerLine) + ".";
            return false;
        }
        if (!checkFieldTexts(fields, i + 1, error)) return false;
        storeFields(fields, read[i]);
        layouts[i] = olderLayout(read[i], bare);
    }
    out = std::move(read);
    older = layouts;
    return true;
}

void TakeFileRecord(CardRecord& record, const CardRecord& fromFile, int slot) {
    record.FileType = fromFile.FileType;
    record.Version = fromFile.Version;
    for (int i = 1; i <= decltype(record.Param)::size; ++i)
        record.Param.put(i, HeldText::FromFile(record.Param.at(i), fromFile.Param[i]));
    for (int i = 1; i <= decltype(record.ChOption)::size; ++i)
        record.ChOption.put(i, HeldText::FromFile(record.ChOption.at(i), fromFile.ChOption[i]));
    NamedSettings named;
    if (KeepsAlarmDirections(fromFile.FileType))
        for (int ch = 1; ch <= kDirectionChannels; ++ch)
            for (int a = 1; a <= 4; ++a) {
                const std::string name = DirectionSetting(a);
                named.put(name, ch, HeldText::FromFile(record.Named.at(name, ch), fromFile.Named.at(name, ch).text));
            }
    if (KeepsScaleLists(slot, fromFile.FileType))
        for (int card = 1; card <= kScaleCards; ++card)
            TakeScaleListField(record, named, record.Named, card, fromFile.Param[ScaleListField(card)]);
    record.Named = std::move(named);
}

bool WidenSixteenChannelLayout(CardRecord& record) {
    // The adjusts the older layout did not hold: shown as the neutral ones,
    // but no value of the file's (a Download leaves the card's own).
    static const HeldText kNoAdjustYet[] = {{"0.00", Held::NotRead}, {"1.0000", Held::NotRead}};
    if (!sixteenChannelScaled(record.FileType) || !holdsNothingPastChannel8(record)) return false;
    auto& p = record.Param;
    // From the top down, so no channel's old pair is overwritten before it moves.
    for (int n = 16; n >= 2; --n) {
        const HeldText zero = p.at(2 * n - 1);
        const HeldText full = p.at(2 * n);
        p.put(4 * n - 3, zero);
        p.put(4 * n - 2, full);
        p.put(4 * n - 1, kNoAdjustYet[0]);
        p.put(4 * n, kNoAdjustYet[1]);
    }
    p.put(3, kNoAdjustYet[0]);
    p.put(4, kNoAdjustYet[1]);
    return true;
}

}  // namespace talvo
