/*
 * Feeds made-up SDL key, text and mouse events to SdlEventTranslator and checks what reaches the
 * Stage. The tests that dispatch events build a fresh Stage, KeyLog and translator, send events in
 * the order SDL would deliver them, and compare the logged entries. keyTable supplies the keys,
 * kModCases the modifier states with the expected characters, and resolvedByKeyManager replays the
 * corrections made on the receiving side. The order to keep is key-down, then its text, then
 * key-up, because the text decides the character that both key events carry.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "SdlEventSupport.h"

using namespace platform;
using sdlTest::keyEvent;
using sdlTest::KeyLog;
using sdlTest::textEvent;

namespace {

// One key of the engine's key table as SDL reports it on a US layout: its character
// unshifted and under Shift (0 for keys that print nothing).
struct KeyRow {
    std::string name;
    // The key code the outgoing event must carry. It is an expected value, while sym, scancode and
    // mod are the input.
    int32_t code;
    SDL_Keycode sym;
    SDL_Scancode scancode;
    // Modifier bits the key needs to act as its row says: KMOD_NUM on the pad rows, 0 elsewhere.
    // They are ORed with the modifier case under test, so pad digits stay digits there.
    Uint16 mod;
    // Character codes, not key codes, and the two differ: the A row has code 65, plain 97 and
    // shifted 65.
    int32_t plain;
    int32_t shifted;
};

// Builds the rows group by group: 26 letters, 10 digits, 12 punctuation keys, 19 silent keys, 12
// function keys, 10 pad digits and 4 other pad keys, 93 in all. The coverage test pins that total,
// so a new row means changing it too.
std::vector<KeyRow> keyTable() {
    std::vector<KeyRow> rows;
    for (int i = 0; i < 26; ++i)
        rows.push_back({std::string(1, char('A' + i)), 65 + i, SDLK_a + i, SDL_Scancode(SDL_SCANCODE_A + i), 0, 'a' + i,
                        'A' + i});
    const char* digitNames[] = {"ZERO", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};
    // Indexed by digit, so it starts with the character on the 0 key: index 1 is '!' and index 9
    // is '('.
    const char* shiftedDigits = ")!@#$%^&*(";
    for (int d = 0; d < 10; ++d) {
        // SDL orders these scancodes 1 to 9 and then 0, so zero is handled apart; d = 3 gives
        // SDL_SCANCODE_1 + 2. The keycodes follow ASCII and need no such split.
        SDL_Scancode sc = d == 0 ? SDL_SCANCODE_0 : SDL_Scancode(SDL_SCANCODE_1 + d - 1);
        rows.push_back({digitNames[d], 48 + d, SDLK_0 + d, sc, 0, '0' + d, shiftedDigits[d]});
    }
    // PLUS is named after its shifted character, but SDL reports the key by its unshifted one,
    // hence SDLK_EQUALS.
    const std::vector<KeyRow> punctuation = {
        {"MINUS", 189, SDLK_MINUS, SDL_SCANCODE_MINUS, 0, '-', '_'},
        {"PLUS", 187, SDLK_EQUALS, SDL_SCANCODE_EQUALS, 0, '=', '+'},
        {"LBRACKET", 219, SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 0, '[', '{'},
        {"RBRACKET", 221, SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 0, ']', '}'},
        {"BACKSLASH", 220, SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 0, '\\', '|'},
        {"SEMICOLON", 186, SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 0, ';', ':'},
        {"QUOTE", 222, SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 0, '\'', '"'},
        {"GRAVEACCENT", 192, SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 0, '`', '~'},
        {"COMMA", 188, SDLK_COMMA, SDL_SCANCODE_COMMA, 0, ',', '<'},
        {"PERIOD", 190, SDLK_PERIOD, SDL_SCANCODE_PERIOD, 0, '.', '>'},
        {"SLASH", 191, SDLK_SLASH, SDL_SCANCODE_SLASH, 0, '/', '?'},
        {"SPACE", 32, SDLK_SPACE, SDL_SCANCODE_SPACE, 0, ' ', ' '},
    };
    rows.insert(rows.end(), punctuation.begin(), punctuation.end());
    // Zero characters mean no text event is sent for these rows and the log must show charCode 0.
    // SDL's keycodes for ENTER, TAB, BACKSPACE and ESCAPE are themselves ASCII control characters,
    // so passing sym on as the character would fail here.
    const std::vector<KeyRow> silent = {
        {"PAGEUP", 33, SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0, 0, 0},
        {"PAGEDOWN", 34, SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0, 0, 0},
        {"HOME", 36, SDLK_HOME, SDL_SCANCODE_HOME, 0, 0, 0},
        {"END", 35, SDLK_END, SDL_SCANCODE_END, 0, 0, 0},
        {"INSERT", 45, SDLK_INSERT, SDL_SCANCODE_INSERT, 0, 0, 0},
        {"ESCAPE", 27, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, 0, 0},
        {"DELETE", 46, SDLK_DELETE, SDL_SCANCODE_DELETE, 0, 0, 0},
        {"BACKSPACE", 8, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, 0, 0},
        {"CAPSLOCK", 20, SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 0, 0, 0},
        {"ENTER", 13, SDLK_RETURN, SDL_SCANCODE_RETURN, 0, 0, 0},
        {"SHIFT", 16, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0, 0, 0},
        {"CONTROL", 17, SDLK_LCTRL, SDL_SCANCODE_LCTRL, 0, 0, 0},
        {"ALT", 18, SDLK_LALT, SDL_SCANCODE_LALT, 0, 0, 0},
        {"UP", 38, SDLK_UP, SDL_SCANCODE_UP, 0, 0, 0},
        {"DOWN", 40, SDLK_DOWN, SDL_SCANCODE_DOWN, 0, 0, 0},
        {"LEFT", 37, SDLK_LEFT, SDL_SCANCODE_LEFT, 0, 0, 0},
        {"RIGHT", 39, SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0, 0, 0},
        {"TAB", 9, SDLK_TAB, SDL_SCANCODE_TAB, 0, 0, 0},
        {"PRINTSCREEN", 301, SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 0, 0, 0},
    };
    rows.insert(rows.end(), silent.begin(), silent.end());
    // Adding f works because F1 to F12 are consecutive in both SDL enumerations. F13 does not
    // follow F12 there, so the loop cannot simply run further.
    for (int f = 0; f < 12; ++f)
        rows.push_back({"F" + std::to_string(f + 1), 112 + f, SDLK_F1 + f, SDL_Scancode(SDL_SCANCODE_F1 + f), 0, 0, 0});
    const char* padNames[] = {"NUMPADZERO", "NUMPADONE", "NUMPADTWO",   "NUMPADTHREE", "NUMPADFOUR",
                              "NUMPADFIVE", "NUMPADSIX", "NUMPADSEVEN", "NUMPADEIGHT", "NUMPADNINE"};
    for (int d = 0; d < 10; ++d) {
        // On the pad the keycodes also run 1 to 9 and then 0, so both values need the special
        // case, unlike the main digit row.
        SDL_Keycode sym = d == 0 ? SDLK_KP_0 : SDLK_KP_1 + d - 1;
        SDL_Scancode sc = d == 0 ? SDL_SCANCODE_KP_0 : SDL_Scancode(SDL_SCANCODE_KP_1 + d - 1);
        // Pad digits share characters with the main row and differ only in code: '1' comes with 97
        // here and with 49 there.
        rows.push_back({padNames[d], 96 + d, sym, sc, KMOD_NUM, '0' + d, '0' + d});
    }
    const std::vector<KeyRow> pad = {
        {"NUMPADMINUS", 109, SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, KMOD_NUM, '-', '-'},
        {"NUMPADPLUS", 107, SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, KMOD_NUM, '+', '+'},
        {"NUMPADPERIOD", 110, SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM, '.', '.'},
        {"NUMPADMULTIPLY", 106, SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, KMOD_NUM, '*', '*'},
    };
    rows.insert(rows.end(), pad.begin(), pad.end());
    return rows;
}

// The key manager's reading of an event: "charCode_keyCode" through its corrections.
int32_t resolvedByKeyManager(int32_t charCode, int32_t keyCode) {
    // Each entry turns a character and key code pair into another reading. "0_65" gives 35, so an
    // A sent without its character would be taken for END, and "49_65" gives 97, pad 1. A
    // well-formed event must either miss this table or map to its own code.
    static const std::map<std::string, int32_t> corrections = {
        {"0_64", 45},    {"0_65", 35},    {"0_67", 34},    {"0_69", -1},    {"0_73", 33},    {"0_266", 46},
        {"123_222", 219}, {"125_187", 221}, {"126_233", 192}, {"0_80", 112},   {"0_81", 113},   {"0_82", 114},
        {"0_83", 115},   {"0_84", 116},   {"0_85", 117},   {"0_86", 118},   {"0_87", 119},   {"0_88", 120},
        {"0_89", 121},   {"0_90", 122},   {"48_224", 48},  {"49_38", 49},   {"50_233", 50},  {"51_34", 51},
        {"52_222", 52},  {"53_40", 53},   {"54_189", 54},  {"55_232", 55},  {"56_95", 56},   {"57_231", 57},
        {"48_64", 96},   {"49_65", 97},   {"50_66", 98},   {"51_67", 99},   {"52_68", 100},  {"53_69", 101},
        {"54_70", 102},  {"55_71", 103},  {"56_72", 104},  {"57_73", 105},  {"43_75", 107},  {"45_77", 109},
        {"47_79", 191},  {"46_78", 110},  {"42_74", 106},
    };
    // Both numbers are written in decimal with the character first: '{' (123) with code 222 looks
    // up "123_222" and becomes 219.
    auto it = corrections.find(std::to_string(charCode) + "_" + std::to_string(keyCode));
    return it == corrections.end() ? keyCode : it->second;
}

// A modifier state, whether SDL types text with it, and the character expected.
struct ModCase {
    const char* name;
    Uint16 mod;
    // When false the test sends no text event, so the translator has to find the character from
    // the key event alone.
    bool typesText;
    // A plain function pointer, so the lambdas in kModCases must stay without captures.
    int32_t (*expected)(const KeyRow&);
};

// Goes by key code; in this table only the letters use 65 to 90. Caps Lock affects just these
// keys, which is why the cases below ask.
bool isLetter(const KeyRow& k) { return k.code >= 65 && k.code <= 90; }

// With text, Shift cancels Caps Lock on letters only: shift+caps gives 'a' for A but '!' for the 1
// key. Without text, Shift counts for letters alone, so ctrl+shift gives 'A' for A and '1', not
// '!', for the 1 key.
const ModCase kModCases[] = {
    {"none", 0, true, [](const KeyRow& k) { return k.plain; }},
    {"shift", KMOD_LSHIFT, true, [](const KeyRow& k) { return k.shifted; }},
    {"caps", KMOD_CAPS, true, [](const KeyRow& k) { return isLetter(k) ? k.shifted : k.plain; }},
    {"shift+caps", KMOD_RSHIFT | KMOD_CAPS, true, [](const KeyRow& k) { return isLetter(k) ? k.plain : k.shifted; }},
    // With Ctrl or Alt SDL types nothing: the key's own character stands in.
    {"ctrl", KMOD_LCTRL, false, [](const KeyRow& k) { return k.plain; }},
    {"ctrl+shift", KMOD_RCTRL | KMOD_LSHIFT, false, [](const KeyRow& k) { return isLetter(k) ? k.shifted : k.plain; }},
    {"alt", KMOD_LALT, false, [](const KeyRow& k) { return k.plain; }},
    {"ctrl+caps", KMOD_LCTRL | KMOD_CAPS, false, [](const KeyRow& k) { return isLetter(k) ? k.shifted : k.plain; }},
};

}  // namespace

// Sets drop duplicates, so equal sizes prove that no code or name occurs twice; one repeated code
// would leave 92 in codes.
TEST(SdlKeys, TableCoversEveryEngineKeyOnce) {
    auto rows = keyTable();
    EXPECT_EQ(rows.size(), 93u);
    std::set<int32_t> codes;
    std::set<std::string> names;
    for (const auto& k : rows) {
        codes.insert(k.code);
        names.insert(k.name);
    }
    EXPECT_EQ(codes.size(), 93u);
    EXPECT_EQ(names.size(), 93u);
}

// Runs 8 modifier cases over 93 keys, 744 combinations. The stage, log and translator are made
// anew inside the loop so that no held key or pending event carries over into the next
// combination.
TEST(SdlKeys, EveryKeyDownAndUpCarriesItsCodeAndCharacter) {
    for (const auto& mc : kModCases) {
        for (const auto& k : keyTable()) {
            SCOPED_TRACE(k.name + " with " + mc.name);
            Stage stage(100, 100);
            KeyLog log(stage);
            SdlEventTranslator translator;
            const Uint16 mod = k.mod | mc.mod;
            const int32_t expected = mc.expected(k);
            translator.dispatch(keyEvent(SDL_KEYDOWN, k.sym, k.scancode, mod), stage);
            // Silent keys expect 0 and get no text. Under Ctrl or Alt a character may still be
            // expected although none is typed, so a translator relying on text alone would fail
            // those cases.
            if (mc.typesText && expected != 0) translator.dispatch(textEvent(std::string(1, char(expected))), stage);
            translator.dispatch(keyEvent(SDL_KEYUP, k.sym, k.scancode, mod), stage);
            // Lets the translator give out whatever it still holds, so that the count below covers
            // everything.
            translator.flush(stage);

            ASSERT_EQ(log.entries.size(), 2u);
            for (const auto& e : log.entries) {
                EXPECT_EQ(e.keyCode, k.code) << e.type;
                EXPECT_EQ(e.charCode, expected) << e.type;
                // The pair must survive the corrections: '1' from the pad looks up "49_97", finds
                // nothing and stays 97.
                EXPECT_EQ(resolvedByKeyManager(e.charCode, e.keyCode), k.code) << e.type;
            }
            EXPECT_EQ(log.entries[0].type, "keyDown");
            EXPECT_EQ(log.entries[1].type, "keyUp");
        }
    }
}

// A release must match its press, or a listener tracking held keys would see one key go down and
// another come up.
TEST(SdlKeys, KeyUpRepeatsTheKeyDownEvenWhenModifiersChanged) {
    Stage stage(100, 100);
    KeyLog log(stage);
    SdlEventTranslator translator;
    // Shift released before the letter; Num Lock switched off before the pad key comes up.
    translator.dispatch(keyEvent(SDL_KEYDOWN, SDLK_w, SDL_SCANCODE_W, KMOD_LSHIFT), stage);
    translator.dispatch(textEvent("W"), stage);
    translator.dispatch(keyEvent(SDL_KEYDOWN, SDLK_KP_1, SDL_SCANCODE_KP_1, KMOD_NUM), stage);
    translator.dispatch(textEvent("1"), stage);
    // Both releases arrive without modifiers. Worked out afresh they would give 'w' and, for the
    // pad key, code 35 as in the Num Lock case below. Two keys are down at once, so remembering
    // only the last press would not be enough.
    translator.dispatch(keyEvent(SDL_KEYUP, SDLK_w, SDL_SCANCODE_W, 0), stage);
    translator.dispatch(keyEvent(SDL_KEYUP, SDLK_KP_1, SDL_SCANCODE_KP_1, 0), stage);
    ASSERT_EQ(log.entries.size(), 4u);
    // Entries 0 and 1 are the two key-downs; the releases follow in the order they were
    // dispatched.
    EXPECT_EQ(log.entries[2].keyCode, 87);
    EXPECT_EQ(log.entries[2].charCode, 'W');
    EXPECT_EQ(log.entries[3].keyCode, 97);
    EXPECT_EQ(log.entries[3].charCode, '1');
}

// Covers keys outside the US table: layouts where character and position disagree, pad keys that
// turn into navigation keys, and keys without a code. A letter goes by its character, so 'a' at
// the Q position gives 65, while '&' at the 1 position falls back to 49.
TEST(SdlKeys, OtherLayoutsAndNumLockOff) {
    struct Case {
        const char* what;
        SDL_Keycode sym;
        SDL_Scancode scancode;
        Uint16 mod;
        const char* typed;  // null: SDL types nothing
        // The two zeros are independent: code 0 means no engine code and charCode 0 means nothing
        // printed. The extra ISO key has only a character, pad 1 without Num Lock only a code.
        int32_t code, charCode;
    } cases[] = {
        // A key whose character has no code of its own takes the code of its position.
        {"azerty digit row", '&', SDL_SCANCODE_1, 0, "&", 49, '&'},
        {"azerty digit row shifted", '&', SDL_SCANCODE_1, KMOD_LSHIFT, "1", 49, '1'},
        {"azerty accented key", 0xE9, SDL_SCANCODE_2, 0, "\xC3\xA9", 50, 0xE9},
        {"azerty letter by its character", 'a', SDL_SCANCODE_Q, 0, "a", 65, 'a'},
        {"cyrillic letter", 0x444, SDL_SCANCODE_A, KMOD_LCTRL, nullptr, 65, 0x444},
        {"iso extra key", '<', SDL_SCANCODE_NONUSBACKSLASH, 0, "<", 0, '<'},
        {"pad 1 without num lock", SDLK_KP_1, SDL_SCANCODE_KP_1, 0, nullptr, 35, 0},
        {"pad 5 without num lock", SDLK_KP_5, SDL_SCANCODE_KP_5, 0, nullptr, 0, 0},
        {"pad period without num lock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 0, nullptr, 46, 0},
        {"pad divide", SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 0, "/", 191, '/'},
        {"pad enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM, nullptr, 13, 0},
        {"right alt", SDLK_RALT, SDL_SCANCODE_RALT, 0, nullptr, 18, 0},
        {"unknown key", SDLK_F20, SDL_SCANCODE_F20, 0, nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage(100, 100);
        KeyLog log(stage);
        SdlEventTranslator translator;
        translator.dispatch(keyEvent(SDL_KEYDOWN, c.sym, c.scancode, c.mod), stage);
        if (c.typed) translator.dispatch(textEvent(c.typed), stage);
        translator.dispatch(keyEvent(SDL_KEYUP, c.sym, c.scancode, c.mod), stage);
        // There is no flush before this count, so the key-up itself must bring out a key-down that
        // never got its text, as in the rows where typed is null.
        ASSERT_EQ(log.entries.size(), 2u);
        for (const auto& e : log.entries) {
            EXPECT_EQ(e.keyCode, c.code);
            EXPECT_EQ(e.charCode, c.charCode);
            // A key that prints nothing never looks like a misread letter.
            if (e.charCode == 0) {
                // The corrections table pairs character 0 with several codes in this range;
                // "0_80", for example, becomes 112.
                EXPECT_FALSE(e.keyCode >= 64 && e.keyCode <= 90);
            }
        }
    }
}

// Every repeated key-down must be logged with its own flag and character, and only the real
// release gives a key-up.
TEST(SdlKeys, AutoRepeatGivesMoreKeyDownsThenOneKeyUp) {
    Stage stage(100, 100);
    KeyLog log(stage);
    SdlEventTranslator translator;
    translator.dispatch(keyEvent(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, 0), stage);
    translator.dispatch(textEvent("a"), stage);
    translator.dispatch(keyEvent(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, 0, true), stage);
    translator.dispatch(textEvent("a"), stage);
    // A repeat of a key that types nothing, placed between the last 'a' and its release. It must
    // keep its own code and leave the release of 'a' intact.
    translator.dispatch(keyEvent(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT, 0, true), stage);
    translator.dispatch(keyEvent(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A, 0), stage);
    ASSERT_EQ(log.entries.size(), 4u);
    EXPECT_FALSE(log.entries[0].repeat);
    EXPECT_TRUE(log.entries[1].repeat);
    EXPECT_EQ(log.entries[1].charCode, 'a');
    EXPECT_TRUE(log.entries[2].repeat);
    EXPECT_EQ(log.entries[2].keyCode, 37);
    EXPECT_EQ(log.entries[3].type, "keyUp");
}

TEST(SdlKeys, TypedTextBeyondTheKeyGoesOutAsTextInput) {
    Stage stage(100, 100);
    KeyLog log(stage);
    SdlEventTranslator translator;
    // A composed pair after one key; text with no key (an input method); a key whose
    // text comes only after another event; malformed text.
    translator.dispatch(keyEvent(SDL_KEYDOWN, SDLK_e, SDL_SCANCODE_E, 0), stage);
    // Two characters of two bytes each. The first, 0xE9, belongs to the waiting key-down and
    // replaces the 'e' of the key itself; the second has no key left and becomes text input.
    translator.dispatch(textEvent("\xC3\xA9\xC3\xA8"), stage);
    translator.dispatch(textEvent("\xE2\x82\xAC"), stage);
    translator.dispatch(keyEvent(SDL_KEYDOWN, SDLK_b, SDL_SCANCODE_B, 0), stage);
    // An unrelated event between a key and its text ends the wait: B goes out with its own
    // character 'b'.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    translator.dispatch(motion, stage);
    translator.dispatch(keyEvent(SDL_KEYDOWN, SDLK_c, SDL_SCANCODE_C, 0), stage);
    // The byte 0xFF never occurs in valid UTF-8. C falls back to its own 'c', and the total of six
    // entries shows that no text input is sent for the bad byte.
    translator.dispatch(textEvent("\xFF"), stage);
    // Nothing follows this key, so only the flush remains to bring it out, again with its own
    // character.
    translator.dispatch(keyEvent(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_D, 0), stage);
    translator.flush(stage);

    ASSERT_EQ(log.entries.size(), 6u);
    EXPECT_EQ(log.entries[0].charCode, 0xE9);
    EXPECT_EQ(log.entries[1].type, "textInput");
    EXPECT_EQ(log.entries[1].text, "\xC3\xA8");
    EXPECT_EQ(log.entries[2].text, "\xE2\x82\xAC");
    EXPECT_EQ(log.entries[3].keyCode, 66);
    EXPECT_EQ(log.entries[3].charCode, 'b');
    EXPECT_EQ(log.entries[4].charCode, 'c');
    EXPECT_EQ(log.entries[5].charCode, 'd');
}
