#include "screens/universal_in/HartBlocks.h"

#include "core/Protocol.h"
#include "core/TextHelpers.h"

namespace talvo::screens::hart {

namespace {

constexpr int kChunkRetries = 3;

bool endsWith(const std::string& s, const char* tail) {
    const std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

std::string ChunkAddress(int offset, int width) {
    std::string hex = UpperHexText(static_cast<unsigned>(offset));
    const auto w = static_cast<std::size_t>(width);
    if (hex.size() < w) hex.insert(0, w - hex.size(), '0');
    return hex.substr(hex.size() - w);
}

std::string ChunkLength(int length) { return ChunkAddress(length, 2); }

std::vector<std::string> WriteChunks(const Block& block, const std::string& text) {
    std::vector<std::string> frames;
    const auto length = static_cast<std::size_t>(block.chunkLength);
    for (int i = 0; i < block.chunks; ++i) {
        const std::size_t at = length * static_cast<std::size_t>(i);
        if (at >= text.size()) break;
        const std::string piece = text.substr(at, length);
        frames.push_back("W" + ChunkAddress(static_cast<int>(at), block.addressWidth) +
                         ChunkLength(static_cast<int>(piece.size())) + piece);
    }
    return frames;
}

std::string ReadRequest(const Block& block, int chunk) {
    return "R" + ChunkAddress(block.chunkLength * chunk, block.addressWidth) + ChunkLength(block.chunkLength);
}

std::string HartWriteItemOnce(const std::string& group, const std::string& item, const std::string& data) {
    // The write's attempt, whose rejections ("CNU", "DTMOUT" would otherwise be
    // stored in the block as their characters) fail it; so does any other
    // refusal the card words ending in "NG".
    const WriteAttempt a = WriteItemAttempt(group, item, data);
    if (a.outcome != WriteOutcome::Taken || endsWith(a.value, "NG")) return {};
    return a.value;
}

std::string HartWriteItem(int retries, const std::string& group, const std::string& item, const std::string& data) {
    return Retried(retries, [&] { return HartWriteItemOnce(group, item, data); });
}

bool WriteHartBlock(const Block& block, const std::string& group, const std::string& text) {
    for (const std::string& data : WriteChunks(block, text))
        if (HartWriteItem(kChunkRetries, group, block.item, data).empty()) return false;
    return true;
}

BlockRead ReadHartBlock(const Block& block, const std::string& group) {
    std::string text;
    bool shortChunkSeen = false;
    const auto length = static_cast<std::size_t>(block.chunkLength);
    for (int i = 0; i < block.chunks; ++i) {
        const std::string request = ReadRequest(block, i);
        // A refusal ("CNG", "NEEDLESS", a data reply the card words ending in
        // "NG") is asked again like no answer, up to the chunk's attempts; the
        // last one decides.
        std::string refusal;
        std::string reply = Retried(kChunkRetries, [&] {
            const std::string r = ReadItemThroughDataOnce(group, block.item, request);
            const bool refused = r == "NEEDLESS" || endsWith(r, "NG");
            refusal = refused ? r : std::string();
            return refused ? std::string() : r;
        });
        if (refusal == "NEEDLESS") return {BlockOutcome::Needless, {}};
        if (!refusal.empty()) return {BlockOutcome::Refused, {}};
        if (reply.empty()) return {};
        // The chunk follows the confirmation of its request: its echo, or,
        // from a station that tags what it confirms, the request tagged with
        // the item ("39:R1008"); neither is data.
        const std::string taggedRequest = std::string(block.item) + ":" + request;
        if (reply.rfind(taggedRequest, 0) == 0)
            reply.erase(0, taggedRequest.size());
        else if (reply.rfind(request, 0) == 0)
            reply.erase(0, request.size());
        if (reply.size() > length || (shortChunkSeen && !reply.empty())) return {BlockOutcome::Damaged, {}};
        shortChunkSeen = reply.size() < length;
        text += reply;
    }
    return {BlockOutcome::Read, text};
}

}  // namespace talvo::screens::hart
