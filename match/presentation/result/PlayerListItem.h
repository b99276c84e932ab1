#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/Color.h"
#include "model/records/FieldCharacter.h"
#include "model/records/PlayMode.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UISprite;
class UITable;
class UITexture;
} // namespace ui
} // namespace engine

namespace Varnholt::Model
{
struct EnemyInfomation;
namespace Spectator
{
struct PlayerInformation;
}
} // namespace Varnholt::Model

class MasteryUI;
class PerkData;
class ResultDetailItem;
struct ResearcherTitleType;

// One player row of a list panel: picture, name with title, level, team mark, kill, death and
// assist counts, perk icon, weapon type with its mastery badge, potential icon and six equipment
// slots. The result screen's rows and the HUD's alive list derive from it; the six virtual
// operations are the ones the derived rows replace, in this order.
//
// The row binds its children by fixed paths once ("Spr_CharProfile", "Spr_CharProfileBG",
// "Table/Label_Name", "Table/Sprite_Title", "Label_Level", "Label_KillCount", "Label_DeathCount",
// "Label_AssistCount", "MyTeamMark", "PotentialIcon", "Icon_Mastery", "Icon_Mastery_Grade",
// "ResearchResult", "ParentView1" and its slots "ParentView1/Items/Item_01" to "Item_06"); a child
// the layout lacks is logged and left out. A fill sets every field it names and keeps the rest.
// Main thread only.
class PlayerListItem : public engine::Component
{
public:
    static constexpr engine::Color GRAY_COLOR{0.1f, 0.1f, 0.1f, 1.0f};
    static constexpr engine::Color RED_TEAM_COLOR = engine::Color::FromRgba32({143, 57, 40, 255});
    static constexpr engine::Color BLUE_TEAM_COLOR = engine::Color::FromRgba32({95, 115, 154, 255});
    static constexpr size_t kEquipmentCount = 6;
    static constexpr int32_t kKillLabelWidth = 160;
    static constexpr const char* kNoPotentialSprite = "SkillIcon_6001";

    // ---- The operations the derived rows replace, in this order ----

    // Binds the row's widgets; once.
    virtual void Init();
    // Init, then the default picture and the normal colours of name and level.
    virtual void InitConfig();
    // The HUD's fill from the match's record of a player; null hides the row.
    virtual void SetInfo(const Varnholt::Model::EnemyInfomation* enemy);
    // The observer's fill from its record of a player; null hides the row.
    virtual void SetInfo(const Varnholt::Model::Spectator::PlayerInformation* player);
    virtual void SetAliveList(bool dead);
    // Shows the item in slot 0 to 5 unless the slot shows that item already; other indexes do
    // nothing.
    virtual void ChangeItemTexture(int32_t index, const Varnholt::Model::FieldItem& item);

    // ---- Field setters ----

    // The row's object (what list panels show and hide).
    [[nodiscard]] engine::SceneObject* GetParent() const { return Owner(); }
    [[nodiscard]] std::string GetNickName() const;
    void SetName(const std::string& nickname);
    // Shows the title's sprite, or hides it for no title or a title without a positive code.
    void SetTitleSprite(const ResearcherTitleType* title);
    // "Lv. {0}"; "?" below 1.
    void SetLevel(int32_t level);
    void SetAliveImg(int32_t skinType);
    void SetTeamMark(PlayMode mode, int32_t team);
    void SetKillCount(PlayMode mode, int32_t count);
    void SetDeadCount(PlayMode mode, int32_t count);
    void SetAssistCount(PlayMode mode, int32_t count);
    // Slots in the order weapon, head, chest, arm, leg, trinket; none clears all six.
    void SetEquipInfo(const Varnholt::Model::Equipments* equipments);
    void SetResearchIcon(const PerkData* perk);
    void ClearItemTexture(int32_t index);
    // Drops the picture and clears every slot.
    void UnloadAllAssets();

    // ---- Fields ----

    engine::Ref<engine::SceneObject> parentView1;
    engine::Ref<engine::ui::UITexture> Img;
    engine::Ref<engine::ui::UISprite> Img_BG;
    engine::Ref<engine::ui::UILabel> KillCount;
    engine::Ref<engine::ui::UILabel> UserLevel;
    engine::Ref<engine::ui::UILabel> UserName;
    engine::Ref<engine::ui::UILabel> deadCount;
    engine::Ref<engine::ui::UILabel> assistCount;
    Varnholt::Model::FieldItem TempItem;
    std::string ShowMap;
    std::optional<int64_t> MeetTime;
    engine::Ref<engine::ui::UISprite> potentialIcon;
    engine::Ref<engine::ui::UISprite> weaponType;
    engine::Ref<engine::ui::UISprite> researchIcon;
    engine::Ref<engine::ui::UISprite> myTeamMark;
    engine::Ref<MasteryUI> masteryUI;
    std::array<engine::Ref<ResultDetailItem>, kEquipmentCount> equipments;
    engine::Ref<engine::ui::UITable> _nameTable;
    engine::Ref<engine::ui::UISprite> _titleSprite;
    bool init = false;

protected:
    // The row runs Init when it wakes.
    void Awake() override { Init(); }

    // The weapon icon, the mastery badge (user number 0) and the potential icon, shared by the
    // fills.
    void SetWeapon(QeE_WEAPON_TYPE type, VeteranGrade grade);
    void SetPotentialIcon(const std::string& sprite);
    // Now, by the platform's wall clock (the fills stamp MeetTime with it).
    static int64_t Now();
};
