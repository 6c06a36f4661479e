#pragma once
#include <string>
#include <vector>

namespace platform {

class DisplayObject;

// Display objects listening to the broadcast events (enterFrame, activate, deactivate),
// per type in the order they started listening.
namespace broadcast_list {

bool isBroadcastType(const std::string& type);
void add(const std::string& type, DisplayObject* object);
void remove(const std::string& type, DisplayObject* object);
void removeEverywhere(DisplayObject* object);
std::vector<DisplayObject*> snapshot(const std::string& type);
bool contains(const std::string& type, const DisplayObject* object);

}  // namespace broadcast_list
}  // namespace platform
