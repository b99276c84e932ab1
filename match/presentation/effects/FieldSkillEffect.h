#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"
#include "match/presentation/effects/FieldEffectObject.h"
#include "model/records/EnemyInfomation.h"
#include "resources/sound/QeSoundEnums.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class StatusEffectContext;
namespace Varnholt::Model
{
struct FieldStatusNoti;
}

// The lasting effects around the player on the match screen: the public area statuses of a few
// skills, the animals' debuffs on the player, and the status effects that announce themselves by
// a cast effect. Each effect is made once under this component's object, kept by its id and
// reused by every later play.
//
// A scene component of the match screen. When its object is enabled inside a match with the
// player's in-match effect setting on, it subscribes to the bus, makes the effects the player's
// and the other players' skills can raise, and shows the area statuses already held; with the
// setting off it subscribes to nothing and shows nothing. It leaves the bus when destroyed.
// Main thread only.
class FieldSkillEffect : public engine::Component
{
public:
    // One field effect: by skill ("fieldStatus_{id}", parts on its "Effect" child) or by an
    // animal's debuff (the debuff's template, parts on the root).
    class EffObject : public FieldEffectObject
    {
    public:
        static constexpr const char* GORILLA_EFFECT = "Mon_Bigbang";
        static constexpr const char* BEAR_EFFECT = "Mon_Claw";
        static constexpr const char* POISON_EFFECT = "Mon_Poison";
        static constexpr const char* DEADLY_POISON_EFFECT = "Mon_DeadlyPoison";
        // The one area status whose effect sounds at its start and again at its stop.
        static constexpr int32_t kSoundingFieldSkill = 13528;

        EffObject(engine::SceneObject* parent, int32_t skillId);
        EffObject(engine::SceneObject* parent, Varnholt::Model::MonsterDebuffResult::MonsterDebuff debuff);

        [[nodiscard]] std::string path() const override { return "fieldStatus_{0}"; }
        void PlaySound() override;

        // The debuff's template name; empty for NONE and numbers that are no debuff.
        [[nodiscard]] static const char* DebuffTemplate(Varnholt::Model::MonsterDebuffResult::MonsterDebuff debuff);

    private:
        QeE_CHARACTER_SITUATION _monsterSituation = QeE_CHARACTER_SITUATION::NONE;
    };

    static constexpr std::array<int32_t, 4> PUBLIC_FIELD_EFFECT_LIST = {13502, 13501, 13503, 13528};
    [[nodiscard]] static bool IsPublicFieldEffect(int32_t skillId);

    // The bus's handlers, also called directly by the scripted scenes.
    void Play(const Varnholt::Model::FieldStatusNoti& noti);
    void Stop(const Varnholt::Model::FieldStatusNoti& noti);
    void Play(Varnholt::Model::MonsterDebuffResult::MonsterDebuff debuff);
    void Play(const StatusEffectContext* context);
    // A status effect's skill id (a server id: shown by its interface id when the table has it).
    void Stop(int32_t skillId);
    void ForceStop();

    // Finds or makes the skill's effect, then plays it.
    void PlayEffect(int32_t skillId, bool isCastingSkill);
    void StopEffect(int32_t skillId);
    // Makes the effects of the public area statuses the player's and the other players' skills
    // can raise.
    void Initialize();

    [[nodiscard]] EffObject* Find(int32_t skillId) const;
    [[nodiscard]] EffObject* Find(Varnholt::Model::MonsterDebuffResult::MonsterDebuff debuff) const;
    [[nodiscard]] size_t p_effectCount() const { return effList.size() + mobEffectList.size(); }
    [[nodiscard]] bool p_subscribed() const { return !_subscriptions.empty(); }

    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    EffObject& Make(int32_t skillId);

    std::map<int32_t, std::unique_ptr<EffObject>> effList;
    std::map<Varnholt::Model::MonsterDebuffResult::MonsterDebuff, std::unique_ptr<EffObject>> mobEffectList;
    std::vector<engine::Subscription> _subscriptions;
};
