#include "engine/tween/VarTween.h"

#include <cmath>
#include <stdexcept>

#include "engine/tween/TweenFields.h"

namespace vx {

using platform::Dynamic;

namespace {
std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }
}  // namespace

VarTween& VarTween::tween(const Dynamic& object, const Dynamic& values, double duration) {
    _object = object;
    _properties = values;
    this->duration = duration;
    _propertyInfos.clear();
    _startValuesRead = false;
    start();
    initializeVars();
    return *this;
}

void VarTween::initializeVars() {
    if (!isObjectValue(_properties))
        throw std::runtime_error("Unsupported properties container - use an object containing key/value pairs.");
    auto members = _properties.membersRef();
    if (!members) return;  // an instance, array or string lists no fields
    for (auto& [path, end] : members->entries()) {
        std::string part;
        auto ref = resolveFieldPath(_object, path, &part);
        if (!ref)
            throw std::runtime_error("The object does not have the property " + quoted(part) + " in " + quoted(path));
        _propertyInfos.push_back({ref->owner, ref->field, std::nan(""), end.isNumber() ? end.asFloat() : 0});
    }
}

void VarTween::setStartValues() {
    for (auto& info : _propertyInfos) {
        Dynamic value = readField(info.object, info.field);
        if (value.isNull()) throw std::runtime_error("The object does not have the property " + quoted(info.field));
        if (!value.isNumber()) throw std::runtime_error("The property " + quoted(info.field) + " is not numeric.");
        const double start = value.asFloat();
        info.startValue = start;
        info.range -= start;
        // Once the first field is read the start is not read again, even if a later field throws.
        _startValuesRead = true;
    }
}

void VarTween::update(double elapsed) {
    if (runDelay() > _secondsSinceStart) {
        VxTween::update(elapsed);
        return;
    }
    if (!_startValuesRead) setStartValues();
    auto keep = self();  // a callback may cancel and release this tween
    VxTween::update(elapsed);
    // A callback may have destroyed the tween, which empties the records.
    for (std::size_t i = 0; i < _propertyInfos.size(); ++i) {
        auto info = _propertyInfos[i];  // a setter may destroy the tween
        writeField(info.object, info.field, info.startValue + info.range * scale);
    }
}

bool VarTween::isTweenOf(const Dynamic& object, std::optional<std::string_view> field) const {
    for (auto& info : _propertyInfos)
        if (isSameTarget(info.object, object) && (!field || info.field == *field)) return true;
    return false;
}

void VarTween::destroy() {
    VxTween::destroy();
    _object = nullptr;
    _properties = nullptr;
    _propertyInfos.clear();
}

}  // namespace vx
