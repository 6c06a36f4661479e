/*
 * Gives Lua scripts access by index to the notes of the song being played. registerNoteCallbacks
 * binds each script name to a small lambda; a call fetches the current group through
 * renderedNotes, and calls that name a note resolve it through noteAt, so a script holds plain
 * integers rather than note pointers. The setters mark a note as modifiedByLua before changing it.
 * A missing song, note or receptor is thrown as ScriptError.
 */
#include <cstdlib>

#include "sourceQRV/modchart/LuaBridge.h"
#include "sourceQRV/modchart/ModchartCallbacks.h"
#include "sourceQRV/play/PlayState.h"

namespace game {

using platform::Dynamic;

namespace {

// The returned shared pointer keeps the group alive for the caller after the locked screen is
// released here.
std::shared_ptr<vx::VxTypedGroup<Note>> renderedNotes() {
    auto screen = PlayState::instance.lock();
    if (!screen || !screen->notes) throw ScriptError("no song is playing");
    return screen->notes;
}

// The rendered note at `index`; throws naming the index when there is none.
Note::Ptr noteAt(int index, const char* refusal = "error! there is no rendered note at ID: ") {
    const auto notes = renderedNotes();
    const auto& members = *notes->members;
    // A slot inside the range can still be null, so both are tested. With 3 slots, -1 and 3 are
    // refused before any indexing; the sign test comes first because -1 cast to size_t would be a
    // huge index.
    if (index < 0 || index >= static_cast<int>(members.size()) || !members[static_cast<std::size_t>(index)])
        throw ScriptError(std::string(refusal) + std::to_string(index));
    return members[static_cast<std::size_t>(index)];
}

// getRenderedNoteX(index) and friends: one read of the note at the last argument.
void addRead(lua_State* L, const char* name, Dynamic (*read)(Note&)) {
    Lua_helper::add_callback(L, name, [read](const LuaArgs& a) -> Dynamic {
        // The pointer noteAt returns lives until the end of this expression, so the reference
        // handed to `read` stays valid while it runs.
        return read(*noteAt(ArgReader(a).integer(0)));
    });
}

// setRenderedNoteAlpha(value..., index): marks the note as placed by the script first.
void addWrite(lua_State* L, const char* name, std::size_t indexAt, void (*write)(Note&, const ArgReader&)) {
    Lua_helper::add_callback(L, name, [indexAt, write](const LuaArgs& a) -> Dynamic {
        const ArgReader args(a);
        // The index follows the values, so its position depends on the setter: 1 after a single
        // alpha, 2 after a width and height. Resolving it first means a bad index changes nothing.
        auto note = noteAt(args.integer(indexAt));
        note->modifiedByLua = true;
        write(*note, args);
        return {};
    });
}

double receptorX(Note& note) {
    const auto& group = note.mustPress ? PlayState::playerStrums : PlayState::strumLineNotes;
    // The sign of noteData is dropped, so -2 and 2 both mean lane 2, and the check below needs
    // only an upper bound.
    const int lane = std::abs(note.noteData);
    if (!group || lane >= static_cast<int>(group->members->size()) || !(*group->members)[lane])
        throw ScriptError("no receptor for lane " + std::to_string(lane));
    return (*group->members)[lane]->x;
}

// A note with no previous note counts as its own parent, so the parent reads then answer with the
// note's own values instead of failing.
Note& parentOf(Note& note) {
    auto parent = note.get_prevNote();
    return parent ? *parent : note;
}

}  // namespace

void registerNoteCallbacks(lua_State* L) {
    Lua_helper::add_callback(L, "getRenderedNotes", [](const LuaArgs&) -> Dynamic { return renderedNotes()->length; });
    Lua_helper::add_callback(L, "anyNotes",
                             [](const LuaArgs&) -> Dynamic { return !renderedNotes()->members->empty(); });
    addRead(L, "getRenderedNoteX", [](Note& n) { return Dynamic(n.x); });
    addRead(L, "getRenderedNoteY", [](Note& n) { return Dynamic(n.y); });
    addRead(L, "getRenderedNoteType", [](Note& n) { return Dynamic(n.noteData); });
    addRead(L, "isSustain", [](Note& n) { return Dynamic(n.isSustainNote); });
    addRead(L, "isParentSustain", [](Note& n) { return Dynamic(parentOf(n).isSustainNote); });
    addRead(L, "getRenderedNoteParentX", [](Note& n) { return Dynamic(parentOf(n).x); });
    addRead(L, "getRenderedNoteParentY", [](Note& n) { return Dynamic(parentOf(n).y); });
    // Returns mustPress, the flag receptorX uses to pick the player's receptors; it does not tell
    // whether the note was hit.
    addRead(L, "getRenderedNoteHit", [](Note& n) { return Dynamic(n.mustPress); });
    addRead(L, "getRenderedNoteCalcX", [](Note& n) { return Dynamic(receptorX(n)); });
    addRead(L, "getRenderedNoteStrumtime", [](Note& n) { return Dynamic(n.strumTime); });
    addRead(L, "getRenderedNoteScaleX", [](Note& n) { return Dynamic(n.scale->x()); });
    addRead(L, "getRenderedNoteWidth", [](Note& n) { return Dynamic(n.get_width()); });
    // Registered directly rather than through addWrite because it passes noteAt its own refusal
    // text. Arguments are x, y, index: (100, 50, 3) moves note 3 to x 100, y 50.
    Lua_helper::add_callback(L, "setRenderedNotePos", [](const LuaArgs& a) -> Dynamic {
        const ArgReader args(a);
        auto note = noteAt(args.integer(2), "error! you cannot set a rendered notes position when it doesnt exist! ID: ");
        note->modifiedByLua = true;
        note->set_x(args.number(0));
        note->set_y(args.number(1));
        return {};
    });
    addWrite(L, "setRenderedNoteAlpha", 1, [](Note& n, const ArgReader& a) { n.set_alpha(a.number(0)); });
    addWrite(L, "setRenderedNoteScale", 2,
             [](Note& n, const ArgReader& a) { n.setGraphicSize(a.integer(0), a.integer(1)); });
    addWrite(L, "setRenderedNoteAngle", 1, [](Note& n, const ArgReader& a) { n.set_angle(a.number(0)); });
}

}  // namespace game
