/*
 * Keeps the extra formats of a text in one vector: adding appends and re-sorts by start, and
 * removing matches entries by format and erases, trims or splits them, the tail of a split going
 * back in through add.
 */
#include "engine/text/VxTextFormatRanges.h"

#include <algorithm>

namespace vx {

void VxTextFormatRanges::add(const VxTextFormat::Ptr& format, int start, int end) {
    ranges_.emplace_back(format, start, end);
    std::stable_sort(ranges_.begin(), ranges_.end(),
                     [](const VxTextFormatRange& a, const VxTextFormatRange& b) { return a.range.start < b.range.start; });
}

void VxTextFormatRanges::remove(const VxTextFormat::Ptr& format, std::optional<int> start, std::optional<int> end) {
    // Backwards, so entries removed or added behind the cursor do not disturb the walk.
    for (int i = static_cast<int>(ranges_.size()) - 1; i >= 0; --i) {
        if (ranges_[i].format != format) continue;
        if (!start || !end) {
            ranges_.erase(ranges_.begin() + i);
            continue;
        }
        const int a = *start, b = *end;
        const int s = ranges_[i].range.start, e = ranges_[i].range.end;
        if (a >= e || b <= s) continue;
        // Cutting 4 to 6 out of 2 to 10 leaves 2 to 4 here and adds 6 to 10, which sorts behind
        // this entry and so is not visited again.
        if (s < a && b < e) {
            ranges_[i].range.end = a;
            add(format, b, e);
        } else if (a <= s && b < e) {
            ranges_[i].range.start = b;
        } else if (s < a && e <= b) {
            ranges_[i].range.end = a;
        } else {
            ranges_.erase(ranges_.begin() + i);
        }
    }
}

}  // namespace vx
