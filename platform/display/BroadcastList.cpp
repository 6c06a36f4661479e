#include "platform/display/BroadcastList.h"

#include <algorithm>
#include <array>

#include "platform/display/Event.h"

namespace platform::broadcast_list {

namespace {

constexpr std::array<const char*, 3> kTypes{Event::ENTER_FRAME, Event::ACTIVATE, Event::DEACTIVATE};

// Never destroyed: display objects held by other statics (the game, a video player still
// playing) stop listening while the process's statics go, after a local static would be gone.
std::vector<DisplayObject*>* listFor(const std::string& type) {
    static auto* lists = new std::array<std::vector<DisplayObject*>, kTypes.size()>;
    for (size_t i = 0; i < kTypes.size(); ++i)
        if (type == kTypes[i]) return &(*lists)[i];
    return nullptr;
}

}  // namespace

bool isBroadcastType(const std::string& type) { return listFor(type) != nullptr; }

void add(const std::string& type, DisplayObject* object) {
    auto* list = listFor(type);
    if (list && std::find(list->begin(), list->end(), object) == list->end()) list->push_back(object);
}

void remove(const std::string& type, DisplayObject* object) {
    if (auto* list = listFor(type)) std::erase(*list, object);
}

void removeEverywhere(DisplayObject* object) {
    for (const char* type : kTypes) remove(type, object);
}

std::vector<DisplayObject*> snapshot(const std::string& type) {
    auto* list = listFor(type);
    return list ? *list : std::vector<DisplayObject*>{};
}

bool contains(const std::string& type, const DisplayObject* object) {
    auto* list = listFor(type);
    return list && std::find(list->begin(), list->end(), object) != list->end();
}

}  // namespace platform::broadcast_list
