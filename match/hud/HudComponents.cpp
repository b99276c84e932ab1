#include "match/hud/HudComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "match/hud/AliveListItem.h"
#include "match/hud/ButtonCoolDownControl.h"
#include "match/hud/CharacterStanceButton.h"
#include "match/hud/FieldSkillComponents.h"
#include "match/hud/IngameMapPlace.h"
#include "match/hud/MiniMapParts.h"
#include "match/hud/Ingame_CharInfo.h"
#include "match/hud/Ingame_EnemyInfo.h"
#include "match/hud/IngameReconnectUIControl.h"
#include "match/presentation/SkinRenderer.h"
#include "match/presentation/result/IngameRewardEntry.h"
#include "match/presentation/result/IngameRewardWidget.h"
#include "match/presentation/result/MasteryBox.h"
#include "match/presentation/result/MasteryEffect.h"
#include "match/presentation/result/MasteryUI.h"
#include "match/presentation/result/IngameUserInfo.h"
#include "match/presentation/result/ResultDetailItem.h"
#include "match/presentation/result/ResultPlayerItem.h"
#include "match/presentation/result/Result_Tooltip.h"
#include "match/hud/PanelSelectTeamAlert.h"
#include "match/hud/PanelStatusIcon.h"
#include "match/hud/PanelTeamAlert.h"
#include "match/hud/TeamAlertEntry.h"
#include "match/hud/QeUIB_Battle.h"
#include "match/hud/SkillButton.h"
#include "match/hud/SkillEffectManager.h"
#include "match/hud/SleepLoopEffect.h"
#include "match/hud/StartWeaponView.h"
#include "match/hud/UpDownEffect.h"
#include "match/items/ItemWidgetComponents.h"
#include "match/hud/ChatLog.h"
#include "match/hud/Ingame_Emoji.h"
#include "match/items/NavigatorTargetList.h"
#include "match/presentation/ActionLogObject.h"
#include "match/presentation/ActionLogUI.h"
#include "match/presentation/ActionNoticeLogUI.h"
#include "match/presentation/DoorAnim.h"
#include "match/presentation/RestrictionAlertControl.h"
#include "match/presentation/RestrictionPopupControl.h"
#include "match/presentation/FightComponents.h"
#include "match/presentation/effects/EffectComponents.h"
#include "ui/kit/TessTooltip.h"
#include "match/presentation/ending/EndingComponents.h"
#include "ui/kit/TessTweenButton.h"
#include "ui/widgets/LobbyCustomAnchor.h"
#include "match/hud/PanelTeamStatus.h"
#include "match/hud/TeamInventory.h"
#include "match/hud/TeamPlayerViewEntry.h"
#include "match/hud/TeamPlayerWidgets.h"
#include "match/hud/TeamScore.h"

namespace
{
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterHudComponents()
{
    QeUIB_Battle::Register();
    // The parts of the main HUD's template that no panel of the screen's list names.
    RegisterOnce<ActionLogUI>("ActionLogUI");
    RegisterOnce<ActionLogObject>("ActionLogObject");
    RegisterOnce<ActionNoticeLogUI>("ActionNoticeLogUI");
    // The skill buttons, their covers and cut-in, and the widgets beside them.
    RegisterOnce<SkillButton>("SkillButton");
    RegisterOnce<ButtonCoolDownControl>("ButtonCoolDownControl");
    RegisterOnce<SkillEffectManager>("SkillEffectManager");
    RegisterOnce<SleepLoopEffect>("SleepLoopEffect");
    RegisterOnce<CharacterStanceButton>("CharacterStanceButton");
    // The mastery badge and box, also used by the result rows, item panels and profiles.
    RegisterOnce<MasteryUI>("MasteryUI");
    RegisterOnce<MasteryEffect>("MasteryEffect");
    RegisterOnce<MasteryBox>("MasteryBox");
    // The result screen's player rows, their equipment slots and tooltip, and its level bar.
    RegisterOnce<ResultPlayerItem>("ResultPlayerItem");
    RegisterOnce<ResultDetailItem>("ResultDetailItem");
    RegisterOnce<Result_Tooltip>("Result_Tooltip");
    // The alive list's rows.
    RegisterOnce<AliveListItem>("AliveListItem");
    RegisterOnce<IngameUserInfo>("IngameUserInfo");
    RegisterOnce<TessTooltip>("TessTooltip");
    // The result screen's reward columns and their rows.
    RegisterOnce<IngameRewardEntry>("IngameRewardEntry");
    RegisterOnce<IngmeRewardLeft>("IngmeRewardLeft");
    RegisterOnce<IngameRewardRight>("IngameRewardRight");
    // The status strip inside the main HUD, with its icons, grid and tooltip.
    PanelStatusIcon::RegisterComponents();
    // The opponent card's wound grid and icons.
    Ingame_EnemyInfo::RegisterComponents();
    // The character panel's slots, stat list, research perks and small item popup.
    Ingame_CharInfo::RegisterComponents();
    // The parts of the overlays' templates.
    RegisterOnce<IngameReconnectUIControl>("IngameReconnectUIControl");
    RegisterOnce<UpDownEffect>("UpDownEffect");
    RegisterOnce<IngameMapPlace>("IngameMapPlace");
    // The map popup's restriction line, team-mate markers and reveal icons.
    RegisterMiniMapComponents();
    // The restricted-area banner and the last-seconds countdown of the effect layer.
    RegisterOnce<RestrictionAlertControl>("RestrictionAlertControl");
    RegisterOnce<RestrictionPopupControl>("RestrictionPopupControl");
    // The intro's door: its animated object, whose clips call it by name.
    RegisterOnce<DoorAnim>("DoorAnim");
    // The main HUD's template: its buttons, the cut-out anchors and the character picture.
    RegisterOnce<TessTweenButton>("TessTweenButton");
    RegisterOnce<LobbyCustomAnchor>("LobbyCustomAnchor");
    RegisterOnce<SkinRenderer>("SkinRenderer");
    // The item popup's detail widgets, also used by the crafting book and the team views.
    RegisterItemWidgetComponents();
    // The navigator's target picker, made from its own template under the navigator.
    RegisterOnce<NavigatorTargetList>("NavigatorTargetList");
    // The starting-weapon panel's offered weapons.
    RegisterOnce<StartWeaponView>("StartWeaponView");
    RegisterOnce<SelectWeaponType>("SelectWeaponType");
    // The effect layer's parts: damage numbers, the lantern, the coin and the sparkles.
    RegisterMatchEffectComponents();
    // The end panels' broadcast and its parts.
    RegisterEndingComponents();
    // The fight stage and its picture.
    RegisterFightComponents();
    // The field-skill panel's sub-panels, their entries and the area-choice map.
    RegisterFieldSkillComponents();
    // The team panel's alert lines and its alert wheel.
    RegisterOnce<PanelTeamAlert>("PanelTeamAlert");
    RegisterOnce<TeamAlertEntry>("TeamAlertEntry");
    RegisterOnce<PanelSelectTeamAlert>("PanelSelectTeamAlert");
    RegisterOnce<SelectTeamAlertEntry>("SelectTeamAlertEntry");
    // The team views' entries and widgets, the team boxes and the score board.
    RegisterOnce<TeamPlayerStatusViewEntry>("TeamPlayerStatusViewEntry");
    RegisterOnce<TeamPlayerViewEntry>("TeamPlayerViewEntry");
    RegisterOnce<TeamPlayerEquipments>("TeamPlayerEquipments");
    RegisterOnce<TeamPlayerEquipIcon>("TeamPlayerEquipIcon");
    RegisterOnce<TeamReviveView>("TeamReviveView");
    RegisterOnce<TeamInventory>("TeamInventory");
    RegisterOnce<TeamInventoryEntry>("TeamInventoryEntry");
    RegisterOnce<TeamScore>("TeamScore");
    // The match chat's line objects and the emoji picker's buttons.
    RegisterOnce<ChatLog>("ChatLog");
    RegisterOnce<EmojiProperty>("EmojiProperty");
}
