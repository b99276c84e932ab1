#include "match/hud/BattleScreenPanels.h"
#include "match/presentation/result/QeUIB_Tournament_Win_Panel.h"

#include "input/CommandOverlay.h"
#include "input/Ingame_Cursor.h"
#include "match/hud/CastingUI.h"
#include "match/hud/MatchKeyDriver.h"
#include "match/hud/FieldSkillPanel.h"
#include "match/hud/ChattingManager.h"
#include "match/hud/Ingame_Choices.h"
#include "match/hud/Ingame_Emoji.h"
#include "match/hud/Ingame_SmartCommand.h"
#include "match/hud/IngameLoading.h"
#include "match/hud/IngameUIManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_MiniMap.h"
#include "match/hud/Ingame_CharInfo.h"
#include "match/hud/Ingame_AliveList.h"
#include "match/hud/Ingame_EnemyInfo.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/Ingame_Rest.h"
#include "match/hud/InventoryRotate.h"
#include "match/hud/PanelAllTeamPlayers.h"
#include "match/hud/PanelTeamStatus.h"
#include "match/hud/PanelHacking.h"
#include "match/hud/PanelReviveGage.h"
#include "match/hud/PanelSkillCasting.h"
#include "match/hud/PanelStartWeapon.h"
#include "match/hud/PanelTextAlert.h"
#include "match/hud/PanelTooltip.h"
#include "match/hud/WarningNotiBoxEffect.h"
#include "match/items/Ingame_Corpse.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/items/Ingame_MakeItem.h"
#include "match/items/Ingame_RememberBox.h"
#include "match/items/Ingame_StartEquip.h"
#include "match/items/Ingame_TreeNavigator.h"
#include "match/presentation/BackGroundMapEffect.h"
#include "match/presentation/BattleCharacter.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/effects/BloodEffect.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/DoorAnimationManager.h"
#include "match/presentation/EventEffect.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/presentation/ending/GameWinEffect.h"
#include "match/presentation/IntroEffect.h"
#include "match/presentation/MoveMapEffect.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/presentation/result/Ingame_Result_Players.h"
#include "match/presentation/result/QeUIB_Share.h"
#include "match/presentation/result/RankDownEffect.h"
#include "match/presentation/result/RankUpEffect.h"
#include "match/state/SearchManager.h"
#include "ui/popup/PopUpControl.h"

namespace
{

BattlePanelList MakePanels()
{
    BattlePanelList panels;
    // The screen's managers first: panels may look them up when they wake.
    // The overlays' front desk, with the reconnect countdown and the weak-connection icon.
    panels.Add<IngameUIManager>("IngameUIManager", "UIB_UIManager");
    panels.Add<Ingame_MainCollider>("Ingame_MainCollider", "UIB_MainCollider");
    panels.Add<SearchManager>("SearchManager");
    // The older popup the match's own dialogs go through (the reconnect's last question among
    // them); the HUD hands it the popup's instance when it sets up, so it comes first.
    panels.Add<PopUpControl>("PopUp", "PopUp");
    // The HUD; its template carries the action log and the notice column.
    panels.Add<Ingame_Basic>("Ingame_Basic", "UIB_Basic");
    panels.Add<Ingame_MiniMap>("Ingame_MiniMap", "UIB_MiniMap");
    panels.Add<ChattingManager>("ChattingManager", "UIB_Chatting");
    // The emoji picker beside the chat button; it stays shown and toggles its own picker.
    panels.Add<Ingame_Emoji>("Ingame_Emoji", "UIB_Emoji");
    panels.Add<Ingame_SmartCommand>("Ingame_SmartCommand", "UIB_SmartCommand");
    panels.Add<CastingUI>("CastingUI", "UIB_CastingUI");
    panels.Add<PanelSkillCasting>("PanelSkillCasting", "UIB_SkillCasting");
    panels.Add<PanelHacking>("PanelHacking", "UIB_Hacking");
    panels.Add<PanelReviveGage>("PanelReviveGage", "UIB_ReviveGage");
    panels.Add<PanelTextAlert>("PanelTextAlert", "UIB_TextAlert");
    panels.Add<PanelTooltip>("PanelTooltip", "UIB_Tooltip");
    panels.Add<PanelStartWeapon>("PanelStartWeapon", "UIB_StartWeapon");
    // Hidden until the layout shows it; it pulses while shown.
    panels.Add<WarningNotiBoxEffect>("WarningNotiBoxEffect", "UIB_WarningNotiBox");
    panels.Add<FieldSkillPanel>("FieldSkillPanel", "UIB_FieldSkillPanel");
    panels.Add<InventoryRotate>("InventoryRotate", "UIB_InventoryRotate");
    // The team panel and the status strip hide themselves outside the team modes.
    panels.Add<PanelAllTeamPlayers>("PanelAllTeamPlayers", "UIB_AllTeamPlayers");
    panels.Add<PanelTeamStatus>("PanelTeamStatus", "UIB_TeamStatus");
    panels.Add<Ingame_Rest>("Ingame_Rest", "UIB_Rest");
    panels.Add<Ingame_CharInfo>("Ingame_CharInfo", "UIB_CharInfo");
    // Items.
    panels.Add<Ingame_ItemPopup>("Ingame_ItemPopup", "UIB_ItemPopup");
    panels.Add<Ingame_Corpse>("Ingame_Corpse", "UIB_Corpse");
    panels.Add<Ingame_MakeItem>("Ingame_MakeItem", "UIB_MakeItem");
    panels.Add<Ingame_RememberBox>("Ingame_RememberBox", "UIB_RememberBox");
    panels.Add<Ingame_TreeNavigator>("Ingame_TreeNavigator", "UIB_TreeNavigator");
    panels.Add<Ingame_StartEquip>("Ingame_StartEquip", "UIB_StartEquip");
    panels.Add<Ingame_AliveList>("Ingame_AliveList", "UIB_AliveList");
    // Presentation and the end of the match.
    panels.Add<BattleManager>("BattleManager");
    // The fight stage: the opponent's picture in front of the blurred background.
    panels.Add<BattleCharacter>("BattleCharacter", "UIB_BattleCharacter");
    // The opponent's card in a fight; shown by the fight, never opened.
    panels.Add<Ingame_EnemyInfo>("Ingame_EnemyInfo", "UIB_EnemyInfo");
    panels.Add<EffectManager>("EffectManager", "UIB_EffectManager");
    panels.Add<BloodEffect>("BloodEffect", "UIB_BloodEffect");
    panels.Add<MoveMapEffect>("MoveMapEffect", "UIB_MoveMapEffect");
    panels.Add<GameOverEffect>("GameOverEffect", "UIB_GameOver");
    panels.Add<GameWinEffect>("GameWinEffect", "UIB_GameWin");
    // Before the result screen, which takes the scene's first active share card when it wakes.
    panels.Add<QeUIB_Share>("QeUIB_Share", "UIB_Share");
    panels.Add<Ingame_Result>("Ingame_Result", "UIB_Result");
    // Over the result: the league change and the tournament's placing.
    panels.Add<RankUpEffect>("RankUpEffect", "UIB_RankUpEffect");
    panels.Add<RankDownEffect>("RankDownEffect", "UIB_RankDownEffect");
    panels.Add<QeUIB_Tournament_Win_Panel>("QeUIB_Tournament_Win_Panel", "UIB_Tournament_Win_Panel");
    panels.Add<Ingame_Result_Players>("Ingame_Result_Players", "UIB_ResultPlayers");
    // Search: the walk on the map background, the clue's choices.
    panels.Add<BackGroundMapEffect>("BackGroundMapEffect", "UIB_BackGroundMapEffect");
    panels.Add<Ingame_Choices>("Ingame_Choices", "UIB_Choices");
    // Over everything but the intro: the loading overlay.
    panels.Add<IngameLoading>("IngameLoading", "UIB_Loading");
    // The door the intro opens, under the intro's shade; the intro finds it beside itself.
    panels.Add<DoorAnimationManager>("DoorAnimationManager", "UIB_Door");
    // The intro last: it covers the screen until the match starts.
    panels.Add<IntroEffect>("IntroEffect", "UIB_IntroEffect");
    // Area: the event banners.
    panels.Add<EventEffect>("EventEffect", "UIB_EventEffect");
    // Keys: the hints over the HUD and the key cursor (both in the screen's own template), and the
    // driver that runs the key controllers once the panels above exist.
    panels.Add<CommandOverlay>("CommandOverlay");
    panels.Add<Ingame_Cursor>("Ingame_Cursor");
    panels.Add<MatchKeyDriver>("MatchKeyDriver");
    return panels;
}

} // namespace

const BattlePanelList& BattleScreenPanels()
{
    static const BattlePanelList panels = MakePanels();
    return panels;
}
