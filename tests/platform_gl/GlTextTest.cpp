/*
 * Compares a text field on the stage, pixel by pixel, with the bitmap the field rendered for
 * itself, blended over black, so no reference image or particular font is needed.
 */
#include "platform/text/TextField.h"
#include "tests/platform_gl/GlTestContext.h"

namespace platform::test {
namespace {

TEST_F(GlTest, TextFieldShowsItsRenderedPicture) {
    auto field = std::make_shared<TextField>();
    TextFormat format;
    format.size = 20;
    format.color = 0xFFFF00;
    field->setDefaultTextFormat(format);
    field->setText("Wm");
    field->setX(4);
    field->setY(6);
    stage->addChild(field);
    auto picture = frame();
    auto text = field->renderedBitmap();
    ASSERT_TRUE(text);
    int inked = 0;
    // Stops at the stage edge, as the text bitmap may reach past it.
    for (int y = 0; y < text->height() && 6 + y < kSize; ++y)
        for (int x = 0; x < text->width() && 4 + x < kSize; ++x) {
            uint32_t p = text->getPixel32(x, y);
            uint32_t a = p >> 24;
            inked += a > 0;
            uint32_t expected = 0;
            for (int shift : {16, 8, 0}) expected |= ((((p >> shift) & 0xFF) * a + 127) / 255) << shift;
            ASSERT_TRUE(rgbNear(picture->getPixel32(4 + x, 6 + y), expected)) << x << "," << y;
        }
    // With no ink the comparison above is black against black and proves nothing, so the test is
    // skipped rather than passed.
    if (inked == 0) GTEST_SKIP() << "no font drew the text";
}

}  // namespace
}  // namespace platform::test
