#pragma once

#include "engine/anim/Tween.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "match/hud/Ingame_Panel.h"
#include "model/records/MatchEnums.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class ObjectTemplate;
class SceneObject;
namespace ui
{
class UILabel;
class UISprite;
class UITexture;
} // namespace ui
} // namespace engine

namespace Varnholt::Model
{
struct EnemyInfomation;
struct FieldItem;
struct MonsterInfomation;
} // namespace Varnholt::Model

class EnemyStatusGrid;

// The opponent's card in a fight: name, level, health bar, weapon type and mastery rank, the
// slayer tag, the research icon, the wounds and six item slots (a player's equipment or an
// animal's drops). The fight presentation fills it (SetupEnemy or SetupMonster), shows it
// (AppearUI), animates the hit (PlayDamageEffect) and hides it (DisappearUI). It is never opened
// through the panel framework: it shows itself by its panel alpha and by moving its parts. Main
// thread only.
//
// A bar never reads NaN: a maximum health of 0 or less counts as full for a living opponent.
class Ingame_EnemyInfo : public Ingame_Panel<Ingame_EnemyInfo>
{
public:
    static constexpr size_t kSlotCount = 6;
    static constexpr float kAppearSeconds = 0.1f;
    static constexpr float kDisappearSeconds = 0.3f;
    static constexpr float kHiddenX = 810.0f;
    static constexpr float kCutoutX = -50.0f;
    // The red remainder of a hit shrinks over this long.
    static constexpr float kDamageSeconds = 1.0f;

    // The six item slots under "Obj_ItemBox" ("Itembox_00" to "Itembox_05").
    class ItemBox
    {
    public:
        void Bind(engine::SceneObject* box);
        // Every slot empty: picture shown without one, no empty-slot icon, no random mark, no name.
        void Reset();
        // Reset, then every empty-slot icon half transparent.
        void SetDefaultItemIcon();
        // Item code 0 shows the random mark. An index past the slots is ignored.
        void SetItem(int32_t index, int32_t itemCode);
        void AddItem(int32_t itemCode) { SetItem(count, itemCode); }
        [[nodiscard]] int32_t Count() const { return count; }

        std::array<engine::Ref<engine::ui::UITexture>, kSlotCount> itemTextureList;
        std::array<engine::Ref<engine::ui::UISprite>, kSlotCount> itemSpriteList;
        std::array<engine::Ref<engine::ui::UISprite>, kSlotCount> randomSpriteList;
        std::array<engine::Ref<engine::ui::UILabel>, kSlotCount> itemNameList;
        // The next free slot for appended items.
        int32_t count = 0;
    };

    // The item slot of an equipped item type; -1 for types the card does not show.
    [[nodiscard]] static int32_t EquipmentSlotOf(ItemType type);
    // The green bar's fill for a health: 0 at or below 0, else from 0.1 to 1 with the health's
    // share of the maximum (a maximum of 0 or less counts as full).
    [[nodiscard]] static float HealthFill(float health, float maxhealth);
    // The share of the maximum, 0 to 1 (full for a living opponent without a maximum).
    [[nodiscard]] static float HealthShare(float health, float maxhealth);
    // The component kinds the card's templates name.
    static void RegisterComponents();

    void SetupEnemy(const Varnholt::Model::EnemyInfomation& info);
    void SetupMonster(const Varnholt::Model::MonsterInfomation& info);
    void AppearUI();
    void DisappearUI();
    // The health bar after the player's hit: the health before it at once, after `delay` the new
    // health with the lost part in red shrinking away. A new call replaces a running one.
    void PlayDamageEffect(float sigHealth, float maxhealth, float damage, float delay);

    void SetupEnemyHealthProgress(float health, float maxhealth);
    void SetupEnemyWounds(const std::optional<std::vector<WoundType>>& wounds);
    void SetupEnemyLevel(int32_t level);
    void SetupEnemyFamiliarity(const std::string& text, const std::string& rank);
    void SetupEnemyFamiliarity(int32_t weaponType, float familiarity);
    void SetEnemyEquipment(const Varnholt::Model::FieldItem& item);
    void SetEnemyEquipment(int32_t itemType, int32_t itemCode);
    void SetupEnemyNickName(const std::string& nickname);
    void SetupEnemyHealth(float health, float maxhealth) { SetupEnemyHealthProgress(health, maxhealth); }
    void SetUIAlpha(int32_t alpha);

    [[nodiscard]] bool p_isAppeared() const { return isAppearedUI_EnemyInfo; }
    [[nodiscard]] const ItemBox& p_itemBox() const { return itemBox; }
    [[nodiscard]] float p_greenFill() const;
    [[nodiscard]] float p_redFill() const;
    [[nodiscard]] float p_redAlpha() const;
    [[nodiscard]] EnemyStatusGrid* p_statusGrid() const;

    // "templateStatus": the template of one wound icon.
    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void _Awake() override;

private:
    engine::Routine DamageRoutine(float before, float after, float sigHealth, float maxhealth, float delay);
    void SetResearchIcon(const Varnholt::Model::EnemyInfomation& info);

    engine::Ref<engine::SceneObject> transEnemyInfoBG;
    engine::Ref<engine::ui::UILabel> lbEnemyName;
    engine::Ref<engine::ui::UILabel> lbEnemyLevel;
    engine::Ref<engine::ui::UILabel> lbEnemyFamiliarity;
    engine::Ref<engine::ui::UILabel> lbEnemyMasteryRank;
    engine::Ref<engine::ui::UISprite> sprHealthGreenBar;
    engine::Ref<engine::ui::UISprite> sprHealthRedBar;
    engine::Ref<engine::ui::UISprite> sprResearchIcon;
    engine::Ref<engine::SceneObject> tagSlayer;
    ItemBox itemBox;
    engine::Ref<EnemyStatusGrid> statusGrid;
    engine::Ref<engine::ui::UISprite> statusGridBg;
    std::shared_ptr<const engine::ObjectTemplate> templateStatus;
    bool isAppearedUI_EnemyInfo = false;

    engine::Routine _damage;
    engine::Tween _move;
};
