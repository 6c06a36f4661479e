/*
 * Checks that stores keep their data across runs, and what happens when names, files or writes go
 * wrong. A typical test fills the record from data(), calls flush() and then reopen(), which
 * forgets the opened stores without writing them, so what comes back was read from the file. Other
 * tests put a prepared file in place first and look at what opening makes of it. The SolCodec
 * tests call the encoder and decoder directly, without a storage folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>

#include "StoreFixture.h"
#include "platform/files/Files.h"
#include "platform/runtime/Json.h"
#include "platform/store/SolCodec.h"

using platform::Dynamic;
using platform::SharedObject;
using platform::SharedObjectError;
using platform::SharedObjectFlushStatus;
namespace files = platform::files;

TEST_F(StoreTest, EveryValueKindSurvivesARoundTrip) {
    auto so = SharedObject::getLocal("tamble", "bramblecat42");
    // The Dynamic is a handle on the store's own record, so values set through d are what flush()
    // writes.
    Dynamic d = so->data();
    d.set("int", 5);
    // A whole float next to the int 5 shows that the type survives and not just the value.
    d.set("wholeFloat", 5.0);
    d.set("negZero", -0.0);
    d.set("tiny", 1e-300);
    d.set("third", 1.0 / 3.0);
    d.set("big", 1e21);
    d.set("intMin", INT32_MIN);
    d.set("nan", std::nan(""));
    d.set("inf", HUGE_VAL);
    d.set("negInf", -HUGE_VAL);
    d.set("bool", true);
    d.set("null", nullptr);
    d.set("text", "h\xC3\xA9 \xE2\x99\xAA \xF0\x9F\x8E\xB5 \"q\"\n");
    // The explicit length keeps the zero byte and the b after it; a plain C string would end at
    // the a.
    d.set("nul", std::string("a\0b", 3));
    // The format marks its own wrappers with keys such as "$map" and "$f", so a user's key
    // starting with a dollar gets one more on writing and loses just one on reading. With "$$two"
    // a reader that stripped both would show.
    d.set("$dollar", "kept");
    d.set("$$two", 2);
    Dynamic scores = Dynamic::map();
    scores.set("Bopeebo-hard", 12000);
    // A user's "$map" inside a map, and below it "$f" with the text "NaN", look just like the
    // format's wrappers and must still come back as plain members.
    scores.set("$map", 1);
    d.set("songScores", scores);
    Dynamic rec = Dynamic::record();
    rec.set("keys", Dynamic::array({Dynamic("A"), Dynamic(Dynamic::array({Dynamic(1), Dynamic(2.5)}))}));
    rec.set("$f", "NaN");
    d.set("nested", rec);
    d.set("emptyArray", Dynamic::array());
    d.set("emptyMap", Dynamic::map());
    ASSERT_EQ(so->flush(), SharedObjectFlushStatus::FLUSHED);

    Dynamic back = reopen("tamble", "bramblecat42")->data();
    EXPECT_TRUE(files::isFile(root() / "bramblecat42" / "tamble.sol"));
    ASSERT_EQ(back.size(), d.size());
    EXPECT_EQ(back.membersRef()->keys(), d.membersRef()->keys());
    struct Kind {
        const char* key;
        Dynamic::Type type;
    };
    const Kind kinds[] = {{"int", Dynamic::Type::Int},          {"wholeFloat", Dynamic::Type::Float},
                          {"negZero", Dynamic::Type::Float},    {"intMin", Dynamic::Type::Int},
                          {"nan", Dynamic::Type::Float},        {"null", Dynamic::Type::Null},
                          {"songScores", Dynamic::Type::Map},   {"nested", Dynamic::Type::Record},
                          {"emptyMap", Dynamic::Type::Map},     {"emptyArray", Dynamic::Type::Array}};
    for (const auto& k : kinds) EXPECT_EQ(back.get(k.key).type(), k.type) << k.key;
    // negZero and nan are checked apart below, because -0.0 equals 0.0 and NaN does not even equal
    // itself.
    for (const char* key : {"int", "wholeFloat", "tiny", "third", "big", "intMin", "inf", "negInf", "bool", "text",
                            "nul", "$dollar", "$$two"})
        EXPECT_EQ(back.get(key), d.get(key)) << key;
    EXPECT_TRUE(std::signbit(back.get("negZero").asFloat()));
    EXPECT_TRUE(std::isnan(back.get("nan").asFloat()));
    EXPECT_EQ(back.get("songScores").get("Bopeebo-hard"), Dynamic(12000));
    EXPECT_EQ(back.get("songScores").get("$map"), Dynamic(1));
    EXPECT_EQ(back.get("nested").get("$f").str(), "NaN");
    Dynamic inner = back.get("nested").get("keys").at(1);
    EXPECT_TRUE(inner.at(0).isInt());
    EXPECT_TRUE(inner.at(1).isFloat());
}

// A store can hold things like a session id, so the file must have mode 0600, with no rights for
// group or others.
TEST_F(StoreTest, OnlyTheOwnerMayReadAWrittenStore) {
    auto so = SharedObject::getLocal("tamble", "bramblecat42");
    so->data().set("sessionId", "secret");
    ASSERT_EQ(so->flush(), SharedObjectFlushStatus::FLUSHED);
    const auto perms = std::filesystem::status(so->file()).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// The format has no references: one list under two keys is written out twice, so after reading a
// and b hold equal contents.
TEST_F(StoreTest, SharedReferencesComeBackAsEqualCopies) {
    auto so = SharedObject::getLocal("vx");
    Dynamic list = Dynamic::array({Dynamic(1)});
    so->data().set("a", list);
    so->data().set("b", list);
    ASSERT_EQ(so->flush(), SharedObjectFlushStatus::FLUSHED);
    Dynamic back = reopen("vx")->data();
    EXPECT_EQ(back.get("a").size(), 1u);
    EXPECT_EQ(back.get("b").at(0), Dynamic(1));
}

// Callers that ask for the same name and folder must share one object, or two records would
// compete for one file. The folder is compared after tidying, so "./bramblecat42/" is the same as
// "bramblecat42"; without a folder the file lies directly in the root.
TEST_F(StoreTest, OneObjectPerNameAndFolder) {
    auto a = SharedObject::getLocal("tamble", "bramblecat42");
    EXPECT_EQ(SharedObject::getLocal("tamble", "bramblecat42"), a);
    EXPECT_EQ(SharedObject::getLocal("tamble", "./bramblecat42/"), a);
    EXPECT_NE(SharedObject::getLocal("tamble"), a);
    EXPECT_NE(SharedObject::getLocal("vx", "bramblecat42"), a);
    EXPECT_EQ(SharedObject::getLocal("vx")->file(), root() / "vx.sol");
}

TEST_F(StoreTest, RefusedNamesRaiseTheStoreError) {
    struct Case {
        std::string name, folder;
    };
    // Names may not be empty, a dot entry, or contain a slash, backslash, colon or zero byte.
    // Folders may not be absolute or leave the root: "a/../../b" goes one down and two up, which
    // ends beside the root.
    const Case cases[] = {{"", ""},           {"..", ""},         {".", ""},           {"a/b", ""},
                          {"a\\b", ""},       {"c:x", ""},        {std::string("a\0", 2), ""},
                          {"ok", "../up"},    {"ok", "/abs"},     {"ok", "a/../../b"}};
    for (const auto& c : cases) {
        try {
            SharedObject::getLocal(c.name, c.folder);
            ADD_FAILURE() << "accepted \"" << c.name << "\" in \"" << c.folder << "\"";
        } catch (const SharedObjectError& e) {
            EXPECT_STREQ(e.what(), "Error #2134: Cannot create SharedObject.");
        }
    }
    // A refusal must come before anything is created on disk.
    EXPECT_TRUE(files::list(root()).empty());
}

// Flushing an empty record reports success but does not touch the disk, so the 0.5 written earlier
// is still there after the member is removed. Getting rid of the file takes clear().
TEST_F(StoreTest, EmptyDataWritesNothingAndKeepsTheFile) {
    auto so = SharedObject::getLocal("vx");
    EXPECT_EQ(so->flush(), SharedObjectFlushStatus::FLUSHED);
    EXPECT_FALSE(files::exists(so->file()));
    so->data().set("volume", 0.5);
    ASSERT_EQ(so->flush(), SharedObjectFlushStatus::FLUSHED);
    so->data().remove("volume");
    EXPECT_EQ(so->flush(), SharedObjectFlushStatus::FLUSHED);
    EXPECT_EQ(reopen("vx")->data().get("volume"), Dynamic(0.5));
}

// clear() empties the record in place instead of replacing it, so code that kept the result of
// data() stays connected: what it sets afterwards reaches the next flush.
TEST_F(StoreTest, ClearEmptiesTheSameRecordAndDeletesTheFile) {
    auto so = SharedObject::getLocal("vx");
    Dynamic held = so->data();
    held.set("mute", true);
    ASSERT_EQ(so->flush(), SharedObjectFlushStatus::FLUSHED);
    so->clear();
    EXPECT_EQ(held.size(), 0u);
    EXPECT_FALSE(files::exists(so->file()));
    so->clear();  // nothing left to delete
    held.set("mute", false);
    ASSERT_EQ(so->flush(), SharedObjectFlushStatus::FLUSHED);
    EXPECT_EQ(reopen("vx")->data().get("mute"), Dynamic(false));
}

// Makes the write fail by capping the file size at 64 bytes while the record holds over 8192. The
// store must report PENDING, keep the new value in memory and leave the earlier file readable.
TEST_F(StoreTest, FailedWriteKeepsOldFileAndData) {
    auto so = SharedObject::getLocal("tamble", "bramblecat42");
    so->data().set("score", 1);
    ASSERT_EQ(so->flush(), SharedObjectFlushStatus::FLUSHED);
    so->data().set("autosave", std::string(8192, 'x'));
    {
        // Going over the limit raises SIGXFSZ, which ends the process by default; ignored, it lets
        // the write return an error instead.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit capped = old;
        // Lowering just the soft limit lets the test raise it again afterwards without special
        // rights.
        capped.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &capped);
        EXPECT_EQ(so->flush(), SharedObjectFlushStatus::PENDING);
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
    EXPECT_EQ(so->data().get("autosave").str().size(), 8192u);
    // One file in the folder means that the failed write left no temporary file behind.
    EXPECT_EQ(files::list(root() / "bramblecat42").size(), 1u);
    Dynamic back = reopen("tamble", "bramblecat42")->data();
    EXPECT_EQ(back.get("score"), Dynamic(1));
    EXPECT_FALSE(back.has("autosave"));
}

TEST_F(StoreTest, CycleIsRefusedWithoutTouchingTheFile) {
    auto so = SharedObject::getLocal("vx");
    so->data().set("ok", 1);
    ASSERT_EQ(so->flush(), SharedObjectFlushStatus::FLUSHED);
    Dynamic loop = Dynamic::array();
    // The array now contains itself, so writing it out would have no end; the encoder has to
    // notice and give up before the file is replaced.
    loop.push(loop);
    so->data().set("loop", loop);
    EXPECT_EQ(so->flush(), SharedObjectFlushStatus::PENDING);
    loop.arrayRef()->clear();  // let the array go
    EXPECT_FALSE(reopen("vx")->data().has("loop"));
}

TEST_F(StoreTest, UnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
    // In order: a document cut short, an empty file, a top level that is no object, another format
    // number, data that is no object, an unknown "$f" word, a whole number beyond 32 bits, and
    // nesting 100000 deep, which must be refused without exhausting the stack.
    const std::string cases[] = {
        "{\"vxsol\":1,\"data\":{\"a\":",
        "",
        "[1,2]",
        "{\"vxsol\":2,\"data\":{}}",
        "{\"vxsol\":1,\"data\":[1]}",
        "{\"vxsol\":1,\"data\":{\"a\":{\"$f\":\"huge\"}}}",
        "{\"vxsol\":1,\"data\":{\"a\":9999999999}}",
        "{\"vxsol\":1,\"data\":{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}}",
    };
    for (const auto& text : cases) {
        auto file = root() / "vx.sol";
        // Frees the name for this round; with an earlier one still there the file would be set
        // aside as ".corrupt.2".
        std::filesystem::remove(root() / "vx.sol.corrupt");
        ASSERT_TRUE(files::writeText(file, text));
        auto so = reopen("vx");
        EXPECT_EQ(so->data().size(), 0u) << text.substr(0, 60);
        EXPECT_FALSE(files::exists(file)) << text.substr(0, 60);
        EXPECT_EQ(files::readText(root() / "vx.sol.corrupt"), text);
        so->data().set("fresh", 1);
        EXPECT_EQ(so->flush(), SharedObjectFlushStatus::FLUSHED);
        std::filesystem::remove(file);
    }
}

// Zero times any power of ten is zero, so a large exponent must not make the reader refuse the
// number or take it for a huge one. The form still decides the type: 0e+42 is a float, 7 an int,
// and -0E-999 keeps its sign.
TEST_F(StoreTest, ZerosWithLargeExponentsReadAsZero) {
    ASSERT_TRUE(files::writeText(root() / "vx.sol",
                                 R"({"vxsol":1,"data":{"a":0e+42,"b":0.0e400,"c":-0E-999,"d":1.5e3,"e":7}})"));
    Dynamic d = reopen("vx")->data();
    EXPECT_FALSE(files::exists(root() / "vx.sol.corrupt"));
    struct Case {
        const char* key;
        Dynamic value;
    } cases[] = {{"a", 0.0}, {"b", 0.0}, {"c", -0.0}, {"d", 1500.0}, {"e", 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(d.get(c.key).type(), c.value.type()) << c.key;
        EXPECT_EQ(d.get(c.key), c.value) << c.key;
    }
    EXPECT_TRUE(std::signbit(d.get("c").asFloat()));
    // Alone, a zero with a large exponent once read as a huge number.
    ASSERT_TRUE(files::writeText(root() / "vx.sol", R"({"vxsol":1,"data":{"a":0e+42}})"));
    EXPECT_EQ(reopen("vx")->data().get("a"), Dynamic(0.0));
}

// Setting a file aside must not overwrite an earlier one: the first becomes ".corrupt", and the
// next ones get ".corrupt.2" and ".corrupt.3".
TEST_F(StoreTest, EveryCorruptFileSetAsideIsKept) {
    const std::string texts[] = {"{\"first\"", "[\"second\"]", "third"};
    for (const auto& text : texts) {
        ASSERT_TRUE(files::writeText(root() / "vx.sol", text));
        EXPECT_EQ(reopen("vx")->data().size(), 0u);
    }
    EXPECT_EQ(files::readText(root() / "vx.sol.corrupt"), texts[0]);
    EXPECT_EQ(files::readText(root() / "vx.sol.corrupt.2"), texts[1]);
    EXPECT_EQ(files::readText(root() / "vx.sol.corrupt.3"), texts[2]);
}

TEST_F(StoreTest, TemporaryFilesOfAKilledWriteGoWhenTheStoreOpens) {
    auto so = SharedObject::getLocal("vx");
    so->data().set("volume", 0.5);
    ASSERT_EQ(so->flush(), SharedObjectFlushStatus::FLUSHED);
    // A leftover is the store's file name, ".tmp" and exactly six more characters. The names below
    // miss that by having none or seven, or by belonging to another store, and must stay.
    const char* stale[] = {"vx.sol.tmpAb12Cd", "vx.sol.tmpzzzzzz"};
    const char* others[] = {"vx.sol.tmp", "vx.sol.tmpLonger1", "vxx.sol.tmpAb12Cd", "tamble.sol.tmpAb12Cd", "notes.txt"};
    for (const char* name : stale) ASSERT_TRUE(files::writeText(root() / name, "{\"vxsol\":1,\"da"));
    for (const char* name : others) ASSERT_TRUE(files::writeText(root() / name, "keep"));
    EXPECT_EQ(reopen("vx")->data().get("volume"), Dynamic(0.5));
    for (const char* name : stale) EXPECT_FALSE(files::exists(root() / name)) << name;
    for (const char* name : others) EXPECT_TRUE(files::exists(root() / name)) << name;
}

// With a folder at the file's path, opening must log the real cause and start empty. The folder is
// not moved away, so the later flush cannot succeed and reports PENDING.
TEST_F(StoreTest, AFolderInPlaceOfTheFileIsNamedAsSuch) {
    ASSERT_TRUE(files::makeFolder(root() / "vx.sol"));
    ::testing::internal::CaptureStderr();
    auto so = reopen("vx");
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Is a directory"), std::string::npos) << log;
    EXPECT_EQ(log.find("No such file"), std::string::npos) << log;
    EXPECT_EQ(so->data().size(), 0u);
    so->data().set("volume", 0.5);
    EXPECT_EQ(so->flush(), SharedObjectFlushStatus::PENDING);
    EXPECT_TRUE(files::isFolder(root() / "vx.sol"));
}

// The pointers from getLocal() are dropped within each line, so the registry has to keep the
// stores and their unsaved data alive until flushAll().
TEST_F(StoreTest, FlushAllWritesStoresNoOneHoldsAnyMore) {
    SharedObject::getLocal("vx")->data().set("volume", 0.3);
    SharedObject::getLocal("tamble", "bramblecat42")->data().set("fps", 120);
    SharedObject::flushAll();
    EXPECT_EQ(reopen("vx")->data().get("volume"), Dynamic(0.3));
    EXPECT_EQ(reopen("tamble", "bramblecat42")->data().get("fps"), Dynamic(120));
}

TEST_F(StoreTest, ProcessExitFlushesEveryOpenedStore) {
    // The statement runs in a child process, where std::exit runs the exit handlers that write the
    // store. The parent then finds the value in the file, as it never set it itself.
    EXPECT_EXIT(
        {
            SharedObject::getLocal("vx")->data().set("volume", 0.5);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(reopen("vx")->data().get("volume"), Dynamic(0.5));
}

// The reader tells floats from ints by their form, so 5.0 has to keep its point while 5 has none;
// 1e+21 is marked by its exponent. The user's key "$k" gains a dollar, and the empty map is
// wrapped in "$map" so that it does not come back as a record.
TEST(SolCodec, FloatsAlwaysCarryAPointOrExponent) {
    Dynamic d = Dynamic::record();
    d.set("f", 5.0);
    d.set("i", 5);
    d.set("e", 1e21);
    d.set("$k", Dynamic::map());
    std::string error;
    auto text = platform::sol::encode(d, &error);
    ASSERT_TRUE(text) << error;
    EXPECT_EQ(*text, R"({"vxsol":1,"data":{"f":5.0,"i":5,"e":1e+21,"$$k":{"$map":{}}}})");
}

TEST_F(StoreTest, AFileOverTheSizeLimitIsSetAsideNamingTheLimit) {
    const std::string good = R"({"vxsol":1,"data":{"a":1}})";
    const std::uint64_t limit = SharedObject::kMaxFileBytes;
    struct Case {
        std::uint64_t size;  // spaces pad the document up to one byte past the limit, beyond that sparse
        bool read;
    };
    // Exactly at the limit is still read, one byte more is not, and 200 MiB is far beyond it.
    // Padding works because spaces after the document are allowed, so size alone decides.
    for (const Case& c : {Case{limit, true}, Case{limit + 1, false}, Case{200u << 20, false}}) {
        const auto file = root() / "vx.sol";
        std::filesystem::remove(root() / "vx.sol.corrupt");
        if (c.size <= limit + 1) {
            ASSERT_TRUE(files::writeText(file, good + std::string(c.size - good.size(), ' ')));
        } else {
            ASSERT_TRUE(files::writeText(file, good));
            // Growing the file this way avoids building and writing a 200 MiB string.
            std::filesystem::resize_file(file, c.size);
        }
        testing::internal::CaptureStderr();
        auto so = reopen("vx");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(so->data().get("a"), c.read ? Dynamic(1) : Dynamic()) << c.size;
        EXPECT_EQ(files::exists(root() / "vx.sol.corrupt"), !c.read) << c.size;
        EXPECT_EQ(said.find("the limit is 16 MiB") != std::string::npos, !c.read) << said;
        if (!c.read) {
            EXPECT_EQ(std::filesystem::file_size(root() / "vx.sol.corrupt"), c.size) << "kept whole";
        }
        std::filesystem::remove(file);
    }
}

// Both readers, the store's and the general JSON one, must agree on each number. Values that round
// to infinity are refused, while ones too small for a double, like 1e-400, are accepted.
TEST(SolCodec, TheReadersTakeOneDocumentAndNumbersWithinTheDoubles) {
    struct Case {
        std::string value;  // the text of one member's value
        bool read;
    };
    // The largest double is about 1.7976931348623157e308. A text ending in 158 still lies nearer
    // to it than to the next step up, and one ending in 159 does not.
    const Case cases[] = {
        {"1.7976931348623157e308", true},
        {"1.7976931348623158e308", true},  // rounds down to the largest double
        {"-1.7976931348623158e308", true},
        {"1.7976931348623159e308", false},  // rounds up past it
        {"1.79769313486232e+308", false},
        {"-1.79769313486232e+308", false},
        {"1e309", false},
        {"4.9406564584124654e-324", true},
        {"1e-400", true},
    };
    for (const Case& c : cases) {
        const std::string store = R"({"vxsol":1,"data":{"a":)" + c.value + "}}";
        const std::string chart = R"({"a":)" + c.value + "}";
        std::string error;
        EXPECT_EQ(platform::sol::decode(store, &error).has_value(), c.read) << c.value << ": " << error;
        bool parsed = true;
        // parseJson() reports failure by throwing and decode() by an empty optional; the flag
        // makes the two comparable.
        try {
            platform::parseJson(chart);
        } catch (const platform::JsonError&) {
            parsed = false;
        }
        EXPECT_EQ(parsed, c.read) << c.value;
    }
    const std::string document = R"({"vxsol":1,"data":{"a":1}})";
    // Explicit lengths keep the zero bytes in the tails. A reader that stopped at the first zero
    // byte would take the document as complete and miss what follows.
    for (const std::string& tail : {std::string("\0", 1), std::string("\0junk", 5), std::string(" \0{}", 4),
                                    std::string(" {}"), std::string("x")}) {
        std::string error;
        EXPECT_FALSE(platform::sol::decode(document + tail, &error).has_value()) << tail.size();
        EXPECT_THROW(platform::parseJson(document + tail), platform::JsonError) << tail.size();
    }
    EXPECT_TRUE(platform::sol::decode(document + " \n\t", nullptr).has_value());
}
