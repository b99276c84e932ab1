#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "model/records/FightInfo.h"

#include <cstdint>
#include <string>
#include <optional>
#include <vector>

class PlayerMainSkillUI;
class PlayerSkillContext;
class SimpleEventEffectUI;
class SpectatePlayerItemSlot;
class SpectatePlayerProfile;
class SpectatorStatusIconPanel;
struct SpectatorPlayer;
namespace engine
{
class ParticleSystem;
class SceneObject;
} // namespace engine
namespace Varnholt::Model::Spectator
{
struct BattleActionSet;
}

// The one-player view's panel about the watched player: the profile ("Profile"), six equipment
// and six inventory slots ("Equip/Slot (0)" … and "Inven/Slot (0)" …), the main skills
// ("SkillUI"), the status-icon row ("StatusIcon"), the tag strip ("EventEffect") and the craft
// sparkle ("MakeItemEffect"). It follows one watched player at a time: another player clears its
// tags, rebuilds its skills and icons and plays the player's voice line (once per player watched:
// opening the view plays it, the first update after does not again); slots and profile follow
// every update. Main thread only; expects the observer session while shown.
class Spectator_PlayerUI : public engine::Component
{
public:
    static constexpr int MAX_SLOT_COUNT = 6;

    // The panel of the shown one-player view; null when there is none.
    [[nodiscard]] static Spectator_PlayerUI* Instance();

    void UpdateUI();
    void UpdateSkillStatus(int64_t userNum, const PlayerSkillContext& ctx);
    void RemoveSkillStatus(int64_t userNum, int32_t skillId);
    void ChangeField(int32_t type);
    void ReceiveEventEffect(Varnholt::Model::FightAddtionalEffect effect);
    void ShowMakeItem(const std::string& itemNum);
    void AddFieldSkill(int32_t skillId, float time);
    void RemoveFieldSkill(int32_t skillId);
    // Subscribed to the session's log while shown; the panel has nothing to do with it.
    void ReceiveLog(const Varnholt::Model::Spectator::BattleActionSet& set);

    [[nodiscard]] int64_t p_currentTargetNum() const { return currentTargetNum; }
    [[nodiscard]] SpectatorStatusIconPanel* p_statusIconPanel() const { return statusIconPanel.Get(); }
    [[nodiscard]] PlayerMainSkillUI* p_skillUI() const { return skillUI.Get(); }
    [[nodiscard]] SimpleEventEffectUI* p_eventEffectUI() const { return eventEffectUI.Get(); }
    [[nodiscard]] SpectatePlayerProfile* p_profile() const { return profile.Get(); }
    [[nodiscard]] const std::vector<engine::Ref<SpectatePlayerItemSlot>>& p_equipmentSlots() const
    {
        return equipmentSlots;
    }
    [[nodiscard]] const std::vector<engine::Ref<SpectatePlayerItemSlot>>& p_inventorySlots() const
    {
        return inventorySlots;
    }
    [[nodiscard]] engine::ParticleSystem* p_makeItemEffect() const { return _makeItemEffect.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void RebuildSkills(const SpectatorPlayer& player);
    void UpdateEquipments(const SpectatorPlayer& player);
    void UpdateInventory(const SpectatorPlayer& player);
    // Plays the player's line unless it was the last one voiced: opening the view and its first
    // update name the same player, and the player hears the line once.
    void PlayVoiceLine(const SpectatorPlayer& player);

    engine::Ref<PlayerMainSkillUI> skillUI;
    engine::Ref<SpectatePlayerProfile> profile;
    engine::Ref<SpectatorStatusIconPanel> statusIconPanel;
    engine::Ref<SimpleEventEffectUI> eventEffectUI;
    engine::Ref<engine::SceneObject> equipTrans;
    engine::Ref<engine::SceneObject> invenTrans;
    std::vector<engine::Ref<SpectatePlayerItemSlot>> equipmentSlots;
    std::vector<engine::Ref<SpectatePlayerItemSlot>> inventorySlots;
    int64_t currentTargetNum = 0;
    // The player whose line was played last while the view is shown; none after it is hidden.
    std::optional<int64_t> _voicedTargetNum;
    engine::Ref<engine::ParticleSystem> _makeItemEffect;
    engine::Subscription _logSubscription;
};
