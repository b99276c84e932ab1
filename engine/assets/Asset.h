#pragma once

#include <string>

namespace engine
{

// Base of everything an asset store serves (text and bytes, textures, object templates, ...).
// Assets are shared and immutable once loaded; hold them by shared_ptr and test the kind with
// dynamic_cast (or dynamic_pointer_cast).
class Asset
{
public:
    explicit Asset(std::string name) : _name(std::move(name)) {}
    virtual ~Asset() = default;

    // The file name the asset was registered under, in its own case, with extension.
    const std::string& Name() const { return _name; }

private:
    std::string _name;
};

} // namespace engine
