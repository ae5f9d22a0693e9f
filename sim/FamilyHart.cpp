/*
 * Handles data frames that read and write character blocks in items 37 to 41 of channel groups 01
 * to 04, on cards whose code begins "XR4". Any other frame gets nullopt, so the ordinary rules
 * apply. Each item's stored text acts as a buffer, with the capacity and hex address width that
 * the block table gives it. "C" empties the buffer. "W" plus address, two-digit length and
 * characters writes into it. "R" plus address and length returns the held characters after the
 * write confirmation.
 */
#include "sim/FamilyHart.h"

#include <cstddef>

#include "sim/Families.h"

namespace k6sim {

namespace {

struct Block {
    int item;
    std::size_t capacity;  // characters
    std::size_t addressWidth;
};
// Each entry is the item, its capacity in characters, and its count of hex address digits.
constexpr Block kBlocks[] = {{37, 32, 2}, {38, 8, 2}, {39, 184, 2}, {40, 512, 3}, {41, 256, 2}};

const Block* blockOf(int item) {
    for (const Block& b : kBlocks)
        if (b.item == item) return &b;
    return nullptr;
}

bool isChannelGroup(const std::string& group) { return group == "01" || group == "02" || group == "03" || group == "04"; }

// A hexadecimal number of exactly `text`'s digits; -1 for anything else.
long hexNumber(const std::string& text) {
    if (text.empty()) return -1;
    long n = 0;
    for (char c : text) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            return -1;
        n = n * 16 + d;
    }
    return n;
}

std::string chunkCommand(std::string& buffer, const Block& b, const std::string& data) {
    if (data == "C") {
        buffer.clear();
        return WriteTaken();
    }
    // For item 40 this is "W", three address digits and two length digits: six characters before
    // the data.
    const std::size_t head = 1 + b.addressWidth + 2;
    if (data.size() < head || (data[0] != 'W' && data[0] != 'R')) return "CNG";
    const long address = hexNumber(data.substr(1, b.addressWidth));
    const long length = hexNumber(data.substr(1 + b.addressWidth, 2));
    // On item 38 (capacity 8), address 06 with length 03 ends at 9, which exceeds 8 and is
    // rejected; a length of 0 is rejected too.
    if (address < 0 || length <= 0 || static_cast<std::size_t>(address + length) > b.capacity) return "CNG";
    const auto at = static_cast<std::size_t>(address);
    const auto count = static_cast<std::size_t>(length);
    const std::string chars = data.substr(head);
    if (data[0] == 'R') {
        if (!chars.empty()) return "CNG";
        // The request confirmed as any write is, then the characters held there.
        return WriteTaken() + (at < buffer.size() ? buffer.substr(at, count) : std::string());
    }
    if (chars.size() != count) return "CNG";
    // A write past the held text pads the gap with '0': on item 37, buffer "AB" and "W0402XY" give
    // "AB00XY".
    if (buffer.size() < at + count) buffer.resize(at + count, '0');
    buffer.replace(at, count, chars);
    return WriteTaken();
}

}  // namespace

std::optional<std::string> hartDataReply(Card& card, const std::string& group, int item, const std::string& data) {
    if (card.code.rfind("XR4", 0) != 0 || !isChannelGroup(group)) return std::nullopt;
    const Block* b = blockOf(item);
    if (!b) return std::nullopt;
    const auto g = card.groups.find(group);
    // A block item the card does not already hold falls to the ordinary rules, so a frame never
    // creates one.
    if (g == card.groups.end() || !g->second.count(item)) return std::nullopt;
    return chunkCommand(g->second[item], *b, data);
}

}  // namespace k6sim
