#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{
class Animator;
} // namespace engine
namespace Varnholt::Model
{
struct Character;
}
class SkinRenderer;

// The player's entry character standing full-size in the research room, in its active skin,
// through the skin renderer of its object ("characterRenderer", default the first SkinRenderer at
// or below it). The picture is rebuilt only when the skin changes or after Clear. Main thread only.
class LobbyRoomCharacter : public engine::Component
{
public:
    // Shows or hides the character's object; shown, it takes the entry character's skin.
    void Show(bool isShow);
    void Init(const Varnholt::Model::Character& character);
    void SetCharacter();
    void Clear() { currentSkinCode = 0; }
    // True for the skin shown; otherwise the code becomes the one shown and the answer is false.
    [[nodiscard]] bool IsSameSkin(int32_t code);

    [[nodiscard]] SkinRenderer* p_characterRenderer() const;
    [[nodiscard]] int32_t p_currentSkinCode() const { return currentSkinCode; }
    // How many times the picture was built, for the screens' tests.
    [[nodiscard]] int32_t BuildCount() const { return _builds; }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<LobbyRoomCharacter>(*this);
    }

private:
    mutable engine::Ref<SkinRenderer> characterRenderer;
    int32_t currentSkinCode = 0;
    int32_t _builds = 0;
};

// Drives a character animator's idle variant and hit flash; scene events and controls call it by
// name ("Initialize", "SetHit", "SetNextIdle"). Main thread only.
class CharAnimationControl : public engine::Component
{
public:
    int32_t MaxIdleCount = 1;
    engine::Ref<engine::Animator> AniController;
    std::string IdleType = "IdleType";
    std::string Hit = "Hit";

    static constexpr float kHitSeconds = 0.1f;

    // The animator of the child "Char_Anim".
    void Initialize();
    // The hit flag up, and down again 0.1 s later.
    void SetHit();
    void SetNextIdle();
    // 1 with a count of 1; else a whole number from 1 to MaxIdleCount - 1.
    [[nodiscard]] int32_t MakeRandomIdle() const;

    void ReadProperties(const engine::PropertyReader& read) override;
    [[nodiscard]] const engine::NamedCallTable* NamedCalls() const override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<CharAnimationControl>(*this);
    }

private:
    engine::Routine HitRoutine();
};
