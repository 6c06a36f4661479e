#pragma once
#include <optional>
#include <vector>

#include "engine/text/VxTextFormat.h"

namespace vx {

// The extra formats of a text, kept sorted by start (stable: equal starts keep
// the order they were added in, so the later one wins where they overlap).
class VxTextFormatRanges {
public:
    void add(const VxTextFormat::Ptr& format, int start = -1, int end = -1);
    // Removes or trims the ranges of this very format over [start, end); without
    // both bounds every range of the format goes.
    void remove(const VxTextFormat::Ptr& format, std::optional<int> start = {}, std::optional<int> end = {});
    void clear() { ranges_.clear(); }

    const std::vector<VxTextFormatRange>& ranges() const { return ranges_; }

private:
    std::vector<VxTextFormatRange> ranges_;
};

}  // namespace vx
