/*
 * Checks a text that types and erases itself letter by letter. Calls to start and erase choose the
 * activity, and update then turns elapsed time into letters, moves on from typing to waiting to
 * erasing, and runs the callbacks, the cursor and the typing sounds. Line breaks are fixed when
 * typing starts, so that words do not jump to another line while they grow. The fixture supplies
 * keys and sound time, and most tests step update by hand and compare the shown text after each
 * step.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/addons/VxTypeText.h"
#include "engine/addons/VxTypeTextSound.h"
#include "engine/core/VxKey.h"
#include "engine/math/VxRandom.h"
#include "engine/sound/VxSound.h"
#include "engine/text/VxTextFormat.h"
#include "platform/sound/Sound.h"
#include "platform/text/TextField.h"
#include "tests/engine_addons/TypeTextFixture.h"

namespace vx {
namespace {

// A mono clip of `ms` milliseconds at 1000 frames a second.
std::shared_ptr<VxSound> clip(int ms) {
    // At 1000 frames a second one sample lasts one millisecond, so the count of samples is the
    // length of the clip.
    platform::PcmData pcm;
    pcm.rate = 1000;
    pcm.samples.assign(static_cast<std::size_t>(ms), 8000);
    auto sound = std::make_shared<VxSound>();
    sound->loadEmbedded(std::make_shared<platform::Sound>(std::move(pcm)));
    VxG::sound->list->add(sound);
    return sound;
}

// The default width of 600 keeps the short texts on one line, so no line breaks get into the
// expected strings; tests about wrapping pass a smaller width.
class TypeTextTest : public test::TypingTest {
protected:
    std::shared_ptr<VxTypeText> typer(const std::string& text, int width = 600) {
        return VxSprite::create<VxTypeText>(0, 0, width, text, 16);
    }
};

TEST_F(TypeTextTest, TypesWholeDelaysPerFrameAndKeepsTheRemainder) {
    auto t = typer("Hello world");
    t->start(0.05);
    EXPECT_EQ(t->text, "") << "nothing shows before the first update";
    struct Step {
        double elapsed;
        std::string shown;
    };
    // 0.125 s: two letters, 0.025 s left; 0.03 s more makes a third; 0.2 s adds four at once.
    const Step steps[] = {{0.125, "He"}, {0.03, "Hel"}, {0.2, "Hello w"}, {0.01, "Hello w"}};
    // After the third letter 0.005 s is left. Adding 0.2 s pays for four more letters and leaves
    // 0.005 s again, so the last step of 0.01 s is too short for another.
    for (const auto& s : steps) {
        t->update(s.elapsed);
        EXPECT_EQ(t->text, s.shown);
    }
}

TEST_F(TypeTextTest, CompletionCallsBackOnceAndAutoEraseFollows) {
    auto t = typer("abc");
    int completed = 0, erased = 0;
    t->waitTime = 0;
    t->eraseCallback = [&] { ++erased; };
    t->start(0.1, false, true, std::nullopt, [&] { ++completed; });
    // Three letters need 0.3 s. Typing stops at the end of the text, and completion and the change
    // to erasing happen within this same update.
    t->update(0.35);
    EXPECT_EQ(t->text, "abc");
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(t->isErasing()) << "no wait: erasing begins at once";
    // Exactly one letter goes, so the 0.05 s left over from typing is not carried into erasing;
    // with it 0.07 s would have removed all three.
    t->update(0.02);
    EXPECT_EQ(t->text, "ab") << "erasing uses the erase delay of 0.02 s";
    // One second would pay for fifty letters; erasing stops at the empty text and reports it once,
    // and the later update must not report it again.
    t->update(1);
    EXPECT_EQ(t->text, "");
    EXPECT_EQ(erased, 1);
    EXPECT_EQ(completed, 1);
    t->update(1);
    EXPECT_EQ(erased, 1);
}

TEST_F(TypeTextTest, ErasingKeepsTheRemainderByTheTypingDelay) {
    auto t = typer("abcdefghij");
    // All times here are sums of powers of two, so the divisions and remainders are exact and no
    // letter hangs on a rounding error.
    t->start(0.0625);
    t->update(1);
    ASSERT_EQ(t->text, "abcdefghij");
    t->erase(0.125);
    // 0.1875 / 0.125 gives one whole letter. The remainder is then taken by the typing delay of
    // 0.0625, which divides 0.1875 three times with nothing left.
    t->update(0.1875);
    EXPECT_EQ(t->text, "abcdefghi");
    // 0.1875 s by the typing delay leaves nothing (by the erase delay it would leave 0.0625 s).
    t->update(0.0625);
    EXPECT_EQ(t->text, "abcdefghi");
    t->update(0.0625);
    EXPECT_EQ(t->text, "abcdefgh");
}

// The letters due are elapsed time divided by the delay, which has no use at zero or below. Such a
// delay shows or clears the whole text in the next update, however short it is.
TEST_F(TypeTextTest, DelayAtOrBelowZeroTypesEverythingAtOnce) {
    for (double delay : {0.0, -1.0}) {
        SCOPED_TRACE(delay);
        auto t = typer("instant text");
        int completed = 0;
        t->start(delay, false, false, std::nullopt, [&] { ++completed; });
        t->update(0.001);
        EXPECT_EQ(t->text, "instant text");
        EXPECT_EQ(completed, 1);
        t->erase(0.0);
        t->update(0.001);
        EXPECT_EQ(t->text, "");
    }
}

TEST_F(TypeTextTest, ForceRestartStartsTypingFromNothingAndErasingFromTheWholeText) {
    struct Case {
        const char* name;
        bool erase, forceRestart;
        const char* shownAtOnce;  // right after the call
        const char* afterOneStep;
    };
    // Typed "abc" of "abcdef" before the call.
    const Case cases[] = {{"start goes on", false, false, "abc", "abcd"},
                          {"start restarts", false, true, "", "a"},
                          {"erase goes on", true, false, "abc", "ab"},
                          {"erase restarts", true, true, "abcdef", "abcde"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = typer("abcdef");
        t->start(0.125);
        // 0.375 / 0.125 is exactly three letters. The call under test then starts with no time
        // left over, so one more delay moves the text by one letter.
        t->update(0.375);
        ASSERT_EQ(t->text, "abc");
        if (c.erase)
            t->erase(0.125, c.forceRestart);
        else
            t->start(0.125, c.forceRestart);
        // This is read before the next update, so a forced restart has to change the shown text
        // inside the call itself.
        EXPECT_EQ(t->text, c.shownAtOnce);
        t->update(0.125);
        EXPECT_EQ(t->text, c.afterOneStep);
    }
}

TEST_F(TypeTextTest, AutoEraseWaitsThenErases) {
    auto t = typer("hi");
    t->waitTime = 0.5;
    t->start(0.01, false, true);
    t->update(0.1);
    ASSERT_TRUE(t->isWaiting());
    // Of the wait of 0.5 s, 0.2 s is left after this update. The 5 s spent paused must not use it
    // up.
    t->update(0.3);
    EXPECT_EQ(t->text, "hi");
    t->paused = true;
    t->update(5);
    EXPECT_TRUE(t->isWaiting()) << "paused freezes the wait";
    t->paused = false;
    // 0.3 s ends the wait and is also enough to erase two letters at 0.02 s each, so the text is
    // empty without a further update.
    t->update(0.3);
    EXPECT_EQ(t->text, "") << "the wait ended and erasing ran in the same frame";
}

TEST_F(TypeTextTest, SkipKeysByActivity) {
    struct Case {
        const char* name;
        bool autoErase;
        double beforeSkip;  // seconds typed (and waited) before the key
        bool completeCalled, eraseCalled;
    };
    // Typing: the whole text and completion in the key's frame. Erasing: cleared and the erase
    // callback. Waiting: cleared without any erasing, so no erase callback.
    const Case cases[] = {{"typing", false, 0.05, true, false},
                          {"erasing", true, 0.5 + 2.0, true, true},
                          {"waiting", true, 0.5, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = typer("abcdef");
        int completed = 0, erased = 0;
        t->waitTime = 1;
        // Erasing must still be going on when the key comes. In the "erasing" row the last update
        // of 1.95 s passes the wait of 1 s, but at 10 s a letter nothing is gone yet.
        t->eraseDelay = 10;
        t->eraseCallback = [&] { ++erased; };
        t->start(0.1, false, c.autoErase, std::vector<int32_t>{VxKey::SPACE}, [&] { ++completed; });
        t->update(0.05);
        if (c.beforeSkip > 0.05) {
            // Together with the first 0.05 s this passes the 0.6 s that six letters need, so
            // completion has already been called before the key.
            t->update(0.6);  // typed and completed
            t->update(c.beforeSkip - 0.55);
        }
        press(VxKey::SPACE);
        t->update(0.001);
        release(VxKey::SPACE);
        EXPECT_EQ(t->text, c.autoErase ? "" : "abcdef");
        EXPECT_EQ(completed, c.completeCalled ? 1 : 0);
        EXPECT_EQ(erased, c.eraseCalled ? 1 : 0);
        EXPECT_FALSE(t->isWaiting());
    }
}

TEST_F(TypeTextTest, LongTextGetsLineBreaksWhereTheFieldWraps) {
    auto shortText = typer("short line", 400);
    shortText->start();
    EXPECT_EQ(shortText->finalText(), "short line");

    const std::string words = "one two three four five six seven eight nine ten eleven twelve";
    auto wrapped = typer(words, 120);
    wrapped->start(0.0);
    wrapped->update(0.01);
    const std::string& typed = wrapped->finalText();
    EXPECT_NE(typed.find('\n'), std::string::npos);
    std::string back = typed;
    // Turning the breaks back into blanks must give the original words, which shows that no letter
    // was added, lost or moved.
    for (auto& ch : back)
        if (ch == '\n') ch = ' ';
    EXPECT_EQ(back, words) << "only blanks are replaced";
    // The breaks match the field's own wrapping: the text shows as many lines with or without them.
    const int lines = wrapped->textField->numLines();
    wrapped->set_text(words);
    EXPECT_EQ(wrapped->textField->numLines(), lines);
}

// The breaks one layout finds are those of trying every blank from the end, keeping the change
// when the count of lines stays, with or without a prefix, double blanks and broken bytes.
TEST_F(TypeTextTest, LineBreaksAreThoseOfTryingEveryBlankFromTheEnd) {
    // This is the slow reference: it lays the text out twice for every blank. A break where the
    // line wraps anyway leaves the count of lines as it was, while a break in the middle of a line
    // adds one and is dropped.
    const auto tried = [](VxTypeText& t, std::string text) {
        auto pos = text.rfind(' ');
        // A blank at position 0 ends the loop. Going on would search from pos - 1, which wraps
        // around to npos and starts again at the end of the text.
        while (pos != std::string::npos && pos > 0) {
            t.set_text(t.prefix + text);
            // The count is taken anew in each round, because the text may have gained breaks in
            // the round before.
            const int lines = t.textField->numLines();
            std::string candidate = text;
            candidate[pos] = '\n';
            t.set_text(t.prefix + candidate);
            if (t.textField->numLines() == lines) text = std::move(candidate);
            pos = text.rfind(' ', pos - 1);
        }
        return text;
    };
    // The rows cover plain words, a prefix, runs of blanks with a given break, a leading blank
    // before a word wider than the field, and bytes that are not valid UTF-8 in both text and
    // prefix.
    const struct {
        std::string text, prefix;
        int width;
    } cases[] = {
        {"one two three four five six seven eight nine ten eleven twelve", "", 120},
        {"one two three four five six seven eight nine ten eleven twelve", "> ", 120},
        {"a  lot   of    blanks     between      the       words and\nbreaks of its own", "", 90},
        {" starts with a blank and holds averyveryverylongwordthatiscutbetweenletters too", "", 100},
        {"caf\xc3\xa9 na\xc3\xafve \xff broken \xe2\x82 bytes wrapped in a narrow box here", "\xe2", 80},
        {"fits", "", 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto reference = typer(c.text, c.width);
        reference->prefix = c.prefix;
        const std::string expected = tried(*reference, c.text);
        auto t = typer(c.text, c.width);
        // The prefix takes up room on the first line and can shift every wrap after it, so it has
        // to be set before start finds the breaks.
        t->prefix = c.prefix;
        t->start(0.0);
        EXPECT_EQ(t->finalText(), expected);
    }
}

// A dialogue line of a million letters in words gets its breaks from one layout of the part
// a field lays out.
TEST_F(TypeTextTest, AHugeTextGetsItsBreaksFromOneLayout) {
    std::string words;
    while (words.size() < 1000000) words += "word ";
    auto t = typer(words, 200);
    t->start(0.0);
    t->update(0.01);
    const std::string& typed = t->finalText();
    // A break replaces a blank one for one, so the length stays the same even for a million
    // letters.
    ASSERT_EQ(typed.size(), words.size());
    // A break where each laid-out line wraps, within the part laid out.
    const auto breaks = std::count(typed.begin(), typed.end(), '\n');
    EXPECT_GT(breaks, 20);
    // A field lays out only a limited number of lines and characters, so the breaks end there and
    // the rest of the text keeps its blanks.
    EXPECT_LE(breaks, platform::kMaxLaidLines);
    EXPECT_LT(typed.rfind('\n'), std::size_t(platform::kMaxLaidChars));
}

TEST_F(TypeTextTest, CursorBlinksInTheSecondHalfAndNeverBeforeALineBreak) {
    auto t = typer("ab");
    t->showCursor = true;
    t->cursorCharacter = "_#";
    t->cursorBlinkSpeed = 0.5;
    // A delay of 10 s keeps letters from appearing, so the text holds nothing but the cursor.
    t->start(10);
    t->update(0.1);
    EXPECT_EQ(t->text, "");
    t->update(0.2);
    EXPECT_EQ(t->text, "_") << "only the first character of the cursor";
    // The cursor's time is now 0.6 s, past the period of 0.5 s, and the cursor still shows. The
    // new period counts from the next update, which is why 0.1 s later it is hidden.
    t->update(0.3);
    EXPECT_EQ(t->text, "_");
    t->update(0.1);
    EXPECT_EQ(t->text, "") << "the period ended: hidden again";

    auto lines = typer("a\nb");
    lines->showCursor = true;
    lines->start(0.1);
    lines->update(0.1);
    ASSERT_EQ(lines->text, "a");
    // The long delay holds typing right before the line break, so the cursor has time to appear
    // and is held back only by that break.
    lines->delay = 100;
    lines->update(0.2);
    EXPECT_EQ(lines->text, "a") << "the next character is a line break";
}

TEST_F(TypeTextTest, PrefixShowsAtOnceAndResetTextStartsOver) {
    auto t = typer("abcd");
    t->start(0.1);
    t->update(0.2);
    t->prefix = "> ";
    // An update without elapsed time types nothing, but it builds the shown text again and so
    // brings in the new prefix.
    t->update(0.0);
    EXPECT_EQ(t->text, "> ab");
    // Resetting clears the shown text together with the prefix, yet the prefix itself is kept and
    // returns with the next typing.
    t->resetText("xyz");
    EXPECT_EQ(t->text, "");
    EXPECT_FALSE(t->isTyping());
    t->start(0.1);
    t->update(0.1);
    EXPECT_EQ(t->text, "> x");
}

TEST_F(TypeTextTest, MarkupBecomesTheTextToTypeAndShowsNothing) {
    auto t = typer("old text");
    t->start(0.125);
    t->update(0.375);
    ASSERT_EQ(t->text, "old");
    // The asterisks only mark the format, so they are missing from the text to type. The three
    // letters already typed do not count for the new text either: the next start begins at "b".
    t->applyMarkup("*bold* word", {{VxTextFormat::create(0xFF0000), "*"}});
    EXPECT_EQ(t->text, "");
    EXPECT_EQ(t->finalText(), "bold word");
    EXPECT_FALSE(t->isTyping());
    t->update(1);
    EXPECT_EQ(t->text, "") << "typing waits for the next start";
    t->start(0.125);
    t->update(0.25);
    EXPECT_EQ(t->text, "bo");
}

TEST_F(TypeTextTest, OneRandomSoundPerStepUnlessSoundsMayFinish) {
    // Both clips last a second, longer than the updates below, so a clip that is not playing was
    // stopped or not chosen.
    auto a = clip(1000), b = clip(1000);
    auto t = typer("abcdefghijklmnop");
    t->sounds = {a, b};
    t->start(0.05);
    t->update(0.2);
    EXPECT_EQ(int(a->get_playing()) + int(b->get_playing()), 1) << "four letters, one sound";
    t->update(0.2);
    EXPECT_EQ(int(a->get_playing()) + int(b->get_playing()), 1) << "the others are stopped first";

    // finishSounds: a playing sound goes on from where it is.
    t->finishSounds = true;
    t->sounds = {a};
    // The clip is moved 300 ms on before typing begins. If a typing step started it again, its
    // time would fall back to the beginning and the last check would fail.
    a->play(true);
    advanceSound(300);
    a->update(0);
    const double before = a->get_time();
    ASSERT_GT(before, 0);
    t->resetText("abcdefgh");
    t->start(0.05);
    t->update(0.05);
    a->update(0);
    EXPECT_GE(a->get_time(), before);
}

TEST_F(TypeTextTest, TypingVariationDrawsTheNextStepTimeBeforeTheSound) {
    auto a = clip(1000), b = clip(1000), c = clip(1000);
    const std::vector<std::shared_ptr<VxSound>> sounds{a, b, c};
    struct Case {
        double amount, spread;  // the amount given and the clamped one the draw uses
        int32_t seed;
    };
    // The amount is limited to 0 to 1, so 3.0 draws like 1.0 and -1.0 like 0. With a delay of 1 s
    // and a spread of 0.5 the draw lies between -0.25 and 0.25 s.
    const Case cases[] = {{0.5, 0.5, 12345}, {3.0, 1.0, 777}, {1.0, 1.0, 4242}, {-1.0, 0.0, 99}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.amount);
        const double delay = 1.0;
        VxG::random = std::make_shared<VxRandom>(k.seed);
        // A second generator with the same seed repeats the draws in the order the typer must
        // keep, first the time and then the sound. In the other order both values would come out
        // differently.
        VxRandom replay(k.seed);
        const double restart = replay.float_(-delay * k.spread / 2, delay * k.spread / 2);
        const auto picked = replay.getObject(sounds);
        auto t = typer("abc");
        t->sounds = sounds;
        t->setTypingVariation(k.amount);
        t->start(delay);
        t->update(delay);
        ASSERT_EQ(t->text, "a");
        for (const auto& sound : sounds) EXPECT_EQ(sound->get_playing(), sound == *picked);
        // The timer restarted at the drawn value, so the next letter is due after delay - restart.
        t->update(delay - restart - 1e-6);
        // A drawn value of -0.2 would make the next letter due after 1.2 s. The two updates stop a
        // millionth of a second before and after the due time, which pins the value down without
        // asking for exact sums.
        EXPECT_EQ(t->text, "a");
        t->update(2e-6);
        EXPECT_EQ(t->text, "ab");
        // The clips are shared by the rows, so they are silenced before the next row checks which
        // one plays.
        for (const auto& sound : sounds) sound->stop();
    }
}

TEST_F(TypeTextTest, CompletionStopsTheTypingSounds) {
    auto a = clip(1000);
    auto t = typer("ab");
    t->sounds = {a};
    t->start(0.05);
    t->update(0.05);
    EXPECT_TRUE(a->get_playing());
    // The second letter completes the text. The clip would run for almost its whole second more,
    // so only completion can have silenced it.
    t->update(0.05);
    EXPECT_FALSE(a->get_playing());
}

TEST_F(TypeTextTest, DefaultSoundComesFromTheEmbeddedClick) {
    auto t = typer("ab");
    t->useDefaultSound = true;
    t->start(0.05);  // the resource is missing in tests: an empty click, no crash
    t->update(0.05);
    EXPECT_EQ(t->text, "a");
}

TEST_F(TypeTextTest, EachStartAndEraseLoadsAFreshClickAndLeavesTheLastOne) {
    auto live = [] {
        int count = 0;
        // Entries of the list may be null, so they are tested first; each sound that still exists
        // adds one to the count.
        for (const auto& sound : *VxG::sound->list->members) count += sound && sound->exists;
        return count;
    };
    auto t = typer("ab");
    t->useDefaultSound = true;
    t->start(0.05);
    const int afterStart = live();
    EXPECT_GE(afterStart, 1);
    t->erase(0.05);
    EXPECT_EQ(live(), afterStart + 1) << "the click of the start is left to finish";
    // A forced restart loads a click too, and the two earlier ones still exist beside it.
    t->start(0.05, true);
    EXPECT_EQ(live(), afterStart + 2);
}

TEST_F(TypeTextTest, DestroyIsSafeTwice) {
    auto t = typer("abc");
    t->useDefaultSound = true;
    t->start(0.05);
    t->destroy();
    t->destroy();
    // There is nothing to compare here: the test passes if the second destroy and a late update
    // return normally.
    t->update(0.1);
}

}  // namespace
}  // namespace vx
