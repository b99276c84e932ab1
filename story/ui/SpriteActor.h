#pragma once

#include "engine/runtime/Ref.h"
#include "engine/vn/Actor.h"

#include <memory>
#include <string>

namespace engine
{
struct Texture2D;
}

namespace engine::vn
{
class HeldTexture;
class TextureLoader;
class TransitionalSpriteRenderer;
} // namespace engine::vn

namespace Quillmere
{

// A story actor shown as one flat picture: the picture of an appearance comes through the story
// resource bridge and the game's resource manager; the engine's loader only holds resources for
// preloading and finds a default appearance. It starts hidden, with no appearance. Main thread
// only.
class SpriteActor : public engine::vn::CharacterActor
{
public:
    SpriteActor(std::string id, engine::vn::ActorMetadata metadata, engine::SceneObject* parent);
    ~SpriteActor() override;

    std::string TextureName() const override;
    // The renderer's opacity.
    float Opacity() const override;
    void SetAppearance(const std::string& appearance) override;
    void SetVisible(bool visible) override;

    engine::Routine ChangeAppearanceAsync(std::string appearance, double duration,
                                          engine::Ease ease = engine::Ease::Linear) override;
    engine::Routine ChangeVisibilityAsync(bool visible, double duration,
                                          engine::Ease ease = engine::Ease::Linear) override;

    void HoldResources(const void* holder, const std::string& appearance) override;
    void ReleaseResources(const void* holder, const std::string& appearance) override;
    void Dispose() override;

    // The default appearance: found and loaded on first need; the white texture when the loader
    // sees no picture at all.
    std::shared_ptr<engine::vn::HeldTexture> LoadDefaultAppearance();
    // The path of the default appearance among what the loader sees, or empty.
    std::string LocateDefaultAppearance() const;
    std::shared_ptr<engine::vn::HeldTexture> LoadAppearance(const std::string& appearance);
    // A stage picture is drawn once, never tiled: its edges are clamped (a setting of the shared
    // picture, so every user of it draws it so).
    static void ApplyTextureSettings(const engine::Texture2D& texture);

    engine::vn::TransitionalSpriteRenderer* SpriteRenderer() const;
    engine::vn::TextureLoader& AppearanceLoader() const { return *_appearanceLoader; }

protected:
    engine::Color GetBehaviourTintColor() const override;
    void SetBehaviourTintColor(const engine::Color& color) override;

private:
    std::shared_ptr<engine::vn::HeldTexture> _defaultAppearance;
    std::shared_ptr<engine::vn::HeldTexture> _shownTexture;
    std::unique_ptr<engine::vn::TextureLoader> _appearanceLoader;
    engine::Ref<engine::vn::TransitionalSpriteRenderer> _spriteRenderer;
};

// A story character: a sprite actor that faces left or right and refuses tint changes while
// out of focus, so the characters darkened by the focus commands stay dark.
class SpriteCharacter final : public SpriteActor
{
public:
    SpriteCharacter(std::string id, engine::vn::ActorMetadata metadata, engine::SceneObject* parent);

    std::string KindName() const override { return "SpriteCharacter"; }
    engine::vn::LookDirection GetLookDirection() const override;
    void SetLookDirection(engine::vn::LookDirection direction) override;
    engine::Routine ChangeTintColorAsync(engine::Color color, double duration,
                                         engine::Ease ease = engine::Ease::Linear) override;
    engine::Routine ChangeFocusAsync(bool focus);
    void IsFocus(bool focus) { _isFocus = focus; }
    bool IsFocus() const { return _isFocus; }
    engine::vn::LookDirection BakedLookDirection() const { return _bakedLookDirection; }

private:
    engine::vn::LookDirection _bakedLookDirection = engine::vn::LookDirection::Left;
    bool _isFocus = true;
};

// The picture background of the stage ("MainBackground"): its appearance is the picture's file
// name.
class SpriteBackground final : public SpriteActor
{
public:
    using SpriteActor::SpriteActor;
    std::string KindName() const override { return "SpriteBackground"; }
};

} // namespace Quillmere
