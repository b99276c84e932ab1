#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace engine
{
class Animator;
class Material;
class TextureAsset;
namespace ui
{
class UITexture;
} // namespace ui
} // namespace engine

// The fade animation's callback: "FadeIO" calls Change while the screen is covered, and the
// background then shows the new area. One handler at a time (assigned).
class SpectatorBackgroundAnimation : public engine::Component
{
public:
    static inline std::function<void()> OnChange;
    void Change()
    {
        if (OnChange)
            OnChange();
    }
    const engine::NamedCallTable* NamedCalls() const override;
};

// The full-screen picture behind the observer's screens: the default picture "S1" in the
// overview, the watched player's area by day or night in the one-player view (behind the "FadeIO"
// fade when the same player moves, at once for another player), with that area's music; grey at
// the end. Only found in the scene, never made. Children: "BG" (day picture), "BG_Night" (night
// picture over it), "Fade" (animator: "Wait", "FadeIO"), "Time" (animator: "Change_Night",
// "Change_Day"). Main thread only.
class Spectator_Background : public SceneObjectInstance<Spectator_Background>
{
public:
    static constexpr float Start_Duration = 0.3f;
    static constexpr int32_t kCamp = 23;

    // The pair of picture materials; a property a material lacks is left alone.
    class BackgroundMaterial
    {
    public:
        BackgroundMaterial(engine::Material* noon, engine::Material* night) : _noon(noon), _night(night) {}
        void SetFloat(std::string_view name, float value);
        [[nodiscard]] float GetNoonAlpha() const;
        [[nodiscard]] float GetNightAlpha() const;
        void SetNoonAplpha(float alpha);
        void SetNightAplpha(float alpha);
        [[nodiscard]] float GetFloat(bool night, std::string_view name) const;

    private:
        engine::Material* _noon;
        engine::Material* _night;
    };

    // The reaction to a change of the replayed state or of the view.
    void UpdateBackground();
    // Shows the pictures of `currentFieldType` and plays its music.
    void ChangeBackground();
    void SetColorDark();
    void ResetSearchMode();
    // The one-player view's search and its end: the observer shows a search only through the
    // watched figure's lantern, so these change nothing here.
    void Search(float searchTimeScale);
    void CancelSearch();

    [[nodiscard]] int32_t p_currentFieldType() const { return currentFieldType; }
    [[nodiscard]] int64_t p_targetUserNum() const { return targetUserNum; }
    [[nodiscard]] bool p_IsNight() const { return IsNight; }
    [[nodiscard]] int32_t p_darkCount() const { return _darkCount; }
    [[nodiscard]] engine::ui::UITexture* p_backgroundImage() const { return backgroundImage.Get(); }
    [[nodiscard]] engine::ui::UITexture* p_backgroundNightImage() const { return backgroundNightImage.Get(); }
    [[nodiscard]] BackgroundMaterial* p_material() const { return material.get(); }

protected:
    void _Awake() override;
    void _OnDestroy() override;
    void Update() override;

private:
    void ShowDefault();
    void PlayBgm(int32_t fieldType) const;

    engine::Ref<engine::ui::UITexture> backgroundImage;
    engine::Ref<engine::ui::UITexture> backgroundNightImage;
    engine::Ref<engine::Animator> fade;
    engine::Ref<engine::Animator> timeAnimator;
    std::shared_ptr<const engine::TextureAsset> default_bg;
    std::unique_ptr<BackgroundMaterial> material;
    engine::Subscription _update;
    int32_t currentFieldType = kCamp;
    int64_t targetUserNum = 0;
    bool IsNight = false;
    bool wasShownResult = false;
    bool isBlendingAlpha = false;
    int32_t _darkCount = 0;
};
