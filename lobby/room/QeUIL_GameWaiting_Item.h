#pragma once

#include "engine/runtime/Component.h"

#include <memory>

// One player card of the waiting room. This form holds only the owner flag that the room's owner
// check writes; who may kick is decided by the screen's owner state, not by this flag.
class QeUIL_GameWaiting_Item : public engine::Component
{
public:
    void SetOwner(bool isOwner) { _isOwner = isOwner; }
    [[nodiscard]] bool p_isOwner() const { return _isOwner; }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_GameWaiting_Item>(*this);
    }

private:
    bool _isOwner = false;
};
