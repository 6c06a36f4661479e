// The songs of every week: three charts each, with the instrumental and vocals they are played to.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Json.h"
#include "tools/assetgen/Generators.h"
#include "tools/assetgen/audio/OggWriter.h"
#include "tools/assetgen/audio/ParallelJobs.h"
#include "tools/assetgen/audio/SongAudio.h"
#include "tools/assetgen/audio/SongScore.h"
#include "tools/assetgen/common/Pack.h"

namespace assetgen {

namespace {

// The lowest setting of the encoder's range, which keeps these full-length tracks small; the menu
// music uses 0.0.
constexpr float kSongQuality = -0.1f;

// Changes only ASCII letters and ignores the locale, so folder names come out the same on every
// machine. Spaces and hyphens stay.
std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

struct SongFiles {
    std::vector<std::string> charts;  // easy, normal, hard
    std::vector<std::uint8_t> inst;
    std::vector<std::uint8_t> voices;
};

// One score feeds the charts and both tracks, so the notes shown match the notes sung. It never
// touches the pack, which lets it run on worker threads.
SongFiles makeSong(const SongInfo& info) {
    const SongScore score = composeSong(info);
    SongFiles files;
    for (int difficulty = 0; difficulty < 3; ++difficulty)
        files.charts.push_back(platform::writeJson(makeChart(score, difficulty)));
    files.inst = encodeOgg(renderInstrumental(score), 1, synth::kRate, kSongQuality);
    files.voices = encodeOgg(renderVoices(score), 1, synth::kRate, kSongQuality);
    return files;
}

}  // namespace

void generateSongs(Pack& pack) {
    const auto& catalog = songCatalog();
    // If a job throws, runJobs passes the exception on before the loop below starts, so no song is
    // added to the pack.
    const auto made =
        runJobs<SongFiles>(catalog.size(), [&](std::size_t i) { return makeSong(catalog[i]); });
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        const SongInfo& info = catalog[i];
        // A song with two folders, such as Philly, gets six chart files but a single pair of audio
        // files.
        for (const auto& folder : info.folders)
            for (int difficulty = 0; difficulty < 3; ++difficulty)
                pack.text("assets/data/" + folder + "/" + folder + difficultySuffix(difficulty) + ".json",
                          made[i].charts[difficulty]);
        const std::string audio = "assets/songs/" + lower(info.song) + "/";
        pack.bytes(audio + "Inst.ogg", made[i].inst);
        pack.bytes(audio + "Voices.ogg", made[i].voices);
    }
}

}  // namespace assetgen
