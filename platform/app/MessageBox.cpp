/*
 * Sends titled messages to one process-wide, replaceable sink. showAlert and showFatalError both
 * go through messageSink(), which starts out as a system sink on stderr. That sink writes its text
 * line first and then, when a display is named and no quit is pending, blocks in an SDL box.
 */
#include "platform/app/MessageBox.h"

#include <SDL.h>

#include <cstdlib>
#include <iostream>

#include "platform/app/QuitSignal.h"
#include "platform/app/SdlWindow.h"

namespace platform {

namespace {
std::shared_ptr<MessageSink>& current() {
    // Built on the first call, so a message sent during another file's static initialisation
    // already finds a sink.
    static std::shared_ptr<MessageSink> sink = std::make_shared<SystemMessageSink>(std::cerr);
    return sink;
}

void writeLine(std::ostream& out, const std::string& title, const std::string& text) {
    out << title << ": " << text << std::endl;
}
}  // namespace

bool displayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && !showsWindows(driver)) return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable set to an empty text counts as unset.
    return (x11 && *x11) || (wayland && *wayland);
}

SystemMessageSink::SystemMessageSink(std::ostream& fallback) : fallback_(fallback) {}

void SystemMessageSink::show(const std::string& title, const std::string& text) {
    writeLine(fallback_, title, text);
    if (!displayAvailable() || quitRequested()) return;
    // The box runs in a process of its own (SDL's, or the one it starts) that a quit ends.
    const QuitEndsChildren closedOnQuit;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

void StreamMessageSink::show(const std::string& title, const std::string& text) { writeLine(out_, title, text); }

// The reference lasts only while the sink is held: setMessageSink() drops the holder's share of
// the old one.
MessageSink& messageSink() { return *current(); }

void setMessageSink(std::shared_ptr<MessageSink> sink) {
    current() = sink ? std::move(sink) : std::make_shared<SystemMessageSink>(std::cerr);
}

void showFatalError(const std::string& text) { messageSink().show(kFatalTitle, text); }

void showAlert(const std::string& title, const std::string& text) { messageSink().show(title, text); }

}  // namespace platform
