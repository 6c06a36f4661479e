/*
 * Checks that graphics and a text table looked up by name in the embedded resources load when
 * registered and fail softly when the resource is absent or undecodable. Each test fills the
 * shared resource table first, then builds the object under test and reads back its size, pixels
 * or text. Trace lines are collected along the way, so a soft failure can still be counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputFixture.h"
#include "engine/core/Trace.h"
#include "engine/input/mouse/GraphicCursor.h"
#include "engine/input/touch/GraphicVirtualInput.h"
#include "engine/input/touch/VirtualInputData.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/bitmap/Png.h"
#include "platform/display/Bitmap.h"

using platform::EmbeddedResources;

namespace {

void addPng(const char* name, int w, int h) {
    EmbeddedResources::add(name, platform::encodePng(*platform::BitmapData::create(w, h, true, 0x80112233)));
}

class EmbeddedAssetsTest : public vxtest::InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        // The hook captures this fixture, so it must not be called after the test object is gone.
        vx::traceFunction() = [this](const std::string& line, const vx::TracePosition&) { traces.push_back(line); };
    }
    void TearDown() override {
        EmbeddedResources::clear();
        InputFixture::TearDown();
    }
    std::vector<std::string> traces;
};

// Graphic needs a static RESOURCE name and a constructor taking two numbers. Those numbers do not
// set the size: both failures give width 0, and the good image takes w and h from the PNG.
template <class Graphic>
void checkEmbedded(std::vector<std::string>& traces, int w, int h) {
    EmbeddedResources::clear();
    traces.clear();
    Graphic missing(5, 5);
    EXPECT_EQ(missing.width(), 0);
    EXPECT_EQ(traces.size(), 1u);

    const std::vector<uint8_t> garbage{1, 2, 3, 4};
    EmbeddedResources::add(Graphic::RESOURCE, garbage);
    Graphic corrupt(5, 5);
    EXPECT_EQ(corrupt.width(), 0);
    // The count is cumulative: one line from the missing resource and one from the corrupt bytes.
    EXPECT_EQ(traces.size(), 2u);

    addPng(Graphic::RESOURCE, w, h);
    Graphic good(5, 5);
    EXPECT_EQ(good.width(), w);
    EXPECT_EQ(good.height(), h);
    // The last valid pixel is read, and its alpha of 0x80 shows that translucency survives
    // encoding and decoding.
    EXPECT_EQ(good.getPixel32(w - 1, h - 1), 0x80112233u);
}

}  // namespace

TEST_F(EmbeddedAssetsTest, ImagesComeFromTheirResourcesAndFailSoftly) {
    checkEmbedded<vx::GraphicCursor>(traces, 24, 32);
    checkEmbedded<vx::GraphicVirtualInput>(traces, 399, 183);
}

TEST_F(EmbeddedAssetsTest, BuiltInCursorIsTheEmbeddedArrow) {
    addPng(vx::GraphicCursor::RESOURCE, 24, 32);
    mouse().load();
    ASSERT_TRUE(mouse()._cursor->bitmapData());
    EXPECT_EQ(mouse()._cursor->bitmapData()->width(), 24);
}

TEST_F(EmbeddedAssetsTest, PadFrameListText) {
    EXPECT_TRUE(vx::VirtualInputData().bytes.empty());
    const std::string text = "a = 0 0 132 45\r\nthumb = 266 131 52 52\r\n";
    EmbeddedResources::add(vx::VirtualInputData::RESOURCE, std::vector<uint8_t>(text.begin(), text.end()));
    // Entry order and the CRLF line ends must come back unchanged.
    EXPECT_EQ(vx::VirtualInputData(3).toString(), text);
}
