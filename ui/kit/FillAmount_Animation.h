#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine::ui
{
class UISprite;
class UITexture;
} // namespace engine::ui

// Bridges an animated number to the fill amount of the own texture or sprite, every frame. Enabling
// it, and Clear, start the fill from 0.
class FillAmount_Animation : public engine::Component
{
public:
    enum class State
    {
        Texture = 0,
        Sprite = 1,
    };

    State type = State::Texture;
    float value = 0.0f;

    // Sets value to 0 and applies it.
    void Clear();

    // "fillType" ("Texture" | "Sprite" or 0..1; "type" is the entry's component kind), "value".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override
    {
        return std::make_unique<FillAmount_Animation>(*this);
    }
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Apply();

    engine::Ref<engine::ui::UITexture> _tex;
    engine::Ref<engine::ui::UISprite> _sprite;
};
