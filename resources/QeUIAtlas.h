#pragma once

#include "engine/runtime/Component.h"
#include "resources/IAtlas.h"

#include <memory>
#include <string>

// The atlas component of an atlas template (one template per QeE_ATLAS_TYPE, named after the
// member). Its "atlas" property either names an atlas, which is looked up in the widget kit's
// atlas registry whenever asked for (the assets' ".atlas" descriptions declare theirs there), or
// describes one in place, in the form of an atlas description with its "name":
//
//     { "type": "QeUIAtlas", "atlas": "LobbyUI" }
//     { "type": "QeUIAtlas", "atlas": { "name": "MiniMap", "texture": "MiniMap.png",
//                                       "sprites": [ { "name": "Pin", "rect": [0, 0, 16, 16] } ] } }
//
// Main thread only.
class QeUIAtlas : public engine::Component, public IAtlas
{
public:
    std::shared_ptr<const engine::ui::UIAtlas> Atlas() const override;
    // The name of the atlas held or named; empty when none is.
    const std::string& AtlasName() const { return _atlasName; }
    // Holds this atlas (null: none).
    void SetAtlas(std::shared_ptr<const engine::ui::UIAtlas> atlas);

    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<QeUIAtlas>(*this); }

private:
    std::string _atlasName;
    // The atlas described in place; null when the atlas is only named.
    std::shared_ptr<const engine::ui::UIAtlas> _described;
};
