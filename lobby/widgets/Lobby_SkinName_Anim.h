#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <memory>
#include <string>

namespace engine::ui
{
class UILabel;
}

// Sets up the back-and-forth slide of a skin name wider than its place: the two end points move
// to plus and minus the overhang and the position tween on this object takes 0.1 s per unit of it
// (20 units a second over the whole way). An overhang under MIN_GAP_SIZE gives no motion. The
// layout names the label and the two end points by child path ("skinName_Label", "from", "to").
// Main thread only.
class Lobby_SkinName_Anim : public engine::Component
{
public:
    static constexpr float skinName_width_half = 78.0f;
    static constexpr float place_width_half = 48.0f;
    static constexpr float MIN_GAP_SIZE = 3.0f;

    Lobby_SkinName_Anim() = default;
    Lobby_SkinName_Anim(const Lobby_SkinName_Anim& other);

    void Init();
    // The observer screens' narrower place.
    void Init_Observer();

    engine::Ref<engine::ui::UILabel> skinName_Label;
    engine::Ref<engine::SceneObject> from;
    engine::Ref<engine::SceneObject> to;

    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<Lobby_SkinName_Anim>(*this);
    }

protected:
    void Awake() override;

private:
    void Setup(float placeHalf);

    std::string _labelPath;
    std::string _fromPath;
    std::string _toPath;
};
