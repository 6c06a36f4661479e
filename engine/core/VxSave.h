#pragma once
#include <string>

namespace vx {

// Engine save store (placeholder: binding only; the save store fills it in).
class VxSave {
public:
    virtual ~VxSave() = default;
    virtual bool bind(const std::string& name, const std::string& path = "") {
        this->name = name;
        this->path = path;
        return true;
    }
    std::string name;
    std::string path;
};

}  // namespace vx
