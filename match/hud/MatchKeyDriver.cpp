/*
 * Builds the match's key controllers once and then lets them handle bound keys frame by frame.
 * Update is the only entry: it starts the keys when the basic panel exists, refreshes the
 * bindings, asks the current controller for the screen's state and hands the frame to whichever
 * controller is current after that. The controllers belong to the state machine, so the driver
 * keeps no more than a started flag and asks for the machine, the bindings and the hints each time
 * it needs them.
 */
#include "match/hud/MatchKeyDriver.h"

#include "core/QeLogger.h"
#include "core/QeUserConfig.h"
#include "input/CommandOverlay.h"
#include "input/Ingame_StateMachine.h"
#include "input/TessInputManager.h"
#include "match/GuideSeams.h"
#include "match/hud/AliveListStateKeyController.h"
#include "match/hud/CharacterStateKeyController.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/StateKeyControllers.h"

#include <memory>

namespace
{

// One of the three sources is enough to hold the keys back. Update asks again each frame, so keys
// work again in the first frame in which all three are false.
bool GuidedPlay()
{
    return GuidedMatch::isScripted || MatchGuideSeams::Guide().IsStepCurrent() ||
           MatchGuideSeams::Scenario().IsPlaying();
}

} // namespace

void MatchKeyDriver::StartKeys()
{
    // Set before the work, so the setup is tried once. A failed load of the bindings is logged and
    // the controllers are registered all the same.
    _started = true;
    TessInputManager* keys = TessInputManager::Instance();
    if (auto loaded = keys->LoadSettingFile(TessInputManager::kKeySettingPreference); !loaded)
        QeLogger::LogError("[MatchKeyDriver] the key bindings cannot be loaded: " + loaded.ErrorMessage());

    using S = IngameState;
    Ingame_StateMachine* machine = Ingame_StateMachine::Instance();
    machine->Init();
    machine->Register(S::BASIC, std::make_unique<IdleStateKeyController>());
    machine->Register(S::BATTLE, std::make_unique<BattleStateKeyController>());
    machine->Register(S::CASTRING, std::make_unique<CastingStateKeyController>());
    machine->Register(S::CHARACTER, std::make_unique<CharacterStateKeyController>());
    machine->Register(S::CHAT, std::make_unique<ChatStateKeyController>());
    machine->Register(S::CORPSE, std::make_unique<CorpseStateKeyController>());
    machine->Register(S::GAME_OVER, std::make_unique<GameOverStateKeyController>());
    machine->Register(S::HACKING, std::make_unique<HackingStateKeyController>());
    machine->Register(S::ITEM_DIC, std::make_unique<ItemDicStateKeyController>());
    machine->Register(S::ITEMPOPUP, std::make_unique<ItemPopupStateKeyController>());
    machine->Register(S::MAKE_ITEM, std::make_unique<MakeItemStateKeyController>());
    machine->Register(S::MINI_MAP, std::make_unique<MiniMapStateKeyController>());
    machine->Register(S::NAVIGATOR, std::make_unique<NavigatorStateKeyController>());
    machine->Register(S::REMAMBER_BOX, std::make_unique<RememberStateKeyController>());
    machine->Register(S::REST, std::make_unique<RestStateKeyController>());
    machine->Register(S::RESULT, std::make_unique<ResultStateKeyController>());
    machine->Register(S::ALIVE_LIST, std::make_unique<AliveListStateKeyController>());

    // The hints are optional: without an overlay the state machine still starts.
    if (CommandOverlay* overlay = CommandOverlay::Instance())
    {
        overlay->CachedColor();
        overlay->CachedKeyCode();
        // Keyboard hints: nothing tells this client that the player holds a gamepad.
        overlay->Apply(0);
        overlay->SetParent();
        overlay->SetOverlay(QeUserConfig::Instance().GetOverlayOption());
    }
    // BASIC is entered after its controller is registered. Update goes on in the same frame, so
    // CheckState may already leave BASIC before the first frame ends.
    machine->SetCurrentState(S::BASIC);
}

void MatchKeyDriver::Update()
{
    // This test comes before the setup too, so a match that opens with guided play builds its
    // controllers only when that play is over.
    if (GuidedPlay())
        return;
    if (!_started)
    {
        // The controllers look the panels up when built.
        if (Ingame_Basic::Instance() == nullptr)
            return;
        StartKeys();
    }
    Ingame_StateMachine* machine = Ingame_StateMachine::Existing();
    if (machine == nullptr)
        return;
    // Refresh, check, switch, process.
    TessInputManager::Instance()->UpdateAll();
    IKeyController* current = machine->p_currentController();
    if (current == nullptr)
        return;
    // The old controller decides where to go and the new one acts: if BASIC's controller answers
    // CHAT, the machine switches, the hints follow, and CHAT's controller processes this same
    // frame's input.
    const IngameState state = current->CheckState();
    if (state != machine->p_currentState())
    {
        QeLogger::Debug("[MatchKeyDriver] {0} -> {1}",
                        std::string(engine::Enum<IngameState>::Name(machine->p_currentState())),
                        std::string(engine::Enum<IngameState>::Name(state)));
        machine->SetCurrentState(state);
        if (CommandOverlay* overlay = CommandOverlay::Instance())
            overlay->SelectInputType(state);
    }
    // Asked for again, because the switch above may have replaced the controller held in current.
    if (IKeyController* active = machine->p_currentController())
        active->ProcessInput();
}

void MatchKeyDriver::OnDestroy()
{
    // Uses Existing, as Update does, so a driver destroyed before its keys started has nothing to
    // release.
    if (Ingame_StateMachine* machine = Ingame_StateMachine::Existing())
        machine->ReleaseAll();
}
