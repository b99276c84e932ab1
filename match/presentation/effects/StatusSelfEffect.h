#pragma once

#include "data/tables/SkillEnums.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"

#include <cstdint>
#include <map>
#include <memory>

class StatusEffectObject;
namespace engine
{
class SceneObject;
}

// Timed effects on the player's own character, reported by the server's skill log notices: each
// is made once by its skill's interface id under this component's object and counts its time on
// the match tick.
//
// A scene component of the match screen. When its object is enabled inside a match with the
// player's in-match effect setting on it subscribes to the bus's specialty-log effect event; with
// the setting off it subscribes to nothing. It leaves the bus when destroyed. Main thread only.
class StatusSelfEffect : public engine::Component
{
public:
    StatusSelfEffect();
    ~StatusSelfEffect() override;

    class StatusEffectObjectFactory
    {
    public:
        static constexpr int32_t kStandaloneSkill = 13531;
        static constexpr int32_t kBloodTransfusionSkill = 2031;

        static std::unique_ptr<StatusEffectObject> Create(engine::SceneObject* parent, int32_t skillId);
    };

    // Only Cast_Effect and Standalone_Effect notices play; a skill the table lacks is ignored.
    void Play(int32_t skillId, float duration, SkillLogNotiType notiType);

    // The effect kept under an interface id, or null.
    [[nodiscard]] StatusEffectObject* Find(int32_t uiSkillId) const;
    [[nodiscard]] size_t p_effectCount() const { return effList.size(); }

    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::map<int32_t, std::unique_ptr<StatusEffectObject>> effList;
    engine::Subscription _subscription;
};
