#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Color.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PlayerSkillContext;
class SkillData;
class SpectateStatusIconGrid;
class Spectator_StatusIcon;
class TessSprite;
namespace engine
{
class ObjectTemplate;
}
namespace Varnholt::Model
{
struct Equipments;
}

// The watched player's row of status icons: item and effect skills with their stacks, runs and
// cooldowns, wounds, a weapon about to break and the field effects of the player's area, sorted
// by group and then by creation. Icons are copies of the layout's "iconTemplate" under the grid
// "Grid" (a SpectateStatusIconGrid). Every map and list holds its icons weakly: an icon whose
// object is gone reads as none, is skipped and never touched. Fed by the player panel; main
// thread only.
class SpectatorStatusIconPanel : public engine::Component
{
public:
    VH_NESTED_ENUM(IconGroup, int32_t, ItemSkill = 0, Projectile = 1, StatusBuff = 2, Wound = 3,
                   StatusEffect = 4, EdibleStatus = 5, FieldEffect = 6)

    // The status id (and key) of a weapon about to break.
    static constexpr int32_t banpa = 300080;
    static const std::vector<int32_t> PUBLIC_FIELD_EFFECT_LIST;

    // Rebuilds the row for a newly watched player: every skill not in `list` (shown by the
    // main-skill row), then every wound.
    void Reset(const std::vector<std::shared_ptr<PlayerSkillContext>>& ctxs, const std::vector<int32_t>& list,
               const std::vector<WoundType>& wounds);
    void Clear();
    void UpdateSkillStatus(const PlayerSkillContext* ctx);
    void DeleteSkillStatus(int32_t skillId);
    void AddWound(WoundType woundType);
    // Removes every wound icon whose type is not in `keepWound`.
    void RemoveWound(const std::vector<WoundType>& keepWound);
    // Null (no equipment record) counts as a weapon that is not about to break.
    void UpdateWeaponStatus(const Varnholt::Model::Equipments* equipments);
    void ChangeField(int32_t type);
    void AddFieldSkill(int32_t id, float remainTime, float totalTime);
    void RemoveFieldSkill(int32_t id);

    [[nodiscard]] static IconGroup GetGroup(const SkillData& data);

    // ---- What tests and the dump read ----
    [[nodiscard]] Spectator_StatusIcon* StatusIcon(int32_t skillId) const;
    [[nodiscard]] Spectator_StatusIcon* WoundIcon(WoundType type) const;
    // The live field-effect icons, in the order made.
    [[nodiscard]] std::vector<Spectator_StatusIcon*> FieldIcons() const;
    // The live icons under the grid, in the grid's order.
    [[nodiscard]] std::vector<Spectator_StatusIcon*> IconsInOrder() const;
    [[nodiscard]] int32_t p_iconIndex() const { return iconIndex; }
    [[nodiscard]] SpectateStatusIconGrid* p_grid() const { return grid.Get(); }

    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Spectator_StatusIcon* CreateIcon(int32_t group, const engine::Color& frameColor, const SkillData& data);
    Spectator_StatusIcon* CreateIcon(int32_t group, const engine::Color& frameColor, const std::string& name,
                                     const std::string& desc, const TessSprite& sprite);
    Spectator_StatusIcon* NewIcon();
    void RemoveIcon(Spectator_StatusIcon* statusIcon);
    void ReserveJob(std::function<void()> action);
    void ReserveReposition();
    engine::Routine ReservedJob(std::function<void()> action);
    engine::Routine FieldSkillRoutine(int32_t id, float remainTime, float totalTime);

    std::shared_ptr<const engine::ObjectTemplate> iconTemplate;
    std::string _gridPath = "Grid";
    engine::Ref<SpectateStatusIconGrid> grid;
    int32_t iconIndex = 0;
    engine::OrderedMap<int32_t, engine::Ref<Spectator_StatusIcon>> statuses;
    engine::OrderedMap<WoundType, engine::Ref<Spectator_StatusIcon>> wounds;
    std::vector<engine::Ref<Spectator_StatusIcon>> _felidSkill;
};
