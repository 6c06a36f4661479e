// The wiggle effect's uniforms, and its shader drawn through GL and recorded.
#include <cmath>

#include "engine/camera/CameraFrontEnd.h"
#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/sprite/VxSprite.h"
#include "platform/gl/RecordingRenderer.h"
#include "platform/runtime/Factory.h"
#include "platform/runtime/Properties.h"
#include "sourceQRV/characters/CharacterClasses.h"
#include "sourceQRV/characters/WiggleEffect.h"
#include "tests/platform_gl/GlTestContext.h"
#include "tests/support/TileEngine.h"

namespace game {
namespace {

using platform::BitmapData;
using platform::test::kSize;
using vx::VxG;

// Gives a reference into the effect's own shader, so it shows later changes and must not outlive
// the effect. The parameter pointer isn't checked, so the name has to be one the shader declares.
// An empty vector means that no value has been set.
const std::vector<double>& uniform(const WiggleEffect& effect, const char* name) {
    return effect.shader->parameter(name)->value;
}

TEST(WiggleEffectTest, ANewEffectSetsOnlyTheTime) {
    WiggleEffect effect;
    EXPECT_EQ(uniform(effect, "uTime"), std::vector<double>{0});
    // The effect's fields have defaults, but a default is not pushed: until a setter runs, the
    // uniform stays empty even though the member already reads DREAMY.
    for (const char* name : {"effectType", "uSpeed", "uFrequency", "uWaveAmplitude"})
        EXPECT_TRUE(uniform(effect, name).empty()) << name;
    EXPECT_EQ(effect.effectType, WiggleEffectType::DREAMY);
    EXPECT_EQ(effect.shader->parameter("effectType")->kind, platform::ShaderValueKind::INT);
}

TEST(WiggleEffectTest, SettersPushTheirValuesIntoTheUniforms) {
    WiggleEffect effect;
    effect.set_waveAmplitude(0.1);
    effect.set_waveFrequency(5);
    effect.set_waveSpeed(2);
    EXPECT_EQ(uniform(effect, "uWaveAmplitude"), std::vector<double>{0.1});
    EXPECT_EQ(uniform(effect, "uFrequency"), std::vector<double>{5});
    EXPECT_EQ(uniform(effect, "uSpeed"), std::vector<double>{2});
    EXPECT_TRUE(uniform(effect, "effectType").empty()) << "the type was never set";
    EXPECT_EQ(effect.waveSpeed, 2);

    // DREAMY comes last so that its 0 has to replace the 3 left by the row before. Each number is
    // also used below as an index into the name table, so the enum order, the names and the
    // shader's numbers must agree.
    const std::pair<WiggleEffectType, double> types[] = {{WiggleEffectType::FLAG, 4},
                                                         {WiggleEffectType::WAVY, 1},
                                                         {WiggleEffectType::HEAT_WAVE_HORIZONTAL, 2},
                                                         {WiggleEffectType::HEAT_WAVE_VERTICAL, 3},
                                                         {WiggleEffectType::DREAMY, 0}};
    for (auto [type, index] : types) {
        effect.set_effectType(type);
        EXPECT_EQ(uniform(effect, "effectType"), std::vector<double>{index});
        EXPECT_EQ(vx::enumFromName<WiggleEffectType>(vx::VxEnumNames<WiggleEffectType>::names[size_t(index)]), type);
    }
    // The two conversions are not inverses: enumToString puts the type name in front, while
    // enumFromName takes the bare name, such as FLAG, and throws on one it doesn't know.
    EXPECT_EQ(vx::enumToString(WiggleEffectType::FLAG), "WiggleEffectType.FLAG");
    EXPECT_THROW(vx::enumFromName<WiggleEffectType>("SHAKY"), std::invalid_argument);
}

TEST(WiggleEffectTest, UpdateAdvancesTheTime) {
    WiggleEffect effect;
    effect.update(0.5);
    effect.update(0.5);
    EXPECT_EQ(uniform(effect, "uTime"), std::vector<double>{1.0});
    // With its value cleared, the time counts as 0 at the next update, so the result is 0.25 and
    // not 1.25. The running time therefore lives in the uniform itself.
    effect.shader->parameter("uTime")->value.clear();
    effect.update(0.25);
    EXPECT_EQ(uniform(effect, "uTime"), std::vector<double>{0.25});
}

TEST(WiggleEffectTest, IsMadeAndDrivenByName) {
    registerCharacterClasses();
    auto effect = std::dynamic_pointer_cast<WiggleEffect>(platform::Factory::create("WiggleEffect"));
    ASSERT_TRUE(effect);
    // Setting by name has to go through the same setters as the C++ calls, which is why the
    // uniforms are checked afterwards: the string HEAT_WAVE_VERTICAL arrives in the shader as 3,
    // yet reads back as the name.
    EXPECT_TRUE(platform::setProperty(*effect, "effectType", platform::Dynamic("HEAT_WAVE_VERTICAL")));
    EXPECT_TRUE(platform::setProperty(*effect, "waveAmplitude", platform::Dynamic(0.3)));
    EXPECT_EQ(uniform(*effect, "effectType"), std::vector<double>{3});
    EXPECT_EQ(uniform(*effect, "uWaveAmplitude"), std::vector<double>{0.3});
    EXPECT_EQ(platform::getProperty(*effect, "effectType").asString(), "HEAT_WAVE_VERTICAL");
    EXPECT_EQ(platform::getProperty(*effect, "shader").objectAs<WiggleShader>(), effect->shader);
    EXPECT_TRUE(std::dynamic_pointer_cast<WiggleShader>(platform::Factory::create("WiggleShader")));
}

// A 16 x 16 picture of four 8 x 8 quarters: red, blue above; green, yellow below.
constexpr uint32_t kRed = 0xE02020, kBlue = 0x2020E0, kGreen = 0x20E020, kYellow = 0xE0E020;

// Every pixel is opaque, and the four colours differ clearly, so the colour found on screen tells
// which quarter a lookup landed in.
std::shared_ptr<BitmapData> quarters() {
    auto bmp = BitmapData::create(16, 16, true, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            bmp->setPixel32(x, y, 0xFF000000u | (y < 8 ? (x < 8 ? kRed : kBlue) : (x < 8 ? kGreen : kYellow)));
    return bmp;
}

// Draws a 16 x 16 sprite through the wiggle shader. The sprite and the effect share one shader
// object, so setter calls on the effect reach the next drawing without touching the sprite.
// Replacing the effect breaks that link until the sprite is given the new shader.
class WiggleDrawTest : public platform::test::GlTest {
protected:
    static constexpr int kAt = 8;  // the sprite's position on screen

    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp returns from that function only, so it has to be tested here
        // before anything below uses the stage. TearDown still runs after a skip and then finds an
        // empty sprite.
        if (IsSkipped()) return;
        vx::test::resetTileEngine(kSize, kSize);
        VxG::cameras->reset();
        // The camera is read after the reset, so the stage gets the one that the reset leaves in
        // place.
        stage->addChild(VxG::camera->flashSprite);
        VxG::camera->bgColor = 0xFF000000;
        sprite = vx::VxSprite::create(kAt, kAt);
        sprite->loadGraphic(quarters());
        sprite->shader = effect.shader;
    }
    void TearDown() override {
        // The sprite is let go before the engine state and the bitmap cache it was made with are
        // reset, and the base class goes last because its SetUp ran first.
        sprite.reset();
        VxG::resetForTests();
        vx::BitmapCache::instance().reset();
        GlTest::TearDown();
    }

    // Runs one camera pass in the order lock, draw, render, unlock. It only leaves the drawing on
    // the stage; shot() then renders it through GL, while the recording test hands the stage to
    // its own renderer.
    void queue() {
        VxG::cameras->lock();
        sprite->draw();
        VxG::cameras->render();
        VxG::cameras->unlock();
    }

    // The colour at a pixel of the sprite after drawing it.
    std::shared_ptr<BitmapData> shot() {
        queue();
        renderer->setBackground(0x000000);
        return frame();
    }

    // A wave whose phase is a quarter turn and whose frequency is 0: every lookup moves
    // by the amplitude (a quarter of the sprite, 4 texels) along the type's axis.
    void steadyShift(WiggleEffectType type) {
        // The shift is sin(0 + 1 * pi/2) * 0.25 = 0.25, or 4 of 16 texels. update() adds to the
        // time, so this needs an effect whose time is still 0. FLAG would still vary across the
        // picture through its 10 * px and 5 * py terms.
        effect.set_effectType(type);
        effect.set_waveFrequency(0);
        effect.set_waveSpeed(1);
        effect.set_waveAmplitude(0.25);
        effect.update(M_PI / 2);
    }

    WiggleEffect effect;
    vx::VxSprite::Ptr sprite;
};

// Where the wave sends the lookup of a texture coordinate, as the effect describes it.
platform::Point displaced(WiggleEffectType type, double px, double py, double f, double phase, double a) {
    // The offsets are kept apart from px and py so that in FLAG both sines are taken from the
    // undisplaced coordinate, whichever is computed first.
    double x = 0, y = 0;
    switch (type) {
        case WiggleEffectType::DREAMY:
            px += std::sin(py * f + phase) * a;
            break;
        case WiggleEffectType::WAVY:
            py += std::sin(px * f + phase) * a;
            break;
        case WiggleEffectType::HEAT_WAVE_HORIZONTAL:
            x = std::sin(px * f + phase) * a;
            break;
        case WiggleEffectType::HEAT_WAVE_VERTICAL:
            y = std::sin(py * f + phase) * a;
            break;
        case WiggleEffectType::FLAG:
            y = std::sin(py * f + 10 * px + phase) * a;
            x = std::sin(px * f + 5 * py + phase) * a;
            break;
    }
    return {px + x, py + y};
}

// The phase, time * speed, is about 5.354. At coordinate 0.5 the sine's argument is 2.5 + 5.354 =
// pi/2 + 2 pi, which is a crest. The extra 2 pi keeps the time positive, since pi/2 - 2.5 is below
// 0.
TEST_F(WiggleDrawTest, EachTypeDrawsItsWave) {
    // The phase puts the crest of the heat waves on the middle line of the picture.
    const double f = 5, speed = 2, time = (M_PI / 2 + 2 * M_PI - 2.5) / 2, a = 0.1;
    // Casting the index to the enum relies on values that run from 0 without gaps, in the order of
    // the name table.
    for (size_t t = 0; t < vx::VxEnumNames<WiggleEffectType>::names.size(); ++t) {
        auto type = WiggleEffectType(t);
        SCOPED_TRACE(vx::VxEnumNames<WiggleEffectType>::names[t]);
        // A fresh effect starts again at time 0; with the old one, update() would add this time to
        // that of the type before. The new effect has its own shader, so the sprite must be
        // pointed at it.
        effect = WiggleEffect();
        sprite->shader = effect.shader;
        effect.set_effectType(type);
        effect.set_waveFrequency(f);
        effect.set_waveSpeed(speed);
        effect.set_waveAmplitude(a);
        effect.update(time);
        auto picture = shot();
        ASSERT_TRUE(picture);
        int checked = 0, moved = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Half a pixel is added because a pixel is sampled at its centre. For
                // HEAT_WAVE_HORIZONTAL at x = 7, px is 0.469, the sine about 0.988 and the lookup
                // 0.568, which is texel 9.08: the pixel shows the right-hand colour although it
                // lies in the left half.
                auto at = displaced(type, (x + 0.5) / 16, (y + 0.5) / 16, f, time * speed, a);
                double tx = at.x * 16, ty = at.y * 16;
                // Lookups near a quarter's edge or outside the texture are not compared.
                auto clear = [](double v) { return v > 0.3 && v < 15.7 && std::abs(v - 8) > 0.3; };
                if (!clear(tx) || !clear(ty)) continue;
                uint32_t want = ty < 8 ? (tx < 8 ? kRed : kBlue) : (tx < 8 ? kGreen : kYellow);
                uint32_t plain = y < 8 ? (x < 8 ? kRed : kBlue) : (x < 8 ? kGreen : kYellow);
                ++checked;
                // Counts where the model expects a colour other than the unmoved picture's.
                // Without such pixels, a shader that ignored the wave would pass too.
                moved += want != plain;
                EXPECT_TRUE(platform::test::rgbNear(picture->getPixel32(kAt + x, kAt + y), want, 2)) << x << "," << y;
            }
        // Of the 256 pixels, more than 150 must really have been compared, so the skipping above
        // can't empty the test.
        EXPECT_GT(checked, 150);
        EXPECT_GT(moved, 4) << "the wave moves some pixels to another quarter";
    }
}

// Amplitude, frequency and speed are left unset, so their uniforms are empty when the sprite is
// drawn. If tint and alpha were applied, the red 0xE02020 would turn into a dark green over the
// black background; the texture's own colours must come through instead.
TEST_F(WiggleDrawTest, WithoutAmplitudeItIsAPlainLookupThatIgnoresAlphaAndTint) {
    effect.set_effectType(WiggleEffectType::FLAG);
    effect.update(3);
    sprite->set_alpha(0.5);
    sprite->set_color(0x00FF00);
    auto picture = shot();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(platform::test::rgbNear(picture->getPixel32(kAt + 5, kAt + 5), kRed, 2));
    EXPECT_TRUE(platform::test::rgbNear(picture->getPixel32(kAt + 12, kAt + 12), kYellow, 2));
    EXPECT_TRUE(platform::test::rgbNear(picture->getPixel32(kAt + 12, kAt + 3), kBlue, 2));
    EXPECT_TRUE(platform::test::rgbNear(picture->getPixel32(kAt + 3, kAt + 12), kGreen, 2));
}

TEST_F(WiggleDrawTest, AnUnknownTypeLeavesTheLookupAlone) {
    steadyShift(WiggleEffectType::DREAMY);
    // Writes the uniform directly, because the setter takes enum values only. Under DREAMY the
    // centre of pixel 5 would look up texel 5.5 + 4 = 9.5 and show blue, so red proves that type 7
    // adds no shift.
    effect.shader->parameter("effectType")->value.assign(1, 7);
    auto picture = shot();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(platform::test::rgbNear(picture->getPixel32(kAt + 5, kAt + 5), kRed, 2));
}

TEST_F(WiggleDrawTest, TheRecordingBackendKeepsTheShaderAndItsValues) {
    steadyShift(WiggleEffectType::WAVY);
    queue();
    platform::RecordingRenderer recorder;
    recorder.render(*stage);
    // Points into the recorder's list, so the recorder must not render again while it is in use.
    // If several draws matched, the last would be kept.
    const platform::RecordedDraw* wiggle = nullptr;
    for (const auto& draw : recorder.draws())
        if (draw.kind == platform::RecordedDraw::Kind::QUADS && draw.shader.program &&
            draw.shader.program->id == effect.shader->programId())
            wiggle = &draw;
    ASSERT_TRUE(wiggle) << "no draw with the wiggle shader";
    EXPECT_EQ(wiggle->quads.size(), 1u);
    EXPECT_EQ(wiggle->shader.parameter("effectType")->value, std::vector<double>{1});
    EXPECT_EQ(wiggle->shader.parameter("uWaveAmplitude")->value, std::vector<double>{0.25});
    EXPECT_NEAR(wiggle->shader.parameter("uTime")->value.at(0), M_PI / 2, 1e-12);
    // Later changes do not alter what was recorded.
    effect.update(1);
    // The effect's own time is now pi/2 + 1. The record still holding pi/2 shows that it keeps
    // copies of the values and not a link to the live shader.
    EXPECT_NEAR(wiggle->shader.parameter("uTime")->value.at(0), M_PI / 2, 1e-12);
}

}  // namespace
}  // namespace game
