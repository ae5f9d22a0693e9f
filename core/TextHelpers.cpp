/*
 * Turns texts of digits into numbers and numbers into texts, splits and joins setting texts, and
 * scans decimal numbers. DigitsValue, SignedDigitsValue and HexDigitsValue all go through
 * DigitsOfBase, which takes a digit function and an upper limit and stops at that limit instead of
 * wrapping. ScanNumber only finds where a number's parts lie; ScannedValue turns them into a
 * double, and ParseNumber and LeadingNumber differ in how much of the text they ask ScanNumber to
 * take. No state is shared; only TextToIntegerChecked reaches outside, to show a message through
 * the platform services.
 */
#include "core/TextHelpers.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

#include "platform/Services.h"

namespace talvo {

namespace {

// Length of the run of digits starting at pos.
std::size_t DigitRun(std::string_view s, std::size_t pos) {
    std::size_t n = 0;
    while (pos + n < s.size() && IsDigitChar(s[pos + n])) ++n;
    return n;
}

int DecimalDigitOf(char c) { return IsDigitChar(c) ? c - '0' : -1; }

// The value of a text of digits of the base: none for "", a character that is
// no digit, or more than maxDigits characters (0: any). Past limit the value
// stays at limit.
std::optional<std::uint64_t> DigitsOfBase(std::string_view s, std::size_t maxDigits, unsigned base,
                                          int (*digitOf)(char), std::uint64_t limit) {
    // maxDigits counts characters, leading zeros included, so "007" with maxDigits 2 gives none.
    if (s.empty() || (maxDigits > 0 && s.size() > maxDigits)) return std::nullopt;
    std::uint64_t v = 0;
    for (const char c : s) {
        const int d = digitOf(c);
        if (d < 0) return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(d);
        // Tests whether v * base + digit would pass limit without computing it. With limit 255 and
        // base 10: v = 25 and digit 6 give (255 - 6) / 10 = 24 < 25, so v becomes 255; digit 5
        // gives 25, not more than 25, so v becomes 255 exactly. Once at limit, every later digit
        // keeps it there.
        v = v > (limit - digit) / base ? limit : v * base + digit;
    }
    return v;
}

constexpr auto kInt64Max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

}  // namespace

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

int HexDigitOf(char c) {
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return UpperHexDigitOf(c);
}

int UpperHexDigitOf(char c) {
    if (IsDigitChar(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::int64_t> DigitsValue(std::string_view s, std::size_t maxDigits) {
    const auto v = DigitsOfBase(s, maxDigits, 10, DecimalDigitOf, kInt64Max);
    if (!v) return std::nullopt;
    return static_cast<std::int64_t>(*v);
}

std::optional<std::int64_t> SignedDigitsValue(std::string_view s, std::size_t maxDigits) {
    const bool negative = !s.empty() && s.front() == '-';
    if (negative) s.remove_prefix(1);
    // The magnitude of the smallest value is one more than the largest value.
    const auto v = DigitsOfBase(s, maxDigits, 10, DecimalDigitOf, negative ? kInt64Max + 1 : kInt64Max);
    if (!v) return std::nullopt;
    if (!negative) return static_cast<std::int64_t>(*v);
    // Only the text of 2^63 (or more, saturated to it) gets here; negating it as int64 would
    // overflow, so the minimum is returned directly.
    if (*v > kInt64Max) return std::numeric_limits<std::int64_t>::min();
    return -static_cast<std::int64_t>(*v);
}

std::optional<std::uint64_t> HexDigitsValue(std::string_view s, std::size_t maxDigits) {
    // With the uint64 maximum as limit, a run longer than 16 significant digits saturates instead
    // of wrapping.
    return DigitsOfBase(s, maxDigits, 16, HexDigitOf, std::numeric_limits<std::uint64_t>::max());
}

bool IsHexText(std::string_view s) {
    if (s.empty()) return false;
    for (const char c : s)
        if (HexDigitOf(c) < 0) return false;
    return true;
}

HexRun LeadingHex(std::string_view s) {
    HexRun run;
    for (const char c : s) {
        const int d = HexDigitOf(c);
        if (d < 0) break;
        // Each digit shifts in four bits at the bottom, so only the last 16 digits stay in low;
        // "1FF" gives digits 3, low 0x1FF.
        run.low = (run.low << 4) | static_cast<std::uint64_t>(d);
        ++run.digits;
    }
    return run;
}

std::string_view LeadingDigits(std::string_view s) { return s.substr(0, DigitRun(s, 0)); }

std::string UpperHexText(std::uint64_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    do {
        // Digits are found least significant first and put at the front: 255 gives "F", then "FF".
        // The do-while makes 0 give "0" rather than "".
        out.insert(out.begin(), kDigits[value % 16]);
        value /= 16;
    } while (value != 0);
    return out;
}

std::string_view WithoutLeadingZeros(std::string_view digits) {
    const auto first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

int CompareDigitTexts(std::string_view a, std::string_view b) {
    const std::string_view x = WithoutLeadingZeros(a), y = WithoutLeadingZeros(b);
    // With leading zeros gone, the longer text is the larger number; at equal length a character
    // comparison matches the numeric order. "007" against "10" compares "7" with "10" and gives
    // -1.
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    const int c = x.compare(y);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool HasFourParts(const std::string& address) {
    std::size_t dots = 0;
    for (const char c : address) dots += c == '.' ? 1 : 0;
    return dots >= 3;
}

std::vector<std::string> SplitAtCommas(const std::string& s) {
    // Starting with one empty part makes "" give one part and each comma open the next.
    std::vector<std::string> parts{""};
    for (const char c : s) {
        if (c == ',')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

std::string JoinedParts(const std::vector<std::string>& parts, const std::string& separator) {
    // Also true for an empty vector, which gives "".
    if (std::all_of(parts.begin(), parts.end(), [](const std::string& p) { return p.empty(); })) return {};
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) joined += (i ? separator : std::string()) + parts[i];
    return joined;
}

std::string TrimBlanks(const std::string& s, std::string_view blanks) {
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    // The last non-blank exists here, since the first one was found.
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

std::string TextAfterColon(const std::string& s) {
    const auto pos = s.find(':');
    return pos == std::string::npos ? s : s.substr(pos + 1);
}

std::string TextBeforeColon(const std::string& s) {
    const auto pos = s.find(':');
    return pos == std::string::npos ? std::string() : s.substr(0, pos);
}

std::string RemoveDecimalPoint(const std::string& s) {
    std::string result = s;
    const auto pos = result.find('.');
    if (pos != std::string::npos) result.erase(pos, 1);
    return result;
}

// UpperHexDigitOf gives -1 for anything else; std::max turns that into 0.
int HexDigitValue(const std::string& c) { return c.empty() ? 0 : std::max(0, UpperHexDigitOf(c[0])); }

std::string HexToBinary16(const std::string& hex) {
    std::string bits;
    bits.reserve(16);
    for (std::size_t i = 0; i < 4; ++i) {
        // "A" gives 1010 followed by twelve 0s; "12" gives 0001 0010 0000 0000.
        const int d = i < hex.size() ? HexDigitValue(hex.substr(i, 1)) : 0;
        for (int bit = 3; bit >= 0; --bit) bits += ((d >> bit) & 1) ? '1' : '0';
    }
    return bits;
}

int SplitDottedAddress(const std::string& text, std::string& out4, std::string& out3,
                       std::string& out2, std::string& out1) {
    // Work on a copy: a caller may pass the same string as text and as a part.
    std::string rest = text;
    std::string part[3];
    for (std::string& p : part) {
        const auto pos = rest.find('.');
        // With no "." left, substr takes the whole rest and rest becomes "": "10.1" fills part[0]
        // = "10", part[1] = "1", part[2] = "", rest = "".
        p = rest.substr(0, pos);
        rest = pos == std::string::npos ? std::string() : rest.substr(pos + 1);
    }
    out1 = part[0];
    out2 = part[1];
    out3 = part[2];
    out4 = rest;
    return 0;
}

bool IsDecimalText(const std::string& s) {
    if (s.empty()) return false;
    int points = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '.') {
            ++points;
        } else if (!IsDigitChar(c) && !(i == 0 && c == '-')) {
            return false;
        }
    }
    return points <= 1;
}

bool IsIntegerText(const std::string& s) {
    if (s.empty()) return false;
    const std::size_t first = s[0] == '-' ? 1 : 0;
    return DigitRun(s, first) == s.size() - first;
}

bool IsUnsignedText(const std::string& s) { return !s.empty() && DigitRun(s, 0) == s.size(); }

bool TextToInteger16(const std::string& text, int& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    int value = 0;
    // from_chars takes a leading "-" but no "+" and no blank; ptr != end rejects trailing text
    // such as "12a", and a value outside int gives an error code.
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || value < -32768 || value > 32767) return false;
    out = value;
    return true;
}

int TextToIntegerChecked(const std::string& text) {
    if (text.empty()) return 0;
    // Only the first three characters are looked at; a sign or point later on is refused by
    // TextToInteger16 instead, since it leaves text after the digits.
    const bool signOrPoint = text.substr(0, 3).find_first_of("+-.") != std::string::npos;
    int value = 0;
    if (!signOrPoint && TextToInteger16(text, value)) return value;
    // Without a messages service the refusal gives 0 with nothing shown.
    if (auto* messages = platform::services().messages) {
        messages->show("Please enter number.", "", platform::MsgIcon::Information);
    }
    return 0;
}

ScannedNumber ScanNumber(std::string_view s, NumberSyntax syntax) {
    ScannedNumber n;
    std::size_t pos = 0;
    if (!s.empty() && (s[0] == '-' || (syntax.plusSign && s[0] == '+'))) {
        n.negative = s[0] == '-';
        pos = 1;
    }
    // sign marks where the magnitude begins, after any "-" or "+".
    const std::size_t sign = pos;
    n.whole = s.substr(pos, DigitRun(s, pos));
    pos += n.whole.size();
    if (pos < s.size() && s[pos] == '.') {
        n.fraction = s.substr(pos + 1, DigitRun(s, pos + 1));
        pos += 1 + n.fraction.size();
    }
    // A sign or "." with no digit on either side ("-", ".", "-.") is no number: length stays 0.
    if (n.whole.empty() && n.fraction.empty()) return {};
    if (syntax.exponent && pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        std::size_t exp = pos + 1;
        if (exp < s.size() && (s[exp] == '+' || s[exp] == '-')) ++exp;
        // An "E" without digits after it is left out: "1e" and "1e+" both give length 1.
        if (const std::size_t digits = DigitRun(s, exp); digits > 0) pos = exp + digits;
    }
    n.length = pos;
    // The magnitude runs to the end of the number, exponent included: "-1.5E3x" with exponent
    // gives length 6 and magnitude "1.5E3".
    n.magnitude = s.substr(sign, pos - sign);
    return n;
}

std::optional<double> ScannedValue(const ScannedNumber& n) {
    if (n.length == 0) return std::nullopt;
    // from_chars takes no "+": the sign is applied here.
    const char* end = n.magnitude.data() + n.magnitude.size();
    double value = 0;
    const auto [ptr, ec] = std::from_chars(n.magnitude.data(), end, value);
    // A value beyond double's range comes back with an error code from from_chars and is refused
    // here.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return n.negative ? -value : value;
}

bool ParseNumber(const std::string& s, double& out) {
    const ScannedNumber n = ScanNumber(s);
    // The default syntax allows no "+" and no exponent, and the number must take the whole text:
    // "1.5 " fails on its trailing blank.
    if (n.length == 0 || n.length != s.size()) return false;
    const std::optional<double> value = ScannedValue(n);
    if (!value) return false;
    out = *value;
    return true;
}

double LeadingNumber(const std::string& s) {
    // Leading blanks, tabs and line ends are skipped; a text of only these reads as 0.
    const std::size_t start = s.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return 0;
    const std::string_view rest = std::string_view(s).substr(start);
    return ScannedValue(ScanNumber(rest, {.plusSign = true, .exponent = true})).value_or(0);
}

BitText BitTextFor(const std::string& value) {
    if (value == "1") return {"1", 0x0000FF};
    return {"0", 0x008000};
}

}  // namespace talvo
