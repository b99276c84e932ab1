// The lobby home as the benchmarks measure it: the shipped screen and overlay (content/lobby
// "UIL_Lobby" and "UIL_LobbyGlobalUI", the built-in root and global overlays), made by the screen
// manager in the lobby scene as the lobby's script makes them, for a signed-in player on the fake
// platform services, with its menu window open, three buffs, a dead character counting its revival
// down, a pass and a tournament. One world per process at a time: it resets the managers.
#pragma once
#include "core/QeE_GAMESCENE_TYPE.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/log/Log.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/Services.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "lobby/characters/CharacterComponents.h"
#include "lobby/characters/QeUIL_DeadMark.h"
#include "lobby/pass/QeIlvennePassManager.h"
#include "lobby/shell/LobbyShellComponents.h"
#include "lobby/shell/LobbyShellSeams.h"
#include "lobby/shell/LobbyStartSeams.h"
#include "lobby/shell/QeUIL_Lobby.h"
#include "lobby/shell/QeUIL_LobbyCharacter.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "lobby/shell/QeUIL_LobbyIpassButton.h"
#include "lobby/tournament/QeTournamentManager.h"
#include "model/records/BonusRewardEvent.h"
#include "model/records/Character.h"
#include "model/records/User.h"
#include "model/state/AccountSeams.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "net/api/ApiConstants.h"
#include "net/api/UserApi.h"
#include "net/http/HttpRequestFactory.h"
#include "resources/QeResourceManager.h"
#include "services/QeGameManager.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeScreenComponents.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace bench
{

namespace lobby
{

namespace M = Varnholt::Model;

constexpr double kFrame = 1.0 / 60.0;
// One 60 Hz frame rounded to whole microseconds. It is a third of a microsecond longer than
// kFrame, so over the 120 warm-up frames the wall clock gains about 40 microseconds on the frame
// clock.
constexpr auto kWallFrame = std::chrono::microseconds(16'667);
// Untimed frames before a block: the screen's first frames and fades, the failed refreshes back.
constexpr int kWarmUpFrames = 120;
constexpr int64_t kMe = 4242;

// Both sides are built, warmed up and checked by the same constructor. Bare then has its
// non-engine components switched off, so the difference between the two is the cost of the lobby's
// own code on an equal tree.
enum class Side
{
    Lobby,
    Bare,
};

// Construction does the whole set-up, and Run() then only advances frames, so a benchmark can time
// Run() alone. Read Error() before using a world: it is empty only when the lobby was made and
// passed its check. The wall clock is borrowed by reference and must outlive the world.
class LobbyWorld
{
public:
    // The order matters: managers are reset and hosts and bundles configured first, then the
    // player signs in, and only then are the scene and its screens made. A failure stores a
    // message and returns rather than throws, so the destructor still runs and undoes the set-up.
    LobbyWorld(Side side, engine::FakeWallClock& wall) : _side(side), _wall(wall)
    {
        engine::Logger::SetSink(nullptr);
        engine::Runtime& runtime = engine::Runtime::Instance();
        runtime.Reset(_clock);
        runtime.SetInputHook([] { engine::Services::BeginInputFrame(); });
        ResetManagers();

        // Refreshes fail at once on a closed port, and are not tried again.
        Morwick::Http::HttpRequestFactory::ResetForTests();
        Morwick::Http::HttpRequestFactory::MaxRetry = 0;
        ApiConstants::ResetForTests();
        ApiHostSettings hosts;
        hosts.liveHost = "live.invalid";
        ApiConstants::Configure(hosts, [] { return std::string("KR"); });
        ApiConstants::SetServerUrl("http://127.0.0.1:1/api");

        QeResourceManager& resources = QeResourceManager::Instance();
        resources.Init();
        auto builtIns =
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/assets");
        resources.AddBundle(builtIns);
        resources.SetBuiltInResources(builtIns);
        resources.AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/lobby"));
        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index), [] {});

        // The player's records are in place before any screen exists that could read them.
        SignIn();
        InstallLobbyShell();
        engine::SceneManager::LoadScene(static_cast<int>(QeE_GAMESCENE_TYPE::LobbyScene));
        Frame();
        QeUIManager::Instance().CreateSceneUI();
        LobbyStartSeams::LobbyGlobalUI().Show(true);
        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Lobby);
        Frame();
        _lobby = engine::Ref<QeUIL_Lobby>(QeUIManager::Instance().p_lobbyUI<QeUIL_Lobby>());
        auto* overlay = QeUIManager::Instance().p_lobbyGlobalUI<QeUIL_LobbyGlobalUI>();
        // StartBlocks() and DisableLobby() use these pointers without testing them again, so a
        // missing screen, overlay or bar has to end the construction here.
        if (_lobby.Get() == nullptr || overlay == nullptr || overlay->p_lobbyNaviBar() == nullptr)
        {
            _error = "the lobby screen or its overlay was not made";
            return;
        }
        _bar = engine::Ref<QeUIL_LobbyGlobalUI_NaviBar>(overlay->p_lobbyNaviBar());
        StartBlocks();
        WarmUp();
        Check();
        // Disabling comes last, so that Bare has been through the same warm-up as Lobby, and the
        // dead mark has already shown its time when Check() reads it.
        if (_side == Side::Bare && _error.empty())
            DisableLobby();
    }
    ~LobbyWorld()
    {
        // The runtime gets a fresh clock in place of the one this world advanced. This body also
        // runs after a failed construction, so it relies on neither _lobby nor _bar being set.
        engine::Runtime::Instance().Reset(std::make_shared<engine::VirtualFrameClock>());
        engine::HttpTransport::ClosePooledConnections();
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        LobbyShellSeams::InstallSources(nullptr);
        LobbyStartSeams::Reset();
        AccountSeams::Reset();
        ResetManagers();
    }
    LobbyWorld(const LobbyWorld&) = delete;
    LobbyWorld& operator=(const LobbyWorld&) = delete;

    [[nodiscard]] const std::string& Error() const { return _error; }

    // Time passes by frame count, not by the machine's speed: 600 frames are ten seconds on the
    // frame clock however long they take to run.
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Frame();
    }

    // Everything still runs after the block: the window open, the mark, the pass and the
    // tournament counting, the buffs shown.
    [[nodiscard]] bool StillRunning() const
    {
        // The baseline's routines and components are stopped on purpose, so the tests below do not
        // apply to it.
        if (_side == Side::Bare)
            return true;
        // The objects are looked up again on each call, and a reference that has gone empty gives
        // null, which makes the result false instead of failing here.
        const engine::SceneObject* menu =
            _bar.Get() ? _bar.Get()->Owner()->FindDescendant("HamburgerWindow") : nullptr;
        const engine::SceneObject* countdown =
            _lobby.Get() ? _lobby.Get()->Owner()->FindDescendant("TournamentWaiting_Time") : nullptr;
        QeUIL_LobbyCharacter* character =
            _lobby.Get() ? _lobby.Get()->Owner()->GetComponentInChildren<QeUIL_LobbyCharacter>() : nullptr;
        const QeUIL_DeadMark* mark = character != nullptr ? character->p_deadMark() : nullptr;
        // Being found is not enough: an object under a hidden parent still exists, so each must be
        // active through its whole chain of parents. The routine count covers the whole runtime
        // and shows that something is still running, not which routine it is.
        return menu != nullptr && menu->ActiveInHierarchy() && countdown != nullptr &&
               countdown->ActiveInHierarchy() && mark != nullptr && mark->Owner()->ActiveInHierarchy() &&
               engine::Runtime::Instance().RunningRoutineCount() > 0;
    }

    // DrawCalls() and Drawn() give the figures of the latest frame, not sums over a block.
    // Disabled() is the number of components DisableLobby() switched off, and stays zero for the
    // Lobby side.
    [[nodiscard]] int DrawCalls() const { return _drawCalls; }
    [[nodiscard]] size_t Drawn() const { return _drawn; }
    [[nodiscard]] size_t Disabled() const { return _disabled; }
    // Follows the chain from screen to character, dead mark, label object and label component. A
    // break at any link gives an empty string, which Check() reports as an error just like an
    // empty label.
    [[nodiscard]] std::string DeadMarkText() const
    {
        QeUIL_LobbyCharacter* character =
            _lobby.Get() ? _lobby.Get()->Owner()->GetComponentInChildren<QeUIL_LobbyCharacter>() : nullptr;
        const QeUIL_DeadMark* mark = character != nullptr ? character->p_deadMark() : nullptr;
        const engine::SceneObject* label =
            mark != nullptr ? mark->Owner()->FindDescendant("Label_Time") : nullptr;
        const auto* text = label != nullptr ? label->GetComponent<engine::ui::UILabel>() : nullptr;
        return text != nullptr ? text->Text() : std::string();
    }

private:
    // Called at both ends of a world's life, so one world's singletons do not carry over into the
    // next. It must come before bundles are added or the player signs in, as it would discard that
    // state.
    static void ResetManagers()
    {
        QeUIManager::ResetInstanceForTests();
        QeUIPopupManager::ResetInstanceForTests();
        QeGameManager::ResetInstanceForTests();
        QeTutorialManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
        QeProductManager::ResetInstanceForTests();
        QeTournamentManager::ResetInstanceForTests();
        QeIlvennePassManager::ResetInstanceForTests();
        QeResourceManager::ResetInstanceForTests();
    }

    void SignIn()
    {
        auto user = std::make_shared<M::User>();
        user->userNum = kMe;
        user->nickname = "Nia";
        user->gem = 1234;
        user->gold = 56789;
        // A placed carnivore league: the tournament is open to it.
        user->league = M::League::FOX3;
        user->leaguePoint = 2500;
        UserApi::UserIdentity identity;
        // The same number goes into the identity, the user, the character and the pass, so the
        // records all belong to one player.
        identity.userNum = kMe;
        QePlayerInfo& player = QePlayerInfo::Instance();
        player.Initialize(identity, user);
        player.p_carnivorousTenPlay = 10;

        // The dates below are offsets from the fake wall clock, which Frame() moves. Taking them
        // from the machine's clock would make the countdowns depend on when the benchmark runs.
        const auto now = _wall.UtcNow();
        M::Character character;
        character.characterNum = kMe * 100 + 1;
        character.userNum = kMe;
        character.characterClass = 1;
        character.activeCharacterSkinType = 101;
        character.characterStatus = M::CharacterStatus::DEAD;
        // Dead for 20 minutes of the hour: the mark counts for the whole run.
        character.deadTime = now - std::chrono::minutes(20);
        player.p_enterCharacter = character;

        using std::chrono::hours;
        using std::chrono::minutes;
        // Each buff began in the past and ends hours ahead. The shortest has three hours left,
        // which is 648,000 frames at 60 a second, far beyond the warm-up.
        player.p_buffs = std::vector<M::BonusRewardEvent>{
            {M::BonusRewardEventType(1), M::BonusRewardEventTarget(11), 50, now - hours(1), now + hours(3)},
            {M::BonusRewardEventType(2), M::BonusRewardEventTarget(1), 100, now - hours(2), now + hours(24)},
            {M::BonusRewardEventType(3), M::BonusRewardEventTarget(111), 30, now - minutes(30),
             now + hours(6)},
        };

        M::IlvennePassProgress pass;
        pass.userNum = kMe;
        pass.episode = 1;
        pass.point = 1250;
        pass.status = 1;
        // The pass is one week into a three-week span, so it is running at the sign-in time.
        pass.createDtm = now - hours(24 * 7);
        pass.expireDtm = now + hours(24 * 14);
        QeIlvennePassManager::Instance().p_activeIlvennePass = pass;

        // A tournament that has not started: the screen counts its last 30 minutes.
        QeTournamentManager::Instance().p_startDtm(now + minutes(15));
    }

    // Needs _lobby and _bar set. A component that is not found is skipped silently here; Check()
    // runs after the warm-up and looks at the outcome instead.
    void StartBlocks()
    {
        QeUIL_Lobby* lobby = _lobby.Get();
        if (auto* character = lobby->Owner()->GetComponentInChildren<QeUIL_LobbyCharacter>())
            character->UpdateEnterCharacter();
        if (auto* pass = lobby->Owner()->GetComponentInChildren<QeUIL_LobbyIpassButton>())
            pass->SetData();
        lobby->UpdateTournament();
        // The menu is opened through its button's click handler, the window that StillRunning()
        // later looks for as "HamburgerWindow".
        if (engine::SceneObject* menu = _bar.Get()->Owner()->FindDescendant("BTN_Hamburger"))
            if (auto* button = menu->GetComponent<QeUIButton>())
                button->OnClick();
    }

    // The warm-up's frames also wait on the machine's clock, so that the refused refreshes'
    // answers are all in before the block.
    void WarmUp()
    {
        // The fake clocks take no real time, so the network gets its time from the sleeps: one
        // frame in ten sleeps 5 ms, 12 sleeps in all, or at least 60 ms.
        for (int i = 0; i < kWarmUpFrames; ++i)
        {
            Frame();
            if (i % 10 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Only the first failure is kept. For Bare, StillRunning() returns true at once, so there the
    // dead mark's text is the deciding test.
    void Check()
    {
        if (!StillRunning())
            _error = "the lobby does not run its window, dead mark and tournament countdown";
        else if (DeadMarkText().empty())
            _error = "the dead mark shows no time";
    }

    // Decides by the prefix of the type name alone, so a component registered under a name outside
    // the engine namespace counts as the lobby's and is stopped in the baseline.
    static bool IsEngines(const engine::Component& component)
    {
        return component.TypeName().starts_with("engine::");
    }

    // The baseline: what is not the engine's stops; the tree stays as the lobby left it.
    void DisableLobby()
    {
        // The navigation bar's owner is a fallback: it is replaced by the overlay's owner, so that
        // the walk covers the whole overlay and not just its bar.
        std::vector<engine::SceneObject*> roots{_lobby.Get()->Owner(), _bar.Get()->Owner()};
        if (engine::SceneObject* overlay =
                QeUIManager::Instance().p_lobbyGlobalUI<QeUIL_LobbyGlobalUI>()->Owner())
            roots[1] = overlay;
        for (engine::SceneObject* root : roots)
            root->ForEachInSubtree(
                [this](engine::SceneObject& object)
                {
                    for (engine::Component* component : object.Components())
                        if (!IsEngines(*component) && component->Enabled())
                        {
                            // Routines and delayed calls are ended explicitly instead of relying
                            // on SetEnabled(false) to stop them. Components already disabled are
                            // passed over and not counted.
                            component->StopAllRoutines();
                            component->CancelInvoke();
                            component->SetEnabled(false);
                            ++_disabled;
                        }
                    return engine::SceneObject::Visit::Continue;
                });
    }

    void Frame()
    {
        // Both clocks move before the tick, so components see the new time. The draw order is
        // collected after it, so it reflects this frame's changes, and its cost is part of the
        // measured frame on both sides.
        _clock->Advance(kFrame);
        _wall.Advance(kWallFrame);
        engine::Runtime::Instance().Tick();
        const std::vector<engine::ui::UIWidget*> order = engine::ui::WidgetsInDrawOrder();
        _drawCalls = engine::ui::ActiveDrawCallCount();
        _drawn = order.size();
        benchmark::DoNotOptimize(order.data());
    }

    Side _side;
    engine::FakeWallClock& _wall;
    // Shared with the runtime, which was reset onto it; advancing it here is what gives the next
    // tick its delta time.
    std::shared_ptr<engine::VirtualFrameClock> _clock = std::make_shared<engine::VirtualFrameClock>();
    engine::Ref<QeUIL_Lobby> _lobby;
    engine::Ref<QeUIL_LobbyGlobalUI_NaviBar> _bar;
    std::string _error;
    int _drawCalls = 0;
    size_t _drawn = 0;
    size_t _disabled = 0;
};

} // namespace lobby

} // namespace bench
