#pragma once

#include <memory>

namespace engine::ui
{
class UIAtlas;
}

// What the resource manager keeps of a UI atlas template: the component of the template's copy
// that is the widget kit's atlas (QeUIAtlas). The manager only finds, keeps and hands it out;
// screens give its atlas to their sprites.
class IAtlas
{
public:
    virtual ~IAtlas() = default;

    // The atlas the sprites draw from; null when the component holds none.
    virtual std::shared_ptr<const engine::ui::UIAtlas> Atlas() const = 0;
};
