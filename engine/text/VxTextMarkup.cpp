/*
 * Turns marked-up text into plain text plus format ranges. The rules are scanned over the still
 * marked text, then the markers are cut out, and last the block positions are moved back to fit
 * the shortened text. The work is done on decoded text, so a position is an index into the u32
 * string rather than a byte offset.
 */
#include "engine/text/VxTextMarkup.h"

#include "platform/text/Utf8.h"

namespace vx {

namespace {

struct Block {
    int start;
    int end;
    // Points into the caller's rules, so a block lasts no longer than the parse.
    const VxTextFormatMarkerPair* rule;
};

// The marker must not be empty: find would keep hitting at pos and the loop would not end.
std::u32string removeAll(const std::u32string& s, const std::u32string& marker) {
    std::u32string out;
    std::size_t pos = 0;
    for (std::size_t hit; (hit = s.find(marker, pos)) != std::u32string::npos; pos = hit + marker.size())
        out.append(s, pos, hit - pos);
    out.append(s, pos, std::u32string::npos);
    return out;
}

// Finds the blocks of one rule; overlapping marker occurrences count.
void scanRule(const std::u32string& input, const VxTextFormatMarkerPair& rule, const std::u32string& marker,
              std::vector<Block>& blocks) {
    bool open = false;
    for (std::size_t p = 0; p < input.size(); ++p) {
        if (input.compare(p, marker.size(), marker) != 0) continue;
        if (open) blocks.back().end = static_cast<int>(p);
        else blocks.push_back({static_cast<int>(p), -1, &rule});
        open = !open;
    }
}

// Every start and end past `d` moves back by `m`.
void shiftAfter(std::vector<Block>& blocks, int d, int m) {
    for (auto& b : blocks) {
        if (b.start > d) b.start -= m;
        // An unclosed end of -1 is below every position, so it stays -1.
        if (b.end > d) b.end -= m;
    }
}

}  // namespace

VxTextMarkup parseMarkup(const std::string& input, const std::vector<VxTextFormatMarkerPair>& rules) {
    std::u32string text = platform::utf8::decode(input);
    std::vector<std::u32string> markers;
    for (const auto& rule : rules) markers.push_back(platform::utf8::decode(rule.marker));

    std::vector<Block> blocks;
    for (std::size_t r = 0; r < rules.size(); ++r) {
        if (markers[r].empty() || !rules[r].format || text.find(markers[r]) == std::u32string::npos) continue;
        scanRule(text, rules[r], markers[r], blocks);
    }
    for (const auto& marker : markers)
        if (!marker.empty()) text = removeAll(text, marker);

    // In "*ab* c" with the marker "*" the block is 0 to 3. Taking out the first marker moves the
    // end to 2, and the end is read after that shift.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const int m = static_cast<int>(platform::utf8::decode(blocks[i].rule->marker).size());
        shiftAfter(blocks, blocks[i].start, m);
        if (blocks[i].end != -1) shiftAfter(blocks, blocks[i].end, m);
    }

    VxTextMarkup result{platform::utf8::encode(text), {}};
    for (const auto& b : blocks) result.ranges.emplace_back(b.rule->format, b.start, b.end);
    return result;
}

}  // namespace vx
