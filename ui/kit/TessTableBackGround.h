#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <string>
#include <vector>

namespace engine::ui
{
class UISprite;
}

// A background sprite that grows with the content of a table: every frame its size becomes the
// summed widths and heights of the widgets under each target (each measured relative to its
// target) plus the margins, unless a fixed size is given; `minSizeY` keeps a least height.
// For the three sizes, 0 means unset. Main thread only.
class TessTableBackGround : public engine::Component
{
public:
    TessTableBackGround() = default;
    TessTableBackGround(const TessTableBackGround& other) = default;

    std::vector<engine::Ref<engine::SceneObject>> target;
    engine::Ref<engine::ui::UISprite> bgSprite;
    int marginX = 0;
    int marginY = 0;
    int minSizeY = 0;
    int fixedX = 0;
    int fixedY = 0;

    // Sizes the background now (what every frame does).
    void Refresh();

    // Reads "target" (layout paths of the measured objects), "bgSprite" (a layout path; default
    // the sprite on this object), "marginX", "marginY", "minSizeY", "fixedX", "fixedY".
    void ReadProperties(const engine::PropertyReader& read) override;
    void RemapReferences(const engine::CloneMap& map) override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<TessTableBackGround>(*this);
    }

protected:
    void Awake() override;
    void Update() override { Refresh(); }

private:
    std::vector<std::string> _targetPaths;
    std::string _spritePath;
};
