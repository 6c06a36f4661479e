/*
 * Moves charts and audio in and out of the chart editor: a chosen file, the autosave slot, a named
 * JSON chart, and the song's two tracks. A save runs through a dialog held in _file, whose result
 * comes back later to a callback that ends in endSave. Loading a chart parses it first, then hands
 * it over in PlayState::SONG and switches to a new ChartingState. Names to be loaded go through
 * checkSongName, and failures reach the user through showStatus.
 */
#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/util/AsciiCase.h"
#include "platform/runtime/StringTrim.h"
#include "sourceQRV/chart/Song.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/data/SongName.h"
#include "sourceQRV/editor/ChartFileName.h"
#include "sourceQRV/editor/ChartingState.h"
#include "sourceQRV/play/LoadingState.h"
#include "sourceQRV/play/PlayState.h"

namespace game {

using vx::VxG;

std::string ChartingState::chartText() const { return Song::toJson(*_song); }

void ChartingState::saveLevel() {
    const std::string text = chartText();
    if (text.empty()) return;
    // A save still open is replaced: it goes on by itself, not waited for, and only its
    // failure is still shown.
    ChartSaveDialog::adopt(std::move(_file));
    _file = ChartSaveDialog::make();
    // A replaced dialog can outlive this state, so the callback holds it weakly and does nothing
    // once it is gone.
    std::weak_ptr<ChartingState> weak = std::static_pointer_cast<ChartingState>(shared_from_this());
    const std::string suggested = sanitiseChartFileName(vx::toLowerAscii(_song->song()) + ".json");
    // mine is compared with _file and not dereferenced: it tells whether the result belongs to the
    // current save or to one that a later saveLevel replaced.
    _file->save(platform::trim(text), suggested, [weak, mine = _file.get()](const ChartSaveResult& result) {
        auto self = weak.lock();
        if (!self) return;
        if (self->_file.get() != mine) {
            if (result.kind == ChartSaveResult::Kind::IoError) self->showSaveFailure(result);
            return;
        }
        switch (result.kind) {
            case ChartSaveResult::Kind::Complete:
                self->onSaveComplete(result);
                break;
            case ChartSaveResult::Kind::Cancel:
                self->onSaveCancel(result);
                break;
            case ChartSaveResult::Kind::IoError:
                self->onSaveError(result);
                break;
        }
    });
}

void ChartingState::onSaveComplete(const ChartSaveResult&) { endSave(); }

void ChartingState::onSaveCancel(const ChartSaveResult&) { endSave(); }

// The chart was not written: the one message of a save.
void ChartingState::onSaveError(const ChartSaveResult& result) {
    showSaveFailure(result);
    endSave();
}

void ChartingState::showSaveFailure(const ChartSaveResult& result) {
    showStatus("Save FAILED: " + result.file.string() + ": " + result.error);
}

void ChartingState::endSave() {
    // The handle is dropped on the next frame: this runs inside its own poll.
    std::shared_ptr<ChartSaveDialog> done = std::move(_file);
    if (done) pendingDrop_ = std::move(done);
}

// The chart goes in as JSON text, the form loadAutosave parses back. A failed flush is reported
// but does not stop editing.
void ChartingState::autosaveSong() {
    GameSave::set("autosave", chartText());
    if (!GameSave::flush()) showStatus("Autosave could not be written");
}

bool ChartingState::checkSongName(const std::string& name) {
    if (isSafeSongName(name)) return true;
    showStatus(refusedSongNameMessage(name));
    return false;
}

// The chart argument is built before this runs, so a ChartError thrown while parsing leaves
// PlayState::SONG and the running editor as they were.
void ChartingState::openEditorOn(std::shared_ptr<ChartSong> chart) {
    PlayState::SONG = std::move(chart);
    VxG::switchState(LoadingState::getNextState(std::make_shared<ChartingState>(), false));
}

void ChartingState::loadAutosave() {
    const platform::Dynamic text = GameSave::get("autosave");
    if (!text.isString() || text.str().empty()) {
        showStatus("No autosave to load");
        return;
    }
    try {
        openEditorOn(std::make_shared<ChartSong>(Song::parseJSONshit(text.str())));
    } catch (const ChartError& e) {
        showStatus(std::string("Could not load the autosave: ") + e.what());
    }
}

void ChartingState::loadJson(const std::string& song) {
    const std::string name = vx::toLowerAscii(song);
    if (!checkSongName(name)) return;
    try {
        openEditorOn(std::make_shared<ChartSong>(Song::loadFromJson(name, name)));
    } catch (const ChartError& e) {
        showStatus(std::string("Could not load the chart: ") + e.what());
    }
}

void ChartingState::loadSong(const std::string& daSong) {
    if (VxG::sound && VxG::sound->music) VxG::sound->music->stop();
    if (vocals) {
        // The old vocals leave the sound list before they are destroyed, so the list does not keep
        // a destroyed sound.
        VxG::sound->list->remove(vocals, true);
        vocals->destroy();
        vocals = nullptr;
    }
    const std::string name = vx::toLowerAscii(daSong);
    // A refused name plays nothing: both tracks stay silent.
    const bool usable = checkSongName(name);
    if (usable) VxG::sound->playMusic(Paths::inst(name), 0.6);
    // vocals is set even for a refused name, so later code finds a sound object, though an
    // unloaded one.
    vocals = std::make_shared<vx::VxSound>();
    if (usable) vocals->loadEmbedded(Paths::voices(name));
    VxG::sound->list->add(vocals);
    pauseTracks();
    std::weak_ptr<ChartingState> weak = std::static_pointer_cast<ChartingState>(shared_from_this());
    // The music belongs to VxG::sound and can outlast this editor, so its end callback holds the
    // state weakly. When the song ends, both tracks are paused and put back to 0 before
    // changeSection runs.
    if (VxG::sound->music)
        VxG::sound->music->onComplete = [weak] {
            auto self = weak.lock();
            if (!self) return;
            if (self->vocals) {
                self->vocals->pause();
                self->vocals->set_time(0);
            }
            VxG::sound->music->pause();
            VxG::sound->music->set_time(0);
            self->changeSection();
        };
}

}  // namespace game
