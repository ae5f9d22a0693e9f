// The station description: parsing, loading, and the station that ships.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "sim/DefaultStationText.h"
#include "sim/Families.h"
#include "sim/StationState.h"

namespace k6sim {

// Two cards match only when code, model text, version and every group's items are equal. Group
// keys compare as text, so "1" and "01" keys would differ; set lines store them in normalGroup's
// two-digit form.
bool operator==(const Card& a, const Card& b) {
    return a.code == b.code && a.modelText == b.modelText && a.version == b.version && a.groups == b.groups;
}

// The reply styles count too: two stations with the same cards but different write confirmations
// are unequal.
bool operator==(const Station& a, const Station& b) {
    if (a.comm != b.comm || a.writeReplies != b.writeReplies || a.cardCodes != b.cardCodes) return false;
    for (int i = 0; i < 16; ++i)
        if (a.slots[i] != b.slots[i]) return false;
    return true;
}

namespace {

// Version every card starts with; a "version" option on its line replaces it.
const char* const kDefaultVersion = "1.00";
// Code word that marks a slot line as an empty slot. The slot keeps a default Card with an empty
// code, and a read of its code on the communication card answers "UNKNOWN" again.
const char* const kEmptySlot = "UNKNOWN";

// Splits a line into words; a word in double quotes may hold blanks and "#";
// a "#" that begins a word starts a comment.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    // Example: the line `set 01 3 "a # b" # note` gives the words set, 01, 3 and a # b. The quoted
    // "#" stays text and the unquoted one ends the line. Words are appended to `words`, which the
    // caller passes in empty.
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // The closing quote ends the word even with no blank after it, so `"a"b` gives the
            // words a and b. A quote with no partner fails the whole line.
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                error = "unterminated quote";
                return false;
            }
            words.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            // An unquoted word runs to the next blank, so a "#" or quote inside it, as in a#b,
            // stays part of the word.
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
            words.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

// Takes the lines of one description in order and fills `station`. The seen flags catch a card
// described twice, and the last comm or slot line decides which card a following set line fills.
class Parser {
public:
    bool line(const std::vector<std::string>& w, std::string& error) {
        // The caller passes only non-empty word lists, so the first word always exists.
        const std::string& key = w[0];
        if (key == "comm") return comm(w, error);
        if (key == "slot") return slot(w, error);
        if (key == "set") return set(w, error);
        if (key == "writes") return writes(w, error);
        if (key == "codes") return codes(w, error);
        error = "unknown keyword '" + key + "' (expected comm, slot, set, writes or codes)";
        return false;
    }

    Station station;

private:
    bool writes(const std::vector<std::string>& w, std::string& error) {
        if (w.size() != 2 || (w[1] != "echoed" && w[1] != "tagged")) {
            error = "expected: writes echoed or writes tagged";
            return false;
        }
        // The check above leaves only "echoed" or "tagged", so anything but "tagged" here is the
        // echo style.
        station.writeReplies = w[1] == "tagged" ? WriteReplies::Tagged : WriteReplies::Echo;
        return true;
    }

    bool codes(const std::vector<std::string>& w, std::string& error) {
        if (w.size() != 2 || (w[1] != "tagged" && w[1] != "bare")) {
            error = "expected: codes tagged or codes bare";
            return false;
        }
        station.cardCodes = w[1] == "bare" ? CardCodes::Bare : CardCodes::Tagged;
        return true;
    }

    bool comm(const std::vector<std::string>& w, std::string& error) {
        if (commSeen_) {
            error = "the communication card is described twice";
            return false;
        }
        if (w.size() < 2) {
            error = "expected: comm MODELTEXT [version TEXT]";
            return false;
        }
        // Model text and version are set before the options are read, so a "version" option
        // overrides the default.
        commSeen_ = true;
        Card& c = station.comm;
        c.modelText = w[1];
        c.version = kDefaultVersion;
        if (!options(w, 2, c, false, error)) return false;
        addCommDefaults(c);
        // From here on, set lines fill the communication card.
        current_ = 0;
        return true;
    }

    bool slot(const std::vector<std::string>& w, std::string& error) {
        // parseNumber caps at 16 but lets 0 through, so "slot 0" is caught by n < 1, while "slot
        // 17" and "slot x" are caught by the -1. "slot 04" names slot 4.
        const int n = w.size() >= 2 ? parseNumber(w[1], 16) : -1;
        if (n < 1) {
            error = "expected: slot N CODE with N from 1 to 16";
            return false;
        }
        if (w.size() < 3) {
            error = "slot " + w[1] + " has no model code";
            return false;
        }
        // The check uses the parsed number, so "slot 4" followed by "slot 04" is a duplicate.
        if (slotSeen_[n - 1]) {
            error = "slot " + std::to_string(n) + " is described twice";
            return false;
        }
        slotSeen_[n - 1] = true;
        // Set before the empty-slot return, so a set line after an empty slot reaches storeValue
        // and fails there with "an empty slot holds no items".
        current_ = n;
        Card& c = station.slots[n - 1];
        if (w[2] == kEmptySlot) {
            if (w.size() > 3) {
                error = "an empty slot takes no options";
                return false;
            }
            return true;
        }
        c.code = w[2];
        // The model text starts as the code. A "model" option, as in `slot 16 GBH model TEXT`,
        // replaces the model text while the code stays as given.
        c.modelText = w[2];
        c.version = kDefaultVersion;
        if (!options(w, 3, c, true, error)) return false;
        addFamilyDefaults(c);
        return true;
    }

    bool set(const std::vector<std::string>& w, std::string& error) {
        // Exactly four words are needed; a value with blanks must be quoted to stay one word.
        if (w.size() != 4) {
            error = "expected: set GROUP ITEM VALUE (quote a value that holds blanks)";
            return false;
        }
        if (current_ < 0) {
            error = "'set' before any comm or slot line";
            return false;
        }
        // "1" and "01" both become "01"; anything past 99 or not a plain number gives "" and the
        // error below.
        const std::string group = normalGroup(w[1]);
        if (group.empty()) {
            error = "group '" + w[1] + "' is not a number from 0 to 99";
            return false;
        }
        const int item = parseNumber(w[2], 9999);
        if (item < 0) {
            error = "item '" + w[2] + "' is not a number from 0 to 9999";
            return false;
        }
        if (!storeValue(station, current_, group, item, w[3])) {
            // For the communication card current_ is 0, so a refusal there always names the
            // worked-out item. For a slot, the empty code tells the two reasons apart.
            error = current_ > 0 && station.slots[current_ - 1].code.empty()
                        ? "an empty slot holds no items"
                        : "group " + group + " item " + w[2] + " is worked out by the station and cannot be set";
            return false;
        }
        return true;
    }

    // "version TEXT" and, on a slot, "model TEXT", from word `from` on.
    static bool options(const std::vector<std::string>& w, std::size_t from, Card& c, bool slot, std::string& error) {
        // Options come in name/value pairs from word `from` on. For `comm K6 version 2.0`, word 2
        // is "version" and word 3 its value; an odd word left over has no value. "model" is
        // refused on the communication card, where slot is false.
        for (std::size_t i = from; i < w.size(); i += 2) {
            if (i + 1 >= w.size()) {
                error = "option '" + w[i] + "' has no value";
                return false;
            }
            if (w[i] == "version") {
                c.version = w[i + 1];
            } else if (w[i] == "model" && slot) {
                c.modelText = w[i + 1];
            } else {
                error = "unknown option '" + w[i] + "'";
                return false;
            }
        }
        return true;
    }

    bool commSeen_ = false;
    // One flag per slot number 1..16, at index 0..15, set when that slot's line is seen.
    bool slotSeen_[16] = {};
    int current_ = -1;  // the card that 'set' lines fill: 0 = communication card, 1..16 = slot
};

}  // namespace

bool parseStation(const std::string& text, Station& out, std::string& error) {
    Parser p;
    // A description with no comm line still gets a complete communication card from these
    // defaults.
    p.station.comm.modelText = "K6-OW1";  // unless a comm line says otherwise
    p.station.comm.version = kDefaultVersion;
    addCommDefaults(p.station.comm);
    std::istringstream in(text);
    std::string line;
    // Line numbers count every line from 1, blank and comment lines too, so an error names the
    // line as an editor shows it.
    for (int number = 1; std::getline(in, line); ++number) {
        std::vector<std::string> words;
        std::string why;
        // A blank or comment-only line gives no words and is skipped. Either stage's message lands
        // in why and is prefixed with the line number.
        if (!splitWords(line, words, why) || (!words.empty() && !p.line(words, why))) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    // out is written only after the whole text has parsed, so a failed parse leaves the caller's
    // station as it was.
    out = p.station;
    return true;
}

bool loadStation(const std::string& path, Station& out, std::string& error) {
    // Binary mode keeps CR bytes, and splitWords treats CR as a blank, so files with CRLF line
    // ends read the same.
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << f.rdbuf();
    return parseStation(text.str(), out, error);
}

Station defaultStation() {
    Station s;
    std::string error;
    if (!parseStation(kDefaultStationText, s, error)) {
        // The text is built in from stations/default.k6; its test keeps it valid.
        std::fprintf(stderr, "k6sim: built-in station: %s\n", error.c_str());
        std::abort();
    }
    return s;
}

}  // namespace k6sim
