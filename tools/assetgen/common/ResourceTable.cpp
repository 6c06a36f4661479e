/*
 * Appends length-prefixed records to one byte buffer; the end record goes only on the copy that
 * bytes() returns.
 */
#include "tools/assetgen/common/ResourceTable.h"

namespace assetgen {

namespace {

void putLength(std::vector<std::uint8_t>& out, std::uint64_t n) {
    for (int i = 0; i < 8; ++i) out.push_back(std::uint8_t(n >> (8 * i)));
}

}  // namespace

void ResourceTable::add(const std::string& name, std::span<const std::uint8_t> data) {
    putLength(records_, name.size());
    records_.insert(records_.end(), name.begin(), name.end());
    putLength(records_, data.size());
    records_.insert(records_.end(), data.begin(), data.end());
}

std::vector<std::uint8_t> ResourceTable::bytes() const {
    // Ending a copy leaves records_ open, so add() may still follow.
    auto out = records_;
    putLength(out, 0);
    return out;
}

}  // namespace assetgen
