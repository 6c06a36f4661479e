/*
 * Builds resource tables byte by byte and checks what EmbeddedResources takes from them. A record
 * is a name length, the name, a data length and the data, and a zero name length ends the table.
 * The registered resources are static state shared by the tests, so the fixture clears them before
 * and after each one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/EmbeddedResources.h"

using platform::EmbeddedResources;

namespace {

// Writes n as eight bytes, lowest first: 5 becomes 05 followed by seven zero bytes.
void putCount(std::vector<std::uint8_t>& out, std::uint64_t n) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
}

void putRecord(std::vector<std::uint8_t>& out, const std::string& name, const std::string& data) {
    putCount(out, name.size());
    out.insert(out.end(), name.begin(), name.end());
    putCount(out, data.size());
    out.insert(out.end(), data.begin(), data.end());
}

std::string text(std::string_view name) {
    auto bytes = EmbeddedResources::find(name);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
}

class EmbeddedTable : public ::testing::Test {
protected:
    void SetUp() override { EmbeddedResources::clear(); }
    void TearDown() override { EmbeddedResources::clear(); }
};

}  // namespace

TEST_F(EmbeddedTable, RecordsUpToTheNullNameAreAdded) {
    std::vector<std::uint8_t> table;
    putRecord(table, "__ASSET__:bitmap_vx_system_GraphicVirtualInput", "png bytes");
    putRecord(table, "__ASSET__:file___ASSET__assets_fonts_fonts_go_here_txt", "");
    putCount(table, 0);
    putRecord(table, "after the end", "ignored");

    EXPECT_EQ(EmbeddedResources::addTable(table), 2u);
    EXPECT_EQ(EmbeddedResources::size(), 2u);
    EXPECT_EQ(text("__ASSET__:bitmap_vx_system_GraphicVirtualInput"), "png bytes");
    EXPECT_EQ(text("__ASSET__:file___ASSET__assets_fonts_fonts_go_here_txt"), "");
    EXPECT_EQ(text("after the end"), "<none>");
}

TEST_F(EmbeddedTable, TablesCutShortOrWithHugeLengthsStopSafely) {
    std::vector<std::uint8_t> whole;
    putRecord(whole, "first", "1");
    const std::size_t firstEnd = whole.size();
    putRecord(whole, "second", "22");
    // Every cut inside the second record keeps the first one and reads nothing more.
    for (std::size_t cut = firstEnd; cut < whole.size(); ++cut) {
        // The first record takes 8+5+8+1 = 22 bytes and both take 46, so the cuts run from 22 to
        // 45, through the lengths as well as the text.
        SCOPED_TRACE(cut);
        EmbeddedResources::clear();
        std::vector<std::uint8_t> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(EmbeddedResources::addTable(part), 1u);
        EXPECT_EQ(text("second"), "<none>");
    }
    std::vector<std::uint8_t> huge;
    putCount(huge, UINT64_MAX);
    putCount(huge, 4);
    EXPECT_EQ(EmbeddedResources::addTable(huge), 0u);
    huge.clear();
    putCount(huge, 1);
    huge.push_back('n');
    // Added to the 17 bytes before it, this length wraps round to 13, which would look like an end
    // inside the table.
    putCount(huge, UINT64_MAX - 3);
    EXPECT_EQ(EmbeddedResources::addTable(huge), 0u);
    EXPECT_EQ(EmbeddedResources::addTable({}), 0u);
}
