#pragma once
// A settings file's bytes written out by hand, and a field read back from one
// of its lines, so that a test pins the layout itself: 17 records (one line
// each, ending "\r\n") of 82 fields, each field in double quotes, the fields
// separated by commas. A record's fields by place: 0 its card type, 1 its
// version, 1 + i Param(i), 65 + ch ChOption(ch).
#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace talvo::test {

inline constexpr int kSettingsFileRecords = 17;
inline constexpr std::size_t kSettingsFileFields = 82;

// The file whose records hold the fields given (record number 1..17, then
// field place to text); every other field is empty.
inline std::string SettingsFileBytes(const std::map<int, std::map<std::size_t, std::string>>& records) {
    std::string bytes;
    for (int n = 1; n <= kSettingsFileRecords; ++n) {
        const auto record = records.find(n);
        for (std::size_t f = 0; f < kSettingsFileFields; ++f) {
            bytes += f ? ",\"" : "\"";
            if (record != records.end()) {
                const auto field = record->second.find(f);
                if (field != record->second.end()) bytes += field->second;
            }
            bytes += "\"";
        }
        bytes += "\r\n";
    }
    return bytes;
}

// The fields of a line of a settings file, in order: the text between a
// field's quotes, or a field written without them as it stands (the mark of
// a 16-channel card's record, an empty field).
inline std::vector<std::string> SettingsFileFieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t pos = 0;
    for (;;) {
        std::size_t end;
        if (pos < line.size() && line[pos] == '"') {
            const std::size_t close = line.find('"', pos + 1);
            if (close == std::string::npos) break;
            fields.push_back(line.substr(pos + 1, close - pos - 1));
            end = close + 1;
        } else {
            end = std::min(line.find(',', pos), line.size());
            fields.push_back(line.substr(pos, end - pos));
        }
        if (end >= line.size()) break;
        pos = end + 1;
    }
    return fields;
}

}  // namespace talvo::test
