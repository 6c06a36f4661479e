/*
 * Runs chart saves from the editor through to the file on disk. A test scripts the dialog's answer
 * or leaves the name to the song, starts a save, then runs frames until editor->_file is null,
 * because results are taken in at a frame. Only after that wait are the status text and the folder
 * contents checked. Scripted answers must be set before the save starts.
 */
#include <unistd.h>

#include <chrono>

#include "engine/ui/buttons/VxButton.h"
#include "engine/ui/widgets/VxUIInputText.h"
#include "platform/files/Files.h"
#include "platform/runtime/Json.h"
#include "sourceQRV/editor/ChartFileName.h"
#include "tests/game_editor/EditorFixture.h"

namespace game::test {
namespace {

namespace files = platform::files;

// A slash, backslash, colon or NUL becomes "_", and so does a dot that another dot follows: "..."
// gives "__.", so no ".." survives. An empty name or a single dot falls back to chart.json.
TEST(ChartFileNameTest, NamesNeverLeaveTheirFolder) {
    // The NUL case passes its length, 9, because a plain literal would end at the NUL.
    const std::pair<std::string, std::string> cases[] = {
        {"zudur.json", "zudur.json"},
        {"../evil.json", "_._evil.json"},
        {"a/b\\c:d.json", "a_b_c_d.json"},
        {std::string("nul\0.json", 9), "nul_.json"},
        {"...", "__."},
        {"", "chart.json"},
        {".", "chart.json"},
    };
    for (const auto& [given, expected] : cases) {
        EXPECT_EQ(sanitiseChartFileName(given), expected) << given;
        EXPECT_EQ(sanitiseChartFileName(given).find(".."), std::string::npos);
    }
}

class EditorSaveTest : public EditorTest {
protected:
    // Opens the Song tab, then clicks the first button labelled Save. FAIL marks the test failed
    // but leaves only this helper, so the caller goes on.
    void save() {
        clickWidget(*editor->UI_box->getTab("Song"));
        for (const auto& member : *editor->UI_box->getTabGroup("Song")->group->members)
            if (auto b = std::dynamic_pointer_cast<vx::VxButton>(member); b && b->get_text() == "Save")
                return clickWidget(*b);
        FAIL() << "no Save button";
    }
    // Frames until the save reports (at most about 30 seconds of real time: the save's thread
    // may wait long for a processor on a busy machine).
    bool waitForResult() {
        for (int i = 0; i < 3000; ++i) {
            // A null _file means the result has been taken in. The frame after each sleep is what
            // lets it arrive; sleeping alone is not enough.
            if (!editor->_file) return true;
            usleep(10000);
            frame();
        }
        return false;
    }
    fs::path folder() const { return scratch.root / "charts-out"; }
};

TEST_F(EditorSaveTest, SavedChartIsCompactJsonThatLoadsBackIntoTheSameRecords) {
    open(packChart("tutorial"));
    // Row 5 at this chart's 150 ms a step gives the note at 750 ms on lane 6 checked at the end.
    clickWorld(cellX(6), cellY(5));
    files::makeFolders(folder());
    ChartSaveDialog::setScriptedAnswer((folder() / "tut.json").string());
    const std::string status = editor->statusTxt->text;
    save();
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(editor->statusTxt->text, status) << "a save shows nothing";
    const auto text = files::readText(folder() / "tut.json");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->rfind("{\"song\":{\"song\":\"Tutorial\",", 0), 0u);
    EXPECT_EQ(text->find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(text->find(": "), std::string::npos);
    EXPECT_EQ(text->find(", "), std::string::npos);

    const ChartSong back = Song::parseJSONshit(*text);
    // A loaded chart has validScore set, so the expected record gets it too, on a deep copy that
    // leaves the editor's chart as it is.
    platform::Dynamic expected = editor->_song->record.deepCopy();
    expected.set("validScore", true);
    EXPECT_EQ(platform::writeJson(back.record), platform::writeJson(expected))
        << "notes, sections, tempos and song fields";
    EXPECT_EQ(rows(back.section(0).sectionNotes()).back(), (NoteRow{750, 6, 0}));
}

TEST_F(EditorSaveTest, CancelledSaveWritesNothingAndASecondSaveReplacesTheFirst) {
    open();
    const std::string status = editor->statusTxt->text;
    ChartSaveDialog::setScriptedAnswer("cancel");
    editor->saveLevel();
    const auto first = editor->_file;
    // Results arrive at a frame: the first save is still open here.
    editor->saveLevel();
    EXPECT_NE(editor->_file, first);
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(editor->statusTxt->text, status) << "a cancelled save shows nothing";
    EXPECT_FALSE(files::exists(ChartSaveDialog::chartsFolder() / "test.json"));
    // _file no longer holds the replaced save, so waitForResult cannot tell when it ends. The
    // orphan count is polled instead, for about 30 seconds at most.
    for (int i = 0; i < 3000 && ChartSaveDialog::pruneOrphans() > 0; ++i) usleep(10000);
    EXPECT_EQ(ChartSaveDialog::pruneOrphans(), 0u) << "the replaced save ended by itself";
}

TEST_F(EditorSaveTest, FailedSaveKeepsTheOldFileAndShowsTheFailure) {
    open();
    files::makeFolders(folder());
    const fs::path old = folder() / "old.json";
    ASSERT_TRUE(files::writeText(old, "OLD CHART"));
    // A file cannot hold a folder: the write fails before anything is replaced.
    ChartSaveDialog::setScriptedAnswer((old / "new.json").string());
    save();
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(editor->statusTxt->text.rfind("Save FAILED: ", 0), 0u) << editor->statusTxt->text;
    EXPECT_TRUE(traced(editor->statusTxt->text));
    EXPECT_EQ(files::readText(old), std::optional<std::string>("OLD CHART"));
    EXPECT_EQ(files::list(folder()).size(), 1u) << "no temporary file left";
}

TEST_F(EditorSaveTest, TemporariesOfKilledSavesGoWhenTheFolderIsNextWritten) {
    open();
    // The cut-off JSON stands for a write killed half way. An old file is dated one hour back,
    // because a fresh temporary may still be in use and is kept.
    const auto place = [](const fs::path& file, bool old) {
        ASSERT_TRUE(files::makeFolders(file.parent_path()));
        ASSERT_TRUE(files::writeText(file, "{\"song\":"));
        if (old) fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
    };
    const fs::path charts = ChartSaveDialog::chartsFolder();
    struct Case {
        fs::path file;
        bool old, stays;
    };
    // The ending must be .tmp and six characters: tmpAb12Cd goes, while tmpLonger1 with seven
    // stays, however old it is.
    const Case cases[] = {
        {charts / "bopeebo.json.tmpAb12Cd", true, false},
        {charts / "test.json.tmpzzzzzz", true, false},
        {charts / "fresh.json.tmpAb12Cd", false, true},  // a save may still be writing it
        {charts / "notes.txt.tmpAb12Cd", true, true},    // not a chart's
        {charts / "bopeebo.json.tmpLonger1", true, true},
        {charts / "bopeebo.json", true, true},
        // Elsewhere only the temporaries of the file saved go.
        {folder() / "tut.json.tmpAb12Cd", true, false},
        {folder() / "other.json.tmpAb12Cd", true, true},
    };
    for (const Case& c : cases) place(c.file, c.old);
    // The bare name lands in the charts folder and the full path in its own folder, so each save
    // cleans a different one. The table is checked only after both.
    for (const std::string& answer : {std::string("test.json"), (folder() / "tut.json").string()}) {
        ChartSaveDialog::setScriptedAnswer(answer);
        save();
        ASSERT_TRUE(waitForResult());
        EXPECT_EQ(editor->statusTxt->text.find("FAILED"), std::string::npos) << editor->statusTxt->text;
    }
    for (const Case& c : cases) EXPECT_EQ(files::exists(c.file), c.stays) << c.file;
    EXPECT_TRUE(files::isFile(charts / "test.json"));
}

TEST_F(EditorSaveTest, DirectWritesUseASanitisedNameInTheChartsFolder) {
    open();
    editor->typingShit->set_text("../../Evil");
    frame();
    save();
    ASSERT_TRUE(waitForResult());
    // The file is named after the song in lower case: ../../evil.json becomes _.__._evil.json, a
    // single name without separators.
    const fs::path written = ChartSaveDialog::chartsFolder() / sanitiseChartFileName("../../evil.json");
    EXPECT_EQ(written.parent_path(), ChartSaveDialog::chartsFolder());
    EXPECT_TRUE(files::isFile(written)) << editor->statusTxt->text;
    EXPECT_FALSE(files::exists(scratch.root / "evil.json"));

    // A typed name of the scripted dialog is made safe too.
    ChartSaveDialog::setScriptedAnswer("..\\up:x.json");
    save();
    ASSERT_TRUE(waitForResult());
    EXPECT_TRUE(files::isFile(ChartSaveDialog::chartsFolder() / "_._up_x.json"));
}

}  // namespace
}  // namespace game::test
