#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class EffectObject;
class SkillData;

// The casting effects of the player's own skills (started, ended and stopped by the skill casting
// bar) and the hit effects of skills used on the player. Effects are kept by the skill's
// interface id, made at the latest on first use under this component's object, and reused.
//
// A scene component of the match screen. When its object is enabled inside a match with the
// player's in-match effect setting on, it subscribes to the damage event and to the forced end of
// field effects, installs its three handlers on the casting bar (replacing earlier ones) and makes
// the effects the player's and the other players' skills can raise; with the setting off it does
// none of this. When destroyed it leaves the bus and clears the bar's handlers. Main thread only.
class CastSkillEffect : public engine::Component
{
public:
    CastSkillEffect();
    ~CastSkillEffect() override;

    // The blood transfusion: its own status effect shows it, never a cast effect.
    static constexpr int32_t kBloodTransfusionSkill = 2031;

    void Initialize();
    // Each ignores 0 and skills the table lacks.
    void Damaged(int32_t skillId);
    void PlayStart(int32_t skillId);
    void PlayEnd(int32_t skillId);
    void Stop(int32_t skillId);
    void ForceStop();

    // The effect kept under an interface id, or null.
    [[nodiscard]] EffectObject* Find(int32_t uiSkillId) const;
    [[nodiscard]] size_t p_effectCount() const { return effectList.size(); }

    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    // The table's row of a non-zero id, or null.
    static const SkillData* Row(int32_t skillId);
    // The effect under the row's interface id; made as a plain one when missing.
    EffectObject& FindOrMake(const SkillData& row);

    std::map<int32_t, std::unique_ptr<EffectObject>> effectList;
    std::vector<engine::Subscription> _subscriptions;
    bool _hooked = false;
};
