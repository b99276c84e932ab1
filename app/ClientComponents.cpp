/*
 * Makes the component kinds that the client's layouts may name known to the engine, by calling the
 * registration functions of one family after another: the engine's UI toolkit and animation first,
 * then the game's own families, and the development tools at the end. The single function here
 * holds no data and makes no choice; what a family registers is decided in the module its header
 * belongs to. It has to run before a layout is built, since a template can name a kind only once
 * that kind is known. A new family takes two edits here, its include and its call.
 */
#include "app/ClientComponents.h"

#include "core/CoreComponents.h"
#include "data/DataComponents.h"
#include "devtools/DevtoolsComponents.h"
#include "engine/anim/AnimComponents.h"
#include "engine/ui/UIComponents.h"
#include "input/InputComponents.h"
#include "lobby/characters/CharacterComponents.h"
#include "lobby/collection/CollectionComponents.h"
#include "lobby/data/LobbyDataSources.h"
#include "lobby/decoration/DecorationComponents.h"
#include "lobby/dictionary/DictionaryComponents.h"
#include "lobby/draw/DrawComponents.h"
#include "lobby/event/EventComponents.h"
#include "lobby/event/banner/EventBannerComponents.h"
#include "lobby/experiment/ExperimentComponents.h"
#include "lobby/experiment/NavPresetComponents.h"
#include "lobby/live/LiveComponents.h"
#include "lobby/mail/MailComponents.h"
#include "lobby/matchmaking/GameReadyComponents.h"
#include "lobby/matchmaking/RoomPartComponents.h"
#include "lobby/notice/NoticeComponents.h"
#include "lobby/offer/OfferComponents.h"
#include "lobby/panels/LobbyPanelComponents.h"
#include "lobby/pass/PassComponents.h"
#include "lobby/quest/QuestComponents.h"
#include "lobby/rankings/RankingComponents.h"
#include "lobby/room/RoomComponents.h"
#include "lobby/settings/QePushHandler.h"
#include "lobby/settings/SettingsComponents.h"
#include "lobby/shell/LobbySceneComponents.h"
#include "lobby/shell/LobbyShellComponents.h"
#include "lobby/shop/ShopComponents.h"
#include "lobby/social/SocialComponents.h"
#include "lobby/tournament/TournamentComponents.h"
#include "lobby/tournament/TournamentShopComponents.h"
#include "lobby/tournament/VoteAwardComponents.h"
#include "lobby/widgets/OlderLobbyComponents.h"
#include "match/MatchComponents.h"
#include "match/hud/HudComponents.h"
#include "match/scenario/ScenarioLayerComponents.h"
#include "match/session/client/MatchClientComponents.h"
#include "observer/ObserverComponents.h"
#include "observer/broadcast/BroadcastComponents.h"
#include "resources/ResourceComponents.h"
#include "startup/steps/LoadingStepComponents.h"
#include "startup/steps/LoginComponents.h"
#include "startup/steps/OutsideStepComponents.h"
#include "startup/steps/ResourceDownComponents.h"
#include "startup/steps/StartComponents.h"
#include "startup/transfer/TransferComponents.h"
#include "story/ui/StoryTextComponents.h"
#include "tutorial/TutorialComponents.h"
#include "scenario/ScenarioComponents.h"
#include "ui/kit/DisplayKitComponents.h"
#include "ui/kit/EffectComponents.h"
#include "ui/kit/KitComponents.h"
#include "ui/kit/ListComponents.h"
#include "ui/popup/PopupComponents.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeScreenComponents.h"
#include "ui/widgets/WidgetComponents.h"
#include "story/ui/StoryUIComponents.h"

// Runs straight through with no condition: an option cannot leave a family out for one run, and no
// return value is looked at, so a family that cannot register has to report that by itself. The
// calls follow one another on the caller's thread, and the last one has returned when this
// function does.
void RegisterClientComponents()
{
    // The two engine families go in ahead of the game's, so a game family can count on the toolkit
    // and animation calls having run already.
    engine::ui::RegisterUIComponents();
    engine::RegisterAnimComponents();
    RegisterCoreComponents();
    RegisterDataComponents();
    RegisterResourceComponents();
    RegisterScreenComponents();
    RegisterOverlayComponents();
    RegisterPopupComponents();
    RegisterWidgetComponents();
    RegisterEffectComponents();
    RegisterKitComponents();
    RegisterListComponents();
    RegisterDisplayKitComponents();
    RegisterCharacterComponents();
    RegisterCollectionComponents();
    RegisterDictionaryComponents();
    RegisterStartComponents();
    RegisterLoginComponents();
    RegisterMatchClientComponents();
    RegisterPushComponents();
    RegisterLoadingStepComponents();
    RegisterResourceDownComponents();
    // No header included above carries this call's name, so its declaration comes through one that
    // serves more than one family. Searching for the function's name finds it sooner than the
    // include list does.
    RegisterVersionCheckComponents();
    RegisterMatchComponents();
    RegisterOutsideStepComponents();
    RegisterDecorationComponents();
    // Named for data sources rather than components, yet part of the same pass, so the lobby needs
    // no separate start-up call for them.
    RegisterLobbyDataSources();
    RegisterRoomComponents();
    RegisterPassComponents();
    RegisterQuestComponents();
    RegisterTournamentComponents();
    RegisterGameReadyComponents();
    RegisterRoomPartComponents();
    RegisterExperimentComponents();
    RegisterNavPresetComponents();
    RegisterLobbySceneComponents();
    RegisterLobbyShellComponents();
    RegisterOfferComponents();
    RegisterShopComponents();
    RegisterDrawComponents();
    RegisterLobbyPanelComponents();
    RegisterEventBannerComponents();
    RegisterTutorialComponents();
    RegisterScenarioComponents();
    RegisterSettingsComponents();
    RegisterEventComponents();
    RegisterNoticeComponents();
    RegisterMailComponents();
    RegisterHudComponents();
    RegisterSocialComponents();
    RegisterOlderLobbyComponents();
    RegisterObserverComponents();
    RegisterInputComponents();
    RegisterScenarioLayerComponents();
    RegisterTournamentShopComponents();
    RegisterVoteAwardComponents();
    RegisterLiveComponents();
    RegisterBroadcastComponents();
    RegisterRankingComponents();
    RegisterStoryUIComponents();
    RegisterStoryTextComponents();
    // The operator popup and the tool and test scenes' scripts.
    RegisterDevtoolsComponents();
}
