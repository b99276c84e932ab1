#include "app/ClientComponents.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/ObjectTemplate.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"
#include "support/ResourceFixture.h"
#include "support/UITestRoot.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

// Every component kind a layout may name. A component class that a layout could carry belongs
// here and in its folder's registration.
const char* const kLayoutKinds[] = {
    // engine: toolkit and camera
    "UIWidget", "UIPanel", "UILabel", "UISprite", "UITexture", "UIBoxCollider", "Camera", "UICamera",
    "UIRoot", "UIAnchor", "UIGrid", "UITable", "UIScrollView", "UIDragScrollView", "SpringPanel",
    "UIWrapContent", "UICenterOnChild", "UICenterOnClick", "UIToggle", "UIProgressBar", "UISlider", "UIInput",
    "UIButtonColor", "UIButton", "UIButtonScale", "UIEventTrigger", "UISpriteAnimation", "Typewriter",
    // engine: the canvas widgets
    "Canvas", "RectTransform", "CanvasGroup", "Image", "RawImage", "Text", "Button", "InputField",
    // engine: tweens, animator, particles
    "TweenPosition", "TweenRotation", "TweenScale", "TweenAlpha", "TweenColor", "TweenWidth", "TweenHeight",
    "TweenSliderValue", "TweenPlayer", "Animator", "KeyframeAnimation", "ParticleSystem",
    // core, data, resources
    "FPSDisplay", "FrameChecker", "DebugInfo", "TouchGesture", "TessAndroidLibsBridge",
    "TessPermissionChecker", "DelegateToNativeiOS", "LocalizationData", "QeUIAtlas",
    // screens and overlays
    "QeFadeControl", "QeNotchAnchor", "QeUIFullScreenSize", "QeUIRotateControl", "QeUILogoIcon",
    "QeGlobalObject", "QeBattleSceneObject", "QeUIScrollViewAnchor", "QeUIL_Guide_Popup", "QeUIL_RewardPopup",
    "QeUI_Dot", "QeUIScene", "QeUIG_Loading", "QeUIG_Door", "QeUIG_FadeInOut", "QeUIG_MessageBox",
    "QeUIG_MessageBox_Input", "QeUIG_MessageBox_Input_Purchase", "QeUIG_ToolTipBox", "PopUpControl",
    // the older popup's parts
    "Popup_Button", "Popup_Substance", "Popup_Image", "Popup_Input", "Popup_Reward", "Popup_Tooltip",
    // widgets
    "QeUIButton", "QeUIButton_Util", "QeUITabButton", "QeUIToggleOnOff", "QeUISlider", "QeUIComboBox",
    "QeUIComboBoxInfo", "QeUIScrollView", "QeUIWrapContent", "QeUI_CenterOnChild", "QeUITooltipController",
    "QeUIListItem",
    // kit: effects
    "DelegateQueueControl", "AlphaMask", "LabelEffector", "LabelEffectorEntry", "Label_Animation",
    "FillAmount_Animation", "Depth_Animation",
    // kit: display and layout
    "GoogleUILabel", "TypewriterScrollView", "TessRatioScale", "QeRatioScale", "TessMaskLetterbox",
    "TessNotchScreenHelper", "TessTableBackGround", "TessTooltip", "TessImageRenderer", "TessByteCount",
    // shared lobby widgets, character screens and the 2D model runtimes
    "QeUIL_CodeInputPopup", "QeUIL_ButtonPopup", "QeUIL_ExpiredTimeLabel", "QeUIL_DropDown_Panel",
    "QeUIL_DropDown_Item", "QeUIL_Share", "CursorUI", "LobbyCustomAnchor", "SkinRenderer", "ShaderLinker",
    "QeUIL_CharacterDetail", "QeUIL_CharacterDetail_Skin", "MeshRenderer", "DeformableRenderController",
    "DeformableMaskController", "SkeletalAnimation", "SortingGroup",
    // the character detail screen's stats, story and promotion
    "QeUIL_CharacterDetail_Stat_Item", "QeUIL_CharacterDetail_Mastery_Item",
    "QeUIL_CharacterDetail_Stat_Popup", "QeUIL_CharacterDetail_Story_Popup",
    "QeUIL_CharacterDetail_Story_Item", "QeUIL_CharacterDetail_Promotion_Popup",
    "QeUIL_CharacterDetail_Promotion_Ani_Popup",
    // start scene and the match socket object
    "QeStartSceneObject", "QeUIS_StartSceneUI", "QeUIS_MessageBox", "QeUIS_ProgressMessage",
    "QeUIS_AccessTerms", "Ingame_Socket",
    // the start-up's loading steps and the plug-in objects they make
    "QeUIS_Step_OBB", "QeUIS_Step_Logo", "QeUIS_Step_DetermineServer", "QeUIS_Step_InitalizePlugin",
    "QeUIS_Step_GameTextLoad", "QeUIS_Step_GameDBLoad", "QeUIS_Step_PromotionInfoLoad",
    "QeUIS_Step_ScenarioRequest", "QeUIS_Step_Push", "QeTextureLoader", "SwearWordManager",
    "InternetReachabilityVerifier", "QePushInit",
    // the sign-in step
    "QeUIS_Step_Login",
    // the asset-bundle download step
    "QeUIS_Step_ResourceDown",
    // the version check step and its account-transfer popup
    "QeUIS_Step_VersionCheck", "QeUIS_TransferAccount", "QeUIS_TransferAccount_NoticeTransfer_Android",
    "QeUIS_TransferAccount_NoticeTransfer_IOS", "QeUIS_TransferAccount_CodeIssue",
    "QeUIS_TransferAccount_NoticeMigration", "QeUIS_TransferAccount_Migration_Android",
    "QeUIS_TransferAccount_Migration_IOS", "QeUIS_TransferAccount_CodeEnter",
    "QeUIS_TransferAccount_SelectUserAccount", "QeUIS_TransferAccount_SelectUserAccount_Item",
    // the match connection
    "IngameClient", "Ingame_Socket_Notification", "Team_Socket_Notification", "Observer_Socket_Notification",
    "TeamStatusSender",
    // start-up steps outside the queues
    "QeUIS_Step_VersionTextDown", "QeUIS_Step_TermsAgree", "QeUIS_Step_InitKelvo", "QeUIS_Step_SelectServer",
    // the lobby decoration and the avatar rooms, with the engine's triggers and drag
    "QeUIL_LobbyBackground", "SDCharacter", "SDCharacterAnimation", "SDCharacterConfig", "SDCharacterManager",
    "SDMessageBox", "SDTalk", "SDTalkManager", "ObjectInteraction", "BedInteraction", "StoolInteraction",
    "Test_Interaction", "BoxCollider2D", "CapsuleCollider2D", "UIDragObject",
    // the research room and the avatar rooms screens, their item viewer, popups, characters and pickers
    "QeUIL_ResearchRoom", "QeUIL_SDRoom", "QeUIL_ResearchRoomItemViewer", "AdUIL_ResearchRoomViewerItem",
    "QeUIL_SDRoomPopup", "QeUIL_SDRoomSimplePurchasePopup", "QeUIL_ModelMotionViewer", "LobbyRoomCharacter",
    "CharAnimationControl", "AvatarPopup", "FurniturePopup", "BackgroundPopup", "AvatarItem", "FurnitureItem",
    "BackgroundItem", "AvatarItemRow", "FurnitureItemRow", "RoomPickerControl",
    // the waiting room
    "QeUIL_GameWaiting", "QeUIL_GameWaitingPart_Normal", "QeUIL_GameWaitingPart_Team",
    "QeUIL_GameWaiting_Item", "QeUIL_GameWaiting", "QeUIL_GameWaitingPart_Normal",
    "QeUIL_GameWaitingPart_Team", "QeUIL_InviteFriend_Popup", "QeUIL_InviteFrined_Item",
    // the game-ready screen, its parts and loadout panel, and the training room
    "QeUIL_GameReady", "QeUIL_GameReadyPart_MultiPlay", "QeUIL_GameReadyPart_SinglePlay",
    "QeUIL_GameReadyPart_TeamRoom", "QeUIL_GameReadySetting", "QeUIL_GameReady_Booster",
    "QeUIL_GameReady_SupplyBox", "QeUIL_TrainingRoom",
    // the season pass's detail screen and its chapter list
    "QeUIL_IlvennePassDetail", "QeUIL_IlvennePassStoryArchivePopup", "QeUIL_IlvennePassStoryItem",
    // the season pass's track, cells, popups and archive
    "QeUIL_IlvennePassStoryPopup", "QeUIL_IlvenneStoryPopup", "QeUIL_IlvennePassReward",
    "QeUIL_IlvennePassPaidReward", "QeUIL_IlvennePassStepItem", "QeUIL_IlvennePassRewardItem",
    "QeUIL_IlvennePassCompensation", "QeUIL_IlvennePassPaidPopup", "QeUIL_IlvennePassVHPassPopup",
    "QeUIL_IlvennePassItemReviewPopup", "QeUIL_IlvennePassArchive", "QeUIL_IlvennePassArchiveItem",
    "QeUIL_IlvennePassArchivePopup",
    // the quest screen
    "QeUIL_Quest", "QeUIL_QuestPart_Daily", "QeUIL_QuestPart_Weekly", "QeUIL_QuestWeekly_Award_Item",
    "QeUIL_QuestPart_Ilvenne", "QeUIL_QuestPart_Growth", "QeUIL_QuestGrowth_Item", "QeUIL_Quest_Item",
    "QeUIL_QuestIlvenne_Item", "QeUIL_Quest_Help_Popup",
    // the loadout panel's blocks and rows, its help and its two choice popups with their cells
    "QeUIL_GameReady_Perk", "QeUIL_GameReady_Potential", "QeUIL_GameReady_Booster_Item",
    "QeUIL_GameReady_Help_Popup", "QeUIL_GameReadySetting_Perk_Popup", "QeUIL_GameReadySetting_Perk_Item",
    "QeUIL_GameReadySetting_Potential_Popup", "QeUIL_GameReadySetting_Potential_Item",
    "Lobby_WaitRoom_PotentialToolTip",
    // the experiment screen, its perk-set and potential tabs, the perk-set editor and its popup,
    // the simple purchase popup
    "QeUIL_Experiment", "QeUIL_ExperimentPart_Perk", "QeUIL_Experiment_PerkItem",
    "QeUIL_ExperimentPart_Potential", "QeUIL_Experiment_PotentialItem", "QeUIL_Experiment_Perk_Edit",
    "QeUIL_Experiment_Perk_Edit_Select_Popup", "QeUIL_Experiment_Perk_Edit_Select_Item", "ResearchMark",
    "QeUIL_Simple_Purchase_Popup",
    // the experiment screen's navigator preset tab, its item picker and the item browser
    "QeUIL_ExperimentPart_Preset", "QeUIL_Experiment_Preset_Item", "QeUIL_Experiment_Preset_Popup",
    "QeUIL_Experiment_Preset_Popup_Item", "QeUIL_Dictionary_ItemView",
    // lobby scene
    "QeLobbySceneObject",
    // the lobby screen, its character and the lobby overlay with its bar and currency cells
    "QeUIL_Lobby", "QeUIL_LobbyCharacter", "QeUIL_LobbyGlobalUI", "QeUIL_LobbyGlobalUI_NaviBar",
    "QeUIL_LobbyGlobalUI_GoodsItem", "QeUIL_MatchingUI", "LobbyGameModeTooltip", "LobbyGameModeTootipEntry",
    "QeUIL_Lobby_TournamentInfo", "MatchingAnimaton",
    // the lobby's offer queue and its pages
    "QeUIL_Lobby_EventBannerPopupViewer", "QeUIL_Lobby_EventBannerPopup_PromotionPack",
    "QeUIL_Lobby_EventBannerPopup_SkinPack", "QeUIL_Lobby_EventBannerPopup_DailyPack",
    "QeUIL_Lobby_EventBannerPopup_FirstInApp",
    // the shop screen with its tab parts, its goods cell, category block and product picture
    "QeUIL_ShopItem", "QeUIL_ShopCategoryItem", "ProductRenderer", "QeUIL_Shop", "QeUIL_ShopPart_Recommend",
    "QeUIL_ShopPart_IAP", "QeUIL_ShopPart_Item", "QeUIL_ShopPart_Skin", "QeUIL_ShopPart_VoicePack",
    "QeUIL_ShopPart_Potential",
    // the skin collection screen, its parts, cells and wallpaper
    "QeUIL_SkinCollection", "QeUIL_SkinCollectionPart_ThemeCollection",
    "QeUIL_SkinCollectionPart_SkinCollection", "QeUIL_SkinCollectionPart_CharacterCollection",
    "QeUIL_SkinCollection_ThemeItem", "QeUIL_SkinCollection_ThemeItemSkinIcon", "QeUIL_SkinCollection_Item",
    "QeUIL_SkinCollection_CharacterItem", "QeUIL_SkinCollection_Wallpaper",
    // the encyclopedia, its parts and page views, and its item, area and animal popups with their cells
    "QeUIL_Dictionary", "QeUIL_DictionaryPart_Item", "QeUIL_DictionaryPart_SearchItem",
    "QeUIL_DictionaryPart_Area", "QeUIL_DictionaryPart_WildAnimals", "QeUIL_DictionaryPart_Guide",
    "QeUIL_DictionaryPart_ResearchBackground", "QeUIL_Dictionary_GuideDetailView",
    "QeUIL_Dictionary_GuideDetailView_Item", "QeUIL_Dictionary_ResearchBackgroundDetailView",
    "QeUIL_Dictionary_ResearchBackgroundDetailView_Item", "QeUIL_Dictionary_ItemDetailPopup",
    "QeUIL_Dictionary_EquipmentPopup_TreeItem", "QeUIL_Dictionary_EquipmentPopup_HighRankItem",
    "QeUIL_Dictionary_AreaDetailPopup", "QeUIL_Dictionary_AreaDetailPopup_CategoryItem",
    "QeUIL_Dictionary_AreaDetailPopup_Item", "QeUIL_Dictionary_WildAnimalsPopup",
    "QeUIL_Dictionary_WildAnimalsPopup_Item",
    // the featured tab's banner strip with its two kinds of banner, and the stand-alone skin tile
    "QeUIL_ShopBannerViewer", "QeUIL_ShopBannerItem_Normal", "QeUIL_ShopBannerItem_SkinPack",
    "ShopHomeSkinObject",
    // the settings popup and its pages
    "QeUIL_SettingPopup", "QeUIL_Setting_Basic", "QeUIL_Setting_Game", "QeUIL_Setting_Steam",
    "QeUIL_Setting_SteamKeyItem", "QeUIL_GameRatingPopup",
    // the event popup and its attendance, first-purchase and gem-use tabs
    "QeUIL_EventPopup", "QeUIL_EventPopup_Attendance", "QeUIL_EventPopup_Attendance_Repeat",
    "QeUIL_EventPopup_Attendance_Item", "QeUIL_EventPopup_FirstInapp", "QeUIL_EventPopup_FirstInapp_Item",
    "QeUIL_EventPopup_UseGem", "QeUIL_EventPopup_UseGem_Item",
    // the mailbox, its rows and its popup
    "QeUIL_MailBox", "QeUIL_MailBox_Item", "QeUIL_MailBoxRewardPopup",
    // the lobby's ban list and terms popups and its simple combo box
    "QeUIL_BanPopup", "QeUIL_TermAgreePopup", "QeUIL_SimpleComboBox",
    // the promotion notice popup
    "QeUIL_NoticePopup",
    // the lobby's pass button, live reminder and the revival countdown of a dead character
    "QeUIL_LobbyIpassButton", "QeUIL_LobbyVHLive", "QeUIL_DeadMark",
    // the lobby's small widgets: buff strip, tab marker, account link, tips, vote icon, daily marks,
    // guide button, shade and background marker
    "QeUIL_BuffUI", "QeUIL_BuffUI_Item", "QeUIL_Tab", "QeUIL_SocialButton", "LobbyUserGameTip",
    "LobbyVoteAlertIcon", "LobbyDailyMissions", "LobbyDailyMissionEntry", "LobbyGiudeButton",
    "LobbyBackShadeAnchors", "QeUIL_BackgroundViewerItem",
    // the older lobby's covers, entry switch, guide arrow, skin-name slide, tab strip, goods cards with
    // their price line, the draw-card glow and the pass opening's date effect
    "Lobby_Fade", "Lobby_Loading", "Lobby_Animation_Manager", "Lobby_Indicator", "Lobby_SkinName_Anim",
    "Lobby_Tab_Control", "LobbyGoodsCard", "LobbyGoodsCardGroup", "PriceLabel", "GorrinsPoint_Touch",
    "PassOpeningEffect", "PassOpeningDigit",
    // the older lobby panels: the big popup control, tabbed sub-views and their tabs, character pictures
    "BigPopupControl", "ContainerSubView", "ContainerTabItem", "CharacterPackItem",
    // the lobby's banner strip and its kinds of banner
    "QeUIL_Lobby_EventBannerViewer", "QeUIL_Lobby_EventBanner_Normal",
    "QeUIL_Lobby_EventBanner_PromotionPack", "QeUIL_Lobby_EventBanner_SkinPack",
    "QeUIL_Lobby_EventBanner_ConfirmedPickUp",
    // the draw screen's pick-up tab: its board slots, main prize, information panel and result popup
    "QeUIL_TechnologyPart_ConfirmedPickUp", "QeUIL_Tecgnology_ConfirmedPickUp_SubItem",
    "QeUIL_Tecgnology_ConfirmedPickUp_MainItem", "QeUIL_Tecgnology_ConfirmedPickUp_Info",
    "QeUIL_TechnologyConfirmedPickUp", "QeUIL_TechnologyConfirmedPickUp_Item",
    // the match screen and the objects it holds
    "QeUIB_Battle", "IngameUIManager", "Ingame_MainCollider", "SearchManager", "Ingame_Basic",
    "Ingame_MiniMap", "ChattingManager", "CastingUI", "PanelHacking", "PanelAllTeamPlayers", "Ingame_Rest",
    "Ingame_CharInfo", "Ingame_ItemPopup", "Ingame_Corpse", "Ingame_MakeItem", "Ingame_RememberBox",
    "Ingame_TreeNavigator", "Ingame_StartEquip", "BattleManager", "EffectManager", "MoveMapEffect",
    "GameOverEffect", "GameWinEffect", "Ingame_Result", "Ingame_Result_Players", "IntroEffect",
    // the main HUD's action log and notice column
    "ActionLogUI", "ActionLogObject", "ActionNoticeLogUI",
    // the skill buttons, their covers and cut-in, the stance choice and the mastery badge and box
    "SkillButton", "ButtonCoolDownControl", "SkillEffectManager", "SleepLoopEffect", "CharacterStanceButton",
    "MasteryUI", "MasteryEffect", "MasteryBox",
    // the result screen's player rows, their slots and tooltip, and its level bar
    "ResultPlayerItem", "ResultDetailItem", "Result_Tooltip", "IngameUserInfo",
    // the result screen's reward columns and their rows
    "IngameRewardEntry", "IngmeRewardLeft", "IngameRewardRight",
    // the main HUD's status strip
    "PanelStatusIcon", "StatusIcon", "StatusIconGrid", "StatusIconTooltip",
    // the team panel's alert lines and its alert wheel
    "PanelTeamAlert", "TeamAlertEntry", "PanelSelectTeamAlert", "SelectTeamAlertEntry",
    // the pass-code scene, the blood overlay and the end panels' broadcast with its parts
    "CheckHackStatus", "BloodEffect", "EndGameAnimation", "EndGameKeySound", "EndGameNext",
    "EndGameTypewriter", "EquipmentSlotType", "OldTvTubeFilter", "OldTvScreenFilter", "Observer_EndEffect",
    "Spectator_Background",
    // the waiting room's team pick, its slots and list cells
    "QeUIL_GameWaitingPart_TeamRoom", "QeUIL_GameWaiting_TeamRoom_Player_Item",
    "QeUIL_GameWaiting_TeamRoom_Character_Item", "QeUIL_GameWaiting_TeamRoom_Skin_Item",
    // the game-ready screen's single-play and team room parts, the room chats, the lobby team chat
    "QeUIL_GameReadyPart_SinglePlay", "QeUIL_GameReadyPart_TeamRoom", "QeUIL_GameReady_TeamRoom_Player_Item",
    "QeUIL_Chat", "QeUIL_Chat_Matching", "QeUIL_Chat_Item", "QeUIL_LobbyTeamChat",
    "QeUIL_LobbyTeamChat_User_Item",
    // the word filter's list
    "SwearWordData", "SwearWordDataLoader",
    // the event banners
    "EventEffect",
    // the search walk and the clue's answers
    "BackGroundMapEffect", "Ingame_Choices",
    // the fight stage, its picture and the spectator's fight views
    "BattleCharacter", "BattleCharacterEffect", "IngameSkinRenderer", "PlayerRenderer", "PlayerActionUI",
    "EnemyPlayerRenderer", "EnemyPlayerActionUI",
    // the shared overlays, the text alert, the tooltip with its arrow and the warning box
    "IngameLoading", "IngameReconnectUIControl", "IngameMapPlace", "PanelTextAlert", "PanelTooltip",
    "UpDownEffect", "WarningNotiBoxEffect",
    // the map popup's restriction line, team-mate markers and reveal icons
    "MiniMapDesc", "MiniMapTeamCountView", "FieldMapSkillIcon",
    // the field-skill panel's sub-panels, their entries and the area-choice map
    "FieldSkillSubPanel", "CallOfVirovoSubPanel", "CallOfVirovoSubPanelItem", "ConsecrationSubPanel",
    "ConsecrationSubPanelItem", "RobotSubPanel", "RobotSubPanelItem", "FieldSkillPanelMinimap",
    "FieldSkillPanelField",
    // the character panel's slots, stat list, research perks and small item popup
    "CharInfoEquipItem", "Ingame_CharInfo_Stat", "Ingame_CharInfo_Research", "CharInfo_ItemPopup",
    // the starting-weapon panel and its offered weapons
    "PanelStartWeapon", "StartWeaponView", "SelectWeaponType",
    // the observer scene: its script, front desk, background, frame, the two views with the map's
    // zones and the live log's rows, the field effects and the end and result panels
    "QeObserverSceneObject", "SpectatorUIManager", "SpectatorBackgroundAnimation", "SpectateCommonUI",
    "AllPlayerUI", "PlayerIcon", "Spectator_AliveList", "RestrictionTimeLabel", "SpectatorDefaultPanel",
    "Spectator_Minimap", "SpectateMapZone", "MiniMapIconZone", "PlayerMapMark", "PlayerDeadEffect",
    "MapFieldObject", "MapFieldSound", "MapFieldStatusEffect", "MobFieldObject", "SpectateLogPanel",
    "SpectateLiveLogItem", "SpectateLogMessageTable", "SpectateLogImageGrid", "SpectatorDetailPanel",
    "SpectateDetailCenterUI", "SpectatorFieldEffect", "Spectator_PlayerUI", "Observer_Result",
    // the one-player view: the watched player's panel, its icons and slots, the two figures
    "SpectatePlayerProfile", "SpectatePlayerLifeBar", "SpectatePlayerEquipSlot", "SpectatePlayerInventorySlot",
    "SimpleEventEffectUI", "SimpleEventTag", "SpectatorStatusIconPanel", "Spectator_StatusIcon",
    "SpectateStatusIconGrid", "PlayerMainSkillUI", "TargetPlayerRenderer", "TargetPlayerActionUI",
    "PlayerMessageBox", "SpectatePlayerEffect", "SpectateSkinRenderer",
    // the back key of the battle scenes
    "BackKeyControl",
    // the match scene's scenario layer: its door, whole-screen widgets and skip button
    "DoorAnimationManager", "FadeUI", "FogUI", "IntroUI", "SkipUI",
    // the tournament shop with its cells, drop-down rows and featured banner, and the vote award
    // ceremony with its parts and the vote reveal
    "QeUIL_TournamentShop", "QeUIL_TournamentShop_Item", "QeUIL_Tournament_Shop_DropBox_Item",
    "QeUIL_TournamentShop_Banner_Item", "Award_Master", "Award_Character", "Award_Days", "Award_TotalVote",
    "Award_EndGraph", "Award_Font", "Vote_Animation",
    // the live screen and its setting popup
    "QeUIL_VHLive", "QeUIL_VHLivePart_VHLive", "QeUIL_VHLivePart_VHLive_Item", "QeUIL_VHLivePart_VHLive_Item_Tag",
    "QeUIL_VHLivePart_Help", "QeUIL_VHLivePart_WaitingRoom", "QeUIL_VHLive_SettingPopup",
    // the ready rooms' list and the big popup's ready-room, prize and text views
    "BroadcastPanel", "BroadcastReady", "BroadcastReadyRoomItem", "BroadcastReadyView", "RewardView", "TextView",
    "BroadcastSettingView",
    // the profile screen, its base part, the card and league info with their cells and rows, the
    // profile badge and the nickname change popup
    "QeUIL_Profile", "QeUIL_ProfilePart", "QeUIL_ProfilePart_Profile", "QeUIL_ProfilePart_LeagueInfo",
    "QeUIL_ProfileRecordItem", "QeUIL_ProfileLeagueItem", "ProfileButton", "QeUIL_NickChangePopup",
    // the community screen, its three tabs, their rows, the friend tab's boxes and the search card
    "QeUIL_Community", "QeUIL_CommunityPart_Friend", "QeUIL_Community_FriendItem",
    "QeUIL_Community_FriendInfoBox", "QeUIL_Community_FriendInfoBox_InfoBox",
    "QeUIL_Community_FriendInfoBox_DeleteBox", "QeUIL_Community_RemoveUserItem",
    "QeUIL_CommunityPart_Request", "QeUIL_Community_RequestItem", "QeUIL_CommunityPart_AddFriend",
    "QeUIL_Community_SearchInfo", "QeUIL_Community_AddFriendItem",
    // the story's dialogue boxes, their text and indicator, and the backlog with its rows
    "RevealableUIText", "QuilCustomDialogue", "QuilCustomFrameLessDialogue", "QuilCustomInputIndicator",
    "QuilCustomBacklog", "QuilCustomBacklogMessage",
    // the story screen's controller, buttons and popups
    "QuilCustomUIController", "QuilCustomUIButton", "QuilCustomPopup", "QeUIT_BasePopup", "QeUIT_SimplePopup",
    "QeUIT_NickChangePopup",
    // the developer tools: the operator popup, the story-script tools and the test scenes' scripts
    "QeUIL_AdminPopup", "QeStoryScriptUIManager", "IlvenneStoryTool", "IlvenneStoryPlayer", "testBattleManager",
    "TestZone_Switch", "TestZone_PreviewSwitch", "TestPotentialAnim", "SoundTest", "QeMotionTestModule",
    // the scenario layer: the interpreter, its picture pool and capture, the talking widgets with
    // their typing effect, the debugger and the fragment runner
    "Scenario.ScenarioManager", "UITexturePool", "ScreenCapture", "ScenarioUI.DialogueUI",
    "ScenarioUI.ConversationUI", "ScenarioUI.ChoiceUI", "ScenarioUI.ScenarioTypewriter", "ScenarioDebugger",
    "Scenario.ScenarioTest"};

class ComponentKinds : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        ResetManagers();
        RegisterClientComponents();
        root = std::make_unique<engine::UITestRoot>(services);
    }
    void TearDown() override
    {
        root.reset();
        ResourceFixture::TearDown();
        ResetManagers();
    }
    static void ResetManagers()
    {
        QeUIManager::ResetInstanceForTests();
        QeUIPopupManager::ResetInstanceForTests();
        QeGameManager::ResetInstanceForTests();
        QeTutorialManager::ResetInstanceForTests();
        QeSoundManager::ResetInstanceForTests();
    }

    engine::ScopedFakeServices services;
    std::unique_ptr<engine::UITestRoot> root;
};

TEST_F(ComponentKinds, EveryLayoutKindIsRegistered)
{
    for (const char* kind : kLayoutKinds)
        EXPECT_TRUE(engine::ComponentFactory::Contains(kind)) << kind;
    RegisterClientComponents();
    EXPECT_FALSE(logs->Contains(engine::LogLevel::Error, "registered already"))
        << "registering again changes nothing";
}

TEST_F(ComponentKinds, EveryRegisteredKindIsMadeFromATemplateWithoutAFault)
{
    for (const std::string& kind : engine::ComponentFactory::TypeNames())
    {
        logs->Clear();
        auto layout = engine::ObjectTemplateFromJson(
            kind + ".prefab", {{"name", "Holder_" + kind}, {"components", {{{"type", kind}}}}});
        ASSERT_NE(layout, nullptr) << kind;
        engine::SceneObject* object = layout->Instantiate(root->Root());
        Step();
        ASSERT_GE(object->ComponentCount(), 1u) << kind;
        EXPECT_EQ(object->ComponentAt(0)->TypeName(), engine::ComponentFactory::Create(kind)->TypeName())
            << kind;
        for (const char* fault : {"[ObjectTemplate]", "could not read its properties", "the default is kept"})
            EXPECT_FALSE(logs->Contains(fault)) << kind << ": " << fault;
        engine::Destroy(object);
        Step();
    }
}

} // namespace
