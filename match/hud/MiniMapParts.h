#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "match/state/MapIconType.h"
#include "model/records/MapRecords.h"

#include <cstdint>
#include <memory>
#include <vector>

struct TeamPlayer;
namespace engine::ui
{
class UILabel;
class UISprite;
class UITexture;
} // namespace engine::ui

// The map popup's line about restricted areas reopening; the label is the child "Label" (or the
// component's own object's label).
class MiniMapDesc : public engine::Component
{
public:
    // From the reopening step on: "금지구역이 이제 재개방 되지 않습니다."; before it
    // "{text of 금지구역 재개방} ({current - 1, at least 0}/{reopenable - 2})".
    void SetRestrictionStep(int32_t currentStep, int32_t reopenableStep);
    [[nodiscard]] engine::ui::UILabel* p_desc() const;

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<MiniMapDesc>(*this); }

protected:
    void Awake() override;

private:
    mutable engine::Ref<engine::ui::UILabel> desc;
};

// The marker of team-mates in one area of the map: one team-mate's face ("Alone", its texture
// "Alone/Face"), or a count group ("Players", its label "Players/Label_Count"); "DeadMark" is
// never shown by the map.
class MiniMapTeamCountView : public engine::Component
{
public:
    void SetTeamPlayers(const std::vector<const TeamPlayer*>& teamPlayers, bool isMyPlace);

    [[nodiscard]] engine::SceneObject* p_teamPlayerAlone() const { return teamPlayerAlone.Get(); }
    [[nodiscard]] engine::SceneObject* p_teamPlayers() const { return teamPlayers.Get(); }
    [[nodiscard]] engine::ui::UITexture* p_aloneTexture() const { return aloneTexture.Get(); }
    [[nodiscard]] engine::SceneObject* p_deadMark() const { return deadMark.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_playersCount() const { return playersCount.Get(); }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<MiniMapTeamCountView>(*this);
    }

protected:
    void Awake() override { Bind(); }

private:
    void Bind();

    engine::Ref<engine::SceneObject> teamPlayerAlone;
    engine::Ref<engine::SceneObject> teamPlayers;
    engine::Ref<engine::ui::UITexture> aloneTexture;
    engine::Ref<engine::SceneObject> deadMark;
    engine::Ref<engine::ui::UILabel> playersCount;
    bool _bound = false;
};

// The root of the icon template "FieldMapSkillIcon": one reveal icon on an area's name plate. Its
// sprite is the root's own (or the child "Icon"'s).
class FieldMapSkillIcon : public engine::Component
{
public:
    // The sprite of the type ("Ingame_Mob_Abil_Icon_{mob:000}" for monsters other than 0), depth
    // type + 15, the object named after the depth, pixel-perfect, scale 0.8 except hiding places.
    void Init(MapIconType type, int32_t mob);
    // The filming look: the state's sprite (NONE keeps it), depth 25, scale untouched.
    void Init_TimeTrail(Varnholt::Model::TimeTrailStatus status);
    // A team monster: "Ingame_Mob_Abil_Icon_{mob_team:000}", depth 16, scale 0.8.
    void InitMonsterIconByTeam(int32_t mob_team);
    void SetGrayScale(bool gray);

    [[nodiscard]] engine::ui::UISprite* SkillIcon() const;

    // The sprite of a type's icon; empty for the types without one (the template's stays).
    [[nodiscard]] static std::string SpriteOf(MapIconType type, int32_t mob);
    [[nodiscard]] static std::string SpriteOf(Varnholt::Model::TimeTrailStatus status);

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<FieldMapSkillIcon>(*this); }

private:
    void Finish(int32_t depth);

    mutable engine::Ref<engine::ui::UISprite> _skillIcon;
};

// Whether a type's icon shows something every player may see (team monsters and the zones).
namespace MapIconTypeExtension
{
[[nodiscard]] bool IsPublic(MapIconType type);
}

// Registers the three components above with the component factory (once).
void RegisterMiniMapComponents();
