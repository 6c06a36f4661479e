/*
 * Exercises the platform::files helpers on a real disk: listing, whole-file writes, reads with
 * link and size rules, renames, folders, and the wording of their messages. Tests that write files
 * do so in a TempFolder of their own, so they share no state and can run in any order. Results are
 * checked twice where it matters, through the returned value and through what the folder holds
 * afterwards. The setup relies on POSIX calls such as mkfifo and on device files, so it needs a
 * Unix-like system.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>

#include "FileSizeLimit.h"
#include "platform/files/Files.h"
#include "platform/files/WorkingFolder.h"
#include "tests/support/TempFolder.h"

namespace files = platform::files;
using vx::test::TempFolder;

TEST(Files, ListIsSortedAndMarksFolders) {
    TempFolder tmp("vexo-files");
    // The entries are made in the order b, c, A, a, which differs from the sorted order, so a
    // listing that kept creation order would fail.
    ASSERT_TRUE(files::writeText(tmp.path() / "b.txt", "b"));
    ASSERT_TRUE(files::makeFolder(tmp.path() / "c"));
    ASSERT_TRUE(files::writeText(tmp.path() / "A.txt", "a"));
    ASSERT_TRUE(files::writeText(tmp.path() / "a.txt", "a"));
    auto entries = files::list(tmp.path());
    // A.txt and a.txt must count as two files, so the temp folder has to lie on a case-sensitive
    // file system; elsewhere the second write would replace the first and leave three entries.
    ASSERT_EQ(entries.size(), 4u);
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name + (e.isFolder ? "/" : ""));
    // Upper case sorts before lower case here, 'A' being 65 and 'a' 97. The slash is added by the
    // loop above from isFolder and is not part of the name.
    EXPECT_EQ(names, (std::vector<std::string>{"A.txt", "a.txt", "b.txt", "c/"}));
    // A folder that does not exist lists as empty, so a caller cannot tell it from an empty folder
    // by this result.
    EXPECT_TRUE(files::list(tmp.path() / "missing").empty());
}

TEST(Files, WriteReplacesWholeFileAndLeavesNoTemporaryFile) {
    TempFolder tmp("vexo-files");
    auto file = tmp.path() / "save.txt";
    ASSERT_TRUE(files::writeText(file, "a long first content"));
    // The second text has 5 characters against 20, so a write that reused the old file without
    // truncating it would leave a tail behind.
    ASSERT_TRUE(files::writeText(file, "short"));
    EXPECT_EQ(files::readText(file), "short");
    // Zero bytes would cut the data short if it passed through a C string, and 10 and 13 would
    // change under newline translation.
    std::vector<std::uint8_t> bytes{0, 255, 10, 13, 0};
    ASSERT_TRUE(files::writeBytes(file, bytes));
    EXPECT_EQ(files::readBytes(file), bytes);
    // A temporary file left beside the target would raise this count to 2.
    EXPECT_EQ(files::list(tmp.path()).size(), 1u);
}

TEST(Files, FailedWriteKeepsOldFileAndCleansUp) {
    TempFolder tmp("vexo-files");
    auto file = tmp.path() / "save.txt";
    ASSERT_TRUE(files::writeText(file, "old"));
    std::string error;
    {
        // The 4096 bytes run into the 16-byte cap and the write fails with an error, since the
        // guard ignores the signal that would otherwise end the process. The cap covers the whole
        // process, so the block ends before the checks below, which may print or log.
        FileSizeLimit limit(16);
        EXPECT_FALSE(files::writeText(file, std::string(4096, 'x'), &error));
    }
    EXPECT_NE(error.find("save.txt"), std::string::npos) << error;
    // The old text can survive only if the target is left alone until the new content is complete.
    EXPECT_EQ(files::readText(file), "old");
    EXPECT_EQ(files::list(tmp.path()).size(), 1u);
}

TEST(Files, FailuresReportInsteadOfThrowing) {
    TempFolder tmp("vexo-files");
    // The parent folder "none" does not exist either, so the write below also shows that writeText
    // makes no parent folders.
    auto missing = tmp.path() / "none" / "x.txt";
    std::string error;
    EXPECT_FALSE(files::readText(missing, &error).has_value());
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(files::writeText(missing, "x"));
    EXPECT_FALSE(files::remove(missing));
    // makeFolder adds a single level: "a" is absent, so "a/b" is refused. makeFolders is the call
    // that fills in parents.
    EXPECT_FALSE(files::makeFolder(tmp.path() / "a" / "b"));
    EXPECT_FALSE(files::readText(tmp.path()).has_value());  // a folder is not a file
    EXPECT_FALSE(files::rename(missing, tmp.path() / "y.txt"));
}

TEST(Files, ReadsOnlyRegularFilesAndSaysWhatWasRefused) {
    TempFolder tmp("vexo-files");
    const auto file = tmp.path() / "a.txt";
    const auto link = tmp.path() / "link.txt";
    const auto fifo = tmp.path() / "fifo";
    ASSERT_TRUE(files::writeText(file, "text"));
    // This overload throws on failure, which ends the test, so no check below runs against a link
    // that was not made.
    std::filesystem::create_symlink(file, link);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    EXPECT_EQ(files::readText(link), "text") << "links are followed unless refused";
    // Each pair holds a path and the end of its message; the loop puts the common start and the
    // quoted path in front.
    const std::pair<files::Path, std::string> refused[] = {
        {fifo, "Is a FIFO, not a regular file"},  // never opened: the read would wait for a writer
        {tmp.path(), "Is a directory"},
        {"/dev/null", "Is a device, not a regular file"},
        {link, "Is a symbolic link; only regular files are read here"},
        {tmp.path() / "missing", "No such file or directory"},
    };
    for (const auto& [path, why] : refused) {
        std::string error;
        // Refusing links matters for the link row; without it that path reads as "text", as
        // checked above.
        EXPECT_FALSE(files::readText(path, &error, files::Links::refuse).has_value()) << path;
        EXPECT_EQ(error, "Cannot read \"" + path.string() + "\": " + why);
    }
    std::string error;
    // readBytes refuses by file kind as well, without being given a link rule. If it opened the
    // FIFO instead, the test would hang, as nothing writes to it.
    EXPECT_FALSE(files::readBytes(fifo, &error).has_value());
    EXPECT_NE(error.find("FIFO"), std::string::npos) << error;
    // A null error pointer is accepted, and refusing links does not hinder a plain file.
    EXPECT_EQ(files::readText(file, nullptr, files::Links::refuse), "text");
}

TEST(Files, RenameDeleteAndFolders) {
    TempFolder tmp("vexo-files");
    ASSERT_TRUE(files::makeFolder(tmp.path() / "replays"));
    EXPECT_TRUE(files::makeFolder(tmp.path() / "replays"));  // already there
    EXPECT_TRUE(files::isFolder(tmp.path() / "replays"));
    ASSERT_TRUE(files::writeText(tmp.path() / "replays" / "a.json", "{}"));
    ASSERT_TRUE(files::rename(tmp.path() / "replays" / "a.json", tmp.path() / "replays" / "b.json"));
    EXPECT_FALSE(files::exists(tmp.path() / "replays" / "a.json"));
    EXPECT_TRUE(files::isFile(tmp.path() / "replays" / "b.json"));
    EXPECT_TRUE(files::remove(tmp.path() / "replays" / "b.json"));
    // The folder was emptied by the line before, so this says nothing about removing one that
    // still has content.
    EXPECT_TRUE(files::remove(tmp.path() / "replays"));
    EXPECT_FALSE(files::exists(tmp.path() / "replays"));
    EXPECT_TRUE(files::makeFolders(tmp.path() / "x" / "y" / "z"));
}

TEST(WorkingFolder, ExecutableFolderHoldsThisTest) {
    auto folder = files::executableFolder();
    ASSERT_TRUE(folder.has_value());
    // Depends on the test binary being called test_platform_files; renaming the build target means
    // changing this string too.
    EXPECT_TRUE(files::isFile(*folder / "test_platform_files"));
}

TEST(Files, ReadsPastTheirLimitAreRefusedNamingFileAndLimit) {
    TempFolder tmp("vexo-files");
    const auto file = tmp.path() / "big.json";
    struct Case {
        std::size_t size;
        std::uint64_t limit;
        bool read;
        const char* reason;
    };
    // The limit is inclusive: 1024 bytes pass a limit of 1024 and 1025 do not. Zero is a real
    // limit that admits an empty file, while kNoLimit is the value that lifts the check. In the
    // reasons, 1025 is spelled out in bytes because it is no whole number of KiB, whereas 3u << 20
    // reads as 3 MiB.
    const Case cases[] = {
        {0, 0, true, ""},
        {1024, 1024, true, ""},
        {1025, 1024, false, "too large (1025 bytes; the limit is 1 KiB)"},
        {3u << 20, 2u << 20, false, "too large (3 MiB; the limit is 2 MiB)"},
        {200000, files::kNoLimit, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // One file serves all cases, which works because writeText replaces the previous content,
        // even with a shorter one.
        ASSERT_TRUE(files::writeText(file, std::string(c.size, 'x')));
        std::string error;
        const auto text = files::readText(file, &error, files::Links::follow, c.limit);
        // Takes the same limit but reports no error text; the messages checked below come from
        // readText.
        const auto bytes = files::readBytes(file, nullptr, c.limit);
        EXPECT_EQ(text.has_value(), c.read);
        EXPECT_EQ(bytes.has_value(), c.read);
        if (c.read) {
            EXPECT_EQ(text->size(), c.size);
        } else {
            EXPECT_NE(error.find(file.string()), std::string::npos) << error;
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

TEST(Files, SaysWhyWhatIsThereIsNoFile) {
    TempFolder tmp("vexo-files-kind");
    // Returns a path by value, so the c_str() taken from it below is valid until the end of that
    // full expression and must not be stored.
    const auto at = [&](const char* name) { return tmp.path() / name; };
    ASSERT_TRUE(files::writeText(at("a.txt"), "text"));
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(at("a.txt"), at("to-file"));
    std::filesystem::create_symlink("/dev/zero", at("to-zero"));
    // A link may be made before its target exists, which lets the two links point at each other.
    // Following either one never reaches a file.
    std::filesystem::create_symlink(at("loop-b"), at("loop-a"));
    std::filesystem::create_symlink(at("loop-a"), at("loop-b"));
    std::filesystem::create_symlink(at("gone"), at("to-nothing"));
    std::filesystem::create_directory(at("folder"));
    // An empty reason means either a regular file or nothing at that path, so it does not prove
    // that the file exists. Links are followed first: to-zero is reported as the device it leads
    // to. A link whose target is gone still gets a reason, because the link itself is there.
    const std::pair<const char*, std::string> cases[] = {
        {"a.txt", ""},
        {"to-file", ""},
        {"missing", ""},
        {"fifo", "Is a FIFO, not a regular file"},
        {"to-zero", "Is a device, not a regular file"},
        {"folder", "Is a directory"},
        {"loop-a", "Too many levels of symbolic links"},
        {"to-nothing", "Is a symbolic link to nothing"},
    };
    for (const auto& [name, why] : cases) EXPECT_EQ(files::notAFile(at(name)), why) << name;
}

TEST(Files, ByteCountsForMessages) {
    // The exact form uses a larger unit only when the size divides evenly: 8u << 20 is 8 MiB, but
    // one byte more prints as 8388609 bytes.
    const std::pair<std::uint64_t, const char*> exact[] = {
        {8u << 20, "8 MiB"}, {64u << 10, "64 KiB"}, {(8u << 20) + 1, "8388609 bytes"}, {1, "1 byte"}, {0, "0 bytes"}};
    for (const auto& [bytes, text] : exact) EXPECT_EQ(files::sizeText(bytes), text) << bytes;
    // The rough form rounds down, so one byte short of 384 MiB gives 383 MiB. Below 1 KiB it stays
    // in bytes.
    const std::pair<std::uint64_t, const char*> rough[] = {
        {(8u << 20) + 1, "8 MiB"}, {(384u << 20) - 1, "383 MiB"}, {1000, "1000 bytes"}, {64u << 10, "64 KiB"}};
    for (const auto& [bytes, text] : rough) EXPECT_EQ(files::roughSizeText(bytes), text) << bytes;
}
