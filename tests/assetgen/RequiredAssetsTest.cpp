// Walks the required-asset list against the tree the generator wrote.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/assets/AssetId.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/bitmap/Png.h"
#include "platform/files/Files.h"
#include "platform/sound/OggDecoder.h"
#include "platform/text/FontFace.h"
#include "tests/assetgen/AtlasFrames.h"
#include "tests/assetgen/RequiredList.h"

namespace fs = std::filesystem;
using assetcheck::Requirement;

namespace {

// Root for the paths of the list and for the files the tests name themselves.
const fs::path kTree = VEXO_ASSET_TREE;

// The list is read once, on the first call, and shared by the tests. An unreadable file gives an
// empty list, over which the loops below would pass without checking anything;
// ListParsesAndNamesKnownKinds is the test that fails then.
const std::vector<Requirement>& required() {
    static const std::vector<Requirement> list = [] {
        auto text = platform::files::readText(VEXO_REQUIRED_LIST);
        if (!text) return std::vector<Requirement>{};
        return assetcheck::parseRequiredList(*text, nullptr);
    }();
    return list;
}

// The pointers lead into the static list of required(), which is not changed after it is built, so
// they stay valid. List order is kept.
std::vector<const Requirement*> ofKind(std::initializer_list<std::string_view> kinds) {
    std::vector<const Requirement*> out;
    for (const auto& r : required())
        if (std::find(kinds.begin(), kinds.end(), r.kind) != kinds.end()) out.push_back(&r);
    return out;
}

// Starts the failure messages with the place in the list, so a failure leads straight to its
// requirement.
std::string where(const Requirement& r) {
    return "line " + std::to_string(r.line) + " (" + r.path + ")";
}

// The file a requirement names, or a failure.
std::optional<fs::path> locate(const Requirement& r, const std::string& extension = "") {
    // The extension is joined to the whole path because an atlas is listed without one: a single
    // entry leads to both its picture and its description.
    auto path = assetcheck::resolveListedPath(kTree, r.path);
    if (!path || !platform::files::isFile(path->string() + extension)) {
        // The failure is recorded without ending the test, so callers skip this entry and one run
        // reports all missing files.
        ADD_FAILURE() << where(r) << ": missing " << r.path << extension;
        return std::nullopt;
    }
    return fs::path(path->string() + extension);
}

// Turns a decoding exception into a recorded failure and a null image; otherwise the first bad
// picture would end the whole test.
std::shared_ptr<platform::BitmapData> decodeImage(const Requirement& r, const fs::path& file) {
    try {
        return platform::loadPng(file.string());
    } catch (const std::exception& e) {
        ADD_FAILURE() << where(r) << ": " << e.what();
        return nullptr;
    }
}

// Unlike decodeImage this records no failure itself. It puts the reason in `error`, which must not
// be null, and leaves the report to the caller, who knows the requirement.
std::optional<platform::PcmData> decodeSound(const fs::path& file, std::string* error) {
    auto bytes = platform::files::readBytes(file, error);
    if (!bytes) return std::nullopt;
    try {
        return platform::decodeOgg(bytes->data(), bytes->size(), file.string());
    } catch (const std::exception& e) {
        *error = e.what();
        return std::nullopt;
    }
}

std::string lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can have.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

}  // namespace

TEST(RequiredAssets, ListParsesAndNamesKnownKinds) {
    auto text = platform::files::readText(VEXO_REQUIRED_LIST);
    ASSERT_TRUE(text) << VEXO_REQUIRED_LIST;
    std::vector<std::string> problems;
    // Parses the text again instead of using required(), which throws the problems away.
    auto list = assetcheck::parseRequiredList(*text, &problems);
    // The message is only built when the check fails, and then there is a first problem to show.
    EXPECT_TRUE(problems.empty()) << problems.front();
    const std::set<std::string> kinds{"file",   "text",  "image", "imagemin", "grid",  "sparrow",  "packer",
                                      "tpjson", "sound", "font",  "chart",    "video", "manifest", "resource"};
    // A misspelt kind would be picked by none of the ofKind calls, and its requirement would
    // silently go unchecked.
    for (const auto& r : list) EXPECT_TRUE(kinds.count(r.kind)) << where(r) << ": unknown kind " << r.kind;
    // A floor, not an exact count: the list may grow, but one cut short is noticed.
    EXPECT_GT(list.size(), 300u);
}

TEST(RequiredAssets, FilesAndTextsExist) {
    for (const auto* r : ofKind({"file", "text"})) {
        auto file = locate(*r);
        // For "file" being there is enough; "text" must also hold something.
        if (!file || r->kind != "text") continue;
        auto text = platform::files::readText(*file);
        EXPECT_TRUE(text && !text->empty()) << where(*r) << ": empty";
    }
}

TEST(RequiredAssets, ImagesDecodeAtTheirSizes) {
    for (const auto* r : ofKind({"image", "imagemin", "grid"})) {
        auto file = locate(*r);
        if (!file) continue;
        auto image = decodeImage(*r, *file);
        if (!image) continue;
        std::optional<std::pair<int, int>> size;
        // An "image" entry may leave its size out, and then decoding is the whole check.
        if (!r->details.empty()) {
            size = assetcheck::parseSize(r->details[0]);
            // This ends the whole test, not just this entry, as a bad size is a mistake in the
            // list and not in a picture.
            ASSERT_TRUE(size) << where(*r) << ": bad size " << r->details[0];
        }
        if (r->kind == "image" && size) {
            EXPECT_EQ(image->width(), size->first) << where(*r);
            EXPECT_EQ(image->height(), size->second) << where(*r);
        } else if (r->kind == "imagemin") {
            EXPECT_GE(image->width(), size->first) << where(*r);
            EXPECT_GE(image->height(), size->second) << where(*r);
        } else if (r->kind == "grid") {
            ASSERT_EQ(r->details.size(), 2u) << where(*r);
            // Only whole cells count, as both divisions round down: a 100 x 40 picture with 32 x
            // 32 cells has 3 * 1 = 3.
            const int cells = (image->width() / size->first) * (image->height() / size->second);
            EXPECT_GE(cells, std::stoi(r->details[1])) << where(*r) << ": " << image->width() << "x" << image->height();
        }
    }
}

TEST(RequiredAssets, AtlasesParseWithEveryPrefix) {
    for (const auto* r : ofKind({"sparrow", "packer", "tpjson"})) {
        const std::string ext = r->kind == "sparrow" ? ".xml" : r->kind == "packer" ? ".txt" : ".json";
        // Both files are looked up before either result is tested, so an atlas lacking both is
        // reported for both.
        auto png = locate(*r, ".png");
        auto desc = locate(*r, ext);
        if (!png || !desc) continue;
        // The image itself is not needed: decodeImage records a failure when it cannot be read,
        // and the description is checked either way.
        decodeImage(*r, *png);
        auto text = platform::files::readText(*desc);
        ASSERT_TRUE(text) << where(*r);
        std::string error;
        auto names = r->kind == "sparrow"  ? assetcheck::sparrowFrameNames(*text, &error)
                     : r->kind == "packer" ? assetcheck::packerFrameNames(*text, &error)
                                           : assetcheck::texturePackerFrameNames(*text, &error);
        if (!names) {
            ADD_FAILURE() << where(*r) << ": " << error;
            continue;
        }
        // Goes through all items even after one fails, so one run names everything the atlas
        // lacks.
        for (const auto& item : r->details)
            if (auto missing = assetcheck::checkAtlasItem(*names, item); !missing.empty())
                ADD_FAILURE() << where(*r) << ": " << missing;
    }
}

TEST(RequiredAssets, SoundsDecode) {
    for (const auto* r : ofKind({"sound"})) {
        auto file = locate(*r);
        if (!file) continue;
        std::string error;
        auto pcm = decodeSound(*file, &error);
        // A sound that decodes to no frames fails too, with an empty error text.
        EXPECT_TRUE(pcm && pcm->frames() > 0) << where(*r) << ": " << error;
    }
}

TEST(RequiredAssets, FontsOpen) {
    for (const auto* r : ofKind({"font"})) {
        auto file = locate(*r);
        if (!file) continue;
        std::string error;
        EXPECT_TRUE(platform::FontFace::open(file->string(), error)) << where(*r) << ": " << error;
    }
}

// The trimmed lines of a text list of the tree.
std::set<std::string> listLines(const std::string& rel) {
    // A set serves the lookups by name and folds repeated lines. When the file cannot be read it
    // stays empty, and each chart field checked against it then fails.
    std::set<std::string> out;
    auto text = platform::files::readText(kTree / rel);
    if (!text) return out;
    size_t pos = 0;
    while (pos < text->size()) {
        size_t end = text->find('\n', pos);
        // A last line without a newline still counts; pos then moves past the end and stops the
        // loop.
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(pos, end - pos);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
        if (!line.empty()) out.insert(line);
        pos = end + 1;
    }
    return out;
}

TEST(RequiredAssets, ChartsParseAndTheirAudioCoversTheLastNote) {
    // Singers, stage and note style must be ones the pack draws.
    const std::pair<const char*, std::set<std::string>> named[] = {
        {"player1", listLines("assets/data/characterList.txt")},
        {"player2", listLines("assets/data/characterList.txt")},
        {"gfVersion", listLines("assets/data/gfVersionList.txt")},
        {"stage", listLines("assets/data/stageList.txt")},
        {"noteStyle", listLines("assets/data/noteStyleList.txt")},
    };
    for (const auto* r : ofKind({"chart"})) {
        auto file = locate(*r);
        if (!file) continue;
        auto text = platform::files::readText(*file);
        rapidjson::Document doc;
        doc.Parse(text->c_str());
        if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("song") || !doc["song"].IsObject()) {
            ADD_FAILURE() << where(*r) << ": not a chart";
            continue;
        }
        const auto& song = doc["song"];
        // Each type is tested before its value is read, as the JSON getters require. The code
        // below relies on this: "song" names the sound folder and "notes" is walked as an array.
        const bool shaped = song.HasMember("song") && song["song"].IsString() && song.HasMember("notes") &&
                            song["notes"].IsArray() && song.HasMember("bpm") && song["bpm"].IsNumber() &&
                            song["bpm"].GetDouble() > 0;
        if (!shaped) {
            ADD_FAILURE() << where(*r) << ": chart lacks song, notes or a positive bpm";
            continue;
        }
        for (const auto& [field, known] : named) {
            // These fields are optional: one that is absent or not a string is passed over, and
            // only a given name must be known.
            if (!song.HasMember(field) || !song[field].IsString()) continue;
            EXPECT_TRUE(known.count(song[field].GetString()))
                << where(*r) << ": " << field << " \"" << song[field].GetString() << "\" is not in the pack";
        }
        double lastNoteMs = 0;
        size_t noteCount = 0;
        for (const auto& section : song["notes"].GetArray()) {
            if (!section.IsObject() || !section.HasMember("sectionNotes") || !section["sectionNotes"].IsArray()) {
                ADD_FAILURE() << where(*r) << ": section without sectionNotes";
                continue;
            }
            for (const auto& note : section["sectionNotes"].GetArray()) {
                // A note needs at least three numbers, the second from 0 up to but not including
                // 8; further elements are ignored.
                const bool ok = note.IsArray() && note.Size() >= 3 && note[0].IsNumber() && note[1].IsNumber() &&
                                note[2].IsNumber() && note[1].GetDouble() >= 0 && note[1].GetDouble() < 8;
                if (!ok) {
                    ADD_FAILURE() << where(*r) << ": malformed note";
                    continue;
                }
                ++noteCount;
                // A note ends at its first number plus its third. The maximum is needed because a
                // long early note can end last: 1000 + 3000 is later than 2000 + 0.
                lastNoteMs = std::max(lastNoteMs, note[0].GetDouble() + note[2].GetDouble());
            }
        }
        // Without notes lastNoteMs would stay 0 and nearly any track would pass the length check
        // below.
        EXPECT_GT(noteCount, 0u) << where(*r);
        // A chart without this field, or with one that is not a boolean, is only asked for its
        // Inst track.
        const bool voices =
            song.HasMember("needsVoices") && song["needsVoices"].IsBool() && song["needsVoices"].GetBool();
        // The folder comes from the name inside the chart, not from the chart's own path. Only the
        // case changes; spaces and signs stay.
        const fs::path folder = kTree / "assets/songs" / lower(song["song"].GetString());
        std::vector<std::string> tracks{"Inst.ogg"};
        if (voices) tracks.push_back("Voices.ogg");
        for (const auto& track : tracks) {
            std::string error;
            auto pcm = decodeSound(folder / track, &error);
            if (!pcm) {
                ADD_FAILURE() << where(*r) << ": " << (folder / track).string() << ": " << error;
                continue;
            }
            // Strictly longer: a track that ends at the same moment as the last note fails.
            EXPECT_GT(pcm->durationMs(), lastNoteMs) << where(*r) << ": " << track << " ends before the last note";
        }
    }
}

TEST(RequiredAssets, VideosAreWebmWithVp8) {
    for (const auto* r : ofKind({"video"})) {
        auto file = locate(*r);
        if (!file) continue;
        auto bytes = platform::files::readBytes(*file);
        ASSERT_TRUE(bytes);
        // Only the first 8192 bytes are searched, or the whole file when it is shorter, so both
        // names looked for below must stand near the start.
        const std::string head(bytes->begin(), bytes->begin() + std::min<size_t>(bytes->size(), 8192));
        EXPECT_TRUE(head.size() > 4 && head.compare(0, 4, "\x1a\x45\xdf\xa3") == 0) << where(*r) << ": no EBML header";
        EXPECT_NE(head.find("webm"), std::string::npos) << where(*r) << ": doc type is not webm";
        EXPECT_NE(head.find("V_VP8"), std::string::npos) << where(*r) << ": no VP8 track";
    }
}

TEST(RequiredAssets, ManifestsListExistingFilesAndEveryRequiredAsset) {
    // Keyed by the name given in the list. The first loop must fill it completely before the
    // second one looks up the required files.
    std::map<std::string, std::shared_ptr<platform::AssetLibrary>> libraries;
    for (const auto* r : ofKind({"manifest"})) {
        auto file = locate(*r);
        if (!file) continue;
        ASSERT_EQ(r->details.size(), 1u) << where(*r);
        std::string error;
        auto lib = platform::AssetLibrary::fromManifestFile(r->details[0], *file, &error);
        if (!lib) {
            ADD_FAILURE() << where(*r) << ": " << error;
            continue;
        }
        // This is one direction, from manifest to disk; the second loop goes from the required
        // list to the manifest.
        for (const auto& e : lib->entries())
            EXPECT_TRUE(platform::files::isFile(kTree / e.file)) << where(*r) << ": lists missing " << e.file;
        libraries[r->details[0]] = lib;
    }
    // A required file under assets/ that its library's manifest leaves out cannot be loaded.
    for (const auto& r : required()) {
        // Resources live in the embedded table and have no path of their own, and a manifest is
        // not looked up in itself.
        if (r.kind == "resource" || r.kind == "manifest") continue;
        auto path = assetcheck::resolveListedPath(kTree, r.path);
        if (!path) continue;
        // The generic form has forward slashes on each platform, which the "assets/" test and the
        // cutting below depend on.
        std::string rel = path->lexically_relative(kTree).generic_string();
        if (rel.rfind("assets/", 0) != 0) continue;
        // An atlas is listed without extension, so its picture stands for it here; its description
        // file is not looked up.
        if (r.kind == "sparrow" || r.kind == "packer" || r.kind == "tpjson") rel += ".png";
        if (!platform::files::isFile(kTree / rel)) continue;  // reported as missing above
        // The 7 skips "assets/", so "assets/songs/x/Inst.ogg" gives "songs". A file directly under
        // assets/ gives its own name, which normally matches no library and so leads to "default".
        const std::string top = rel.substr(7, rel.find('/', 7) - 7);
        auto it = libraries.count(top) ? libraries.find(top) : libraries.find("default");
        if (it == libraries.end()) continue;
        EXPECT_TRUE(it->second->findByFile(rel)) << where(r) << ": not in the manifest " << it->first;
    }
}

TEST(RequiredAssets, EmbeddedTableHoldsEveryResource) {
    auto table = platform::files::readBytes(kTree / "embedded.bin");
    ASSERT_TRUE(table) << "no embedded.bin";
    // Entries left from another test would spoil the size check at the end, so the table must
    // start empty.
    platform::EmbeddedResources::clear();
    platform::EmbeddedResources::addTable(*table);
    // For a "resource" the list's path column holds one of these kinds rather than a file; the
    // name follows as the first detail.
    const std::map<std::string, std::string_view> prefixes{{"image", platform::EmbeddedResources::kImagePrefix},
                                                           {"bitmap", platform::EmbeddedResources::kBitmapPrefix},
                                                           {"fileasset", platform::EmbeddedResources::kFileAssetPrefix},
                                                           {"file", platform::EmbeddedResources::kFilePrefix},
                                                           {"sound", platform::EmbeddedResources::kSoundPrefix},
                                                           {"font", platform::EmbeddedResources::kFontPrefix}};
    size_t listed = 0;
    for (const auto* r : ofKind({"resource"})) {
        ASSERT_FALSE(r->details.empty()) << where(*r);
        auto prefix = prefixes.find(r->path);
        ASSERT_NE(prefix, prefixes.end()) << where(*r) << ": unknown resource kind";
        const std::string name = platform::embeddedResourceName(prefix->second, r->details[0]);
        auto bytes = platform::EmbeddedResources::find(name);
        // Counted before the test for null, so a missing resource is reported by name and does not
        // also upset the count of listed ones.
        ++listed;
        if (!bytes) {
            ADD_FAILURE() << where(*r) << ": no resource " << name;
            continue;
        }
        if (r->path == "image" || r->path == "bitmap") {
            try {
                auto image = platform::decodePng(bytes->data(), bytes->size());
                // The size is an optional second detail; without it the image only has to decode.
                if (r->details.size() > 1) {
                    auto size = assetcheck::parseSize(r->details[1]);
                    ASSERT_TRUE(size) << where(*r);
                    EXPECT_EQ(image->width(), size->first) << where(*r);
                    EXPECT_EQ(image->height(), size->second) << where(*r);
                }
            } catch (const std::exception& e) {
                ADD_FAILURE() << where(*r) << ": " << e.what();
            }
        } else if (r->path == "sound") {
            // Only decoding is tested; length and channels do not matter here.
            EXPECT_NO_THROW(platform::decodeOgg(bytes->data(), bytes->size(), name)) << where(*r);
        }
    }
    EXPECT_EQ(listed, 73u);
    // Together with the count above this also catches the reverse case: a table entry that the
    // list does not name makes the two numbers differ.
    EXPECT_EQ(platform::EmbeddedResources::size(), 73u);
    platform::EmbeddedResources::clear();
}
