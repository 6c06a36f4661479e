/*
 * Follows single marker pixels through the wave effect to see how far the lines of a picture are
 * moved. The helpers draw a marker into every row and find it again in the result, so a shift can
 * be compared with the sine formula worked out beside it. A test sets the wave up, advances its
 * phase with update where it needs one, then calls apply, which returns the enlarged picture and
 * sets the matching offset. The last test looks the enums up by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/addons/VxWaveEffect.h"
#include "engine/math/VxMath.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/PixelMath.h"

namespace vx {
namespace {

// A w x h picture with one opaque marker pixel at the start of every row.
std::shared_ptr<platform::BitmapData> markedRows(int w, int h) {
    // The fill of 0 is transparent, so the marker is the only pixel markerX can match.
    auto bmp = platform::BitmapData::create(w, h, true, 0);
    for (int y = 0; y < h; ++y) bmp->setPixel32(0, y, 0xFFFF0000);
    return bmp;
}

// Where the marker of row y ended up; -1 when it is gone.
int markerX(const platform::BitmapData& bmp, int y) {
    // Compares the whole ARGB value, so a marker blended with its surroundings counts as gone.
    for (int x = 0; x < bmp.width(); ++x)
        if (bmp.getPixel32(x, y) == 0xFFFF0000) return x;
    return -1;
}

TEST(VxWaveEffectTest, HorizontalWaveWidensThePictureAndShiftsEachRow) {
    VxWaveEffect wave;  // ALL, strength 10, wavelength 5
    wave.update(0.1);   // phase 0.3
    // The picture gains the strength on both sides, 100 + 2 * 10 = 120, and the offset of -10
    // makes up for the left margin.
    auto out = wave.apply(markedRows(100, 50));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->width(), 120);
    EXPECT_EQ(out->height(), 50);
    EXPECT_DOUBLE_EQ(wave.offset->x(), -10);
    EXPECT_DOUBLE_EQ(wave.offset->y(), 0);
    for (int p = 0; p < 50; ++p) {
        SCOPED_TRACE(p);
        // The base of 10 keeps the shift within 0..20: row 0 lands at 10 + 10 * sin(0.3), about
        // 12.96 before rounding to a pixel.
        const double shift = 10 + 10 * VxMath::fastSin(p / 5.0 + 0.3);
        EXPECT_EQ(markerX(*out, p), platform::pixel::toPixel(shift));
    }
}

TEST(VxWaveEffectTest, AnEmptyPictureWithoutStrengthStaysEmpty) {
    VxWaveEffect wave(VxWaveMode::ALL, 0);
    auto out = wave.apply(platform::BitmapData::create(0, 4));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->width(), 0);
    EXPECT_EQ(out->height(), 4);
}

TEST(VxWaveEffectTest, VerticalWaveShiftsColumns) {
    VxWaveEffect wave(VxWaveMode::ALL, 4, 0.5, 3, 5, VxWaveDirection::VERTICAL);
    auto column = platform::BitmapData::create(20, 10, true, 0);
    for (int x = 0; x < 20; ++x) column->setPixel32(x, 0, 0xFF00FF00);
    // Without an update the phase is 0, so column 0 moves by the base of 4 alone. The height
    // becomes 10 + 2 * 4 = 18.
    auto out = wave.apply(column);
    EXPECT_EQ(out->width(), 20);
    EXPECT_EQ(out->height(), 18);
    EXPECT_DOUBLE_EQ(wave.offset->y(), -4);
    for (int p : {0, 7, 15}) {
        const int y = platform::pixel::toPixel(4 + 4 * VxMath::fastSin(p / 5.0));
        EXPECT_EQ(out->getPixel32(p, y), 0xFF00FF00u) << p;
    }
}

TEST(VxWaveEffectTest, InterlaceOffsetPutsOddLinesOutOfPhase) {
    VxWaveEffect plain, half, full;
    half.set_interlaceOffset(0.5);
    full.set_interlaceOffset(1);
    for (int p : {1, 3, 7}) {
        // Half a period turns the sine around, hence the negated value; a whole period brings it
        // back.
        EXPECT_NEAR(half.calculateOffset(p), -plain.calculateOffset(p), 0.02) << p;
        EXPECT_DOUBLE_EQ(full.calculateOffset(p), plain.calculateOffset(p));
    }
    EXPECT_DOUBLE_EQ(half.calculateOffset(2), plain.calculateOffset(2)) << "even lines keep their phase";
    // The setter limits the value to 0..1 and returns what it kept.
    EXPECT_EQ(half.set_interlaceOffset(3), 1);
    EXPECT_EQ(half.set_interlaceOffset(-2), 0);
}

TEST(VxWaveEffectTest, StartAndEndModesFadeTheWaveAtTheCenter) {
    VxWaveEffect start(VxWaveMode::START), end(VxWaveMode::END);
    start.update(0.2);
    end.update(0.2);
    auto a = start.apply(markedRows(40, 100));
    auto b = end.apply(markedRows(40, 100));
    int startMoved = 0, endMoved = 0;
    for (int p = 0; p < 100; ++p) {
        // The default center lies at row 50 of 100. Row 50 itself belongs to the resting side of
        // END and is checked in the else branch.
        if (p > 50) {
            EXPECT_EQ(markerX(*a, p), 10) << "START: row " << p << " unshifted";
        } else {
            EXPECT_EQ(markerX(*b, p), 10) << "END: row " << p << " unshifted";
        }
        startMoved += p < 50 && markerX(*a, p) != 10;
        endMoved += p > 50 && markerX(*b, p) != 10;
    }
    // Rows where the sine or the fade is close to 0 round back to 10, so fewer than the full half
    // are required to move.
    EXPECT_GT(startMoved, 20);
    EXPECT_GT(endMoved, 20);
    // The strength grows with the distance from the center: (99 - 50) / 50 = 0.98.
    const double last = 10 + 0.98 * 10 * end.calculateOffset(99);
    EXPECT_EQ(markerX(*b, 99), platform::pixel::toPixel(last)) << "row 99 has 0.98 of the strength";
}

TEST(VxWaveEffectTest, DegenerateCenterAndWavelengthGiveFiniteShifts) {
    struct Case {
        const char* name;
        VxWaveMode mode;
        double center;
        int wavelength;
    };
    // The first two cases would divide by zero if the center or the wavelength were used as a
    // plain divisor.
    const Case cases[] = {{"START at center 0", VxWaveMode::START, 0, 5},
                          {"wavelength 0", VxWaveMode::ALL, 0.5, 0},
                          {"center outside 0..1 in ALL", VxWaveMode::ALL, -1, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VxWaveEffect wave(c.mode, 10, c.center, 3, c.wavelength);
        wave.update(0.25);
        auto out = wave.apply(markedRows(30, 20));
        for (int p = 0; p < 20; ++p) {
            const int x = markerX(*out, p);
            EXPECT_GE(x, 0) << p;
            EXPECT_LE(x, 20) << p;
            if (c.mode == VxWaveMode::START) {
                EXPECT_EQ(x, 10);
            }
            if (c.wavelength == 0) {
                // The phase is 3 * 0.25 = 0.75, and with wavelength 0 the row number adds nothing
                // to it.
                EXPECT_EQ(x, platform::pixel::toPixel(10 + 10 * VxMath::fastSin(0.75))) << "one phase for every line";
            }
        }
    }
}

TEST(VxWaveEffectTest, BufferGrowsButNeverShrinksAndDestroyIsSafeTwice) {
    VxWaveEffect wave;
    EXPECT_EQ(wave.apply(markedRows(50, 40))->width(), 70);
    // This picture needs only 30 x 10 but gets the 70 x 40 buffer of the first call, whose row 30
    // held a marker.
    auto small = wave.apply(markedRows(10, 10));
    EXPECT_EQ(small->width(), 70);
    EXPECT_EQ(small->height(), 40);
    EXPECT_EQ(markerX(*small, 30), -1) << "the reused buffer was cleared";
    wave.destroy();
    wave.destroy();
    EXPECT_FALSE(wave.offset);
}

TEST(VxWaveEffectTest, EnumsByName) {
    EXPECT_EQ(waveModeFromName("END"), VxWaveMode::END);
    EXPECT_EQ(waveDirectionFromName("VERTICAL"), VxWaveDirection::VERTICAL);
    struct Case {
        std::string name;
        int args;
        std::string message;
    };
    const Case cases[] = {{"MIDDLE", 0, "Invalid enum constructor for VxWaveMode: MIDDLE"},
                          {"ALL", 2, "Invalid enum arg count for VxWaveMode: expected 0, got 2"}};
    for (const auto& c : cases) {
        try {
            waveModeFromName(c.name, c.args);
            ADD_FAILURE() << "no error for " << c.name;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_THROW(waveDirectionFromName("DIAGONAL"), std::runtime_error);
}

}  // namespace
}  // namespace vx
