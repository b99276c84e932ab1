/*
 * Connects the input layer to the match through two objects, one answering the back key and one
 * answering questions about panels, combat and skills. Both look up the panels and managers
 * through their instances at each call and keep no state of their own, so they can be installed
 * before any panel exists. A missing instance yields a plain answer such as false, null or an
 * empty list. InstallMatchInputSeams hands both over.
 */
#include "match/hud/MatchInputSeams.h"

#include "engine/runtime/Ref.h"
#include "engine/runtime/SceneObject.h"
#include "input/BackKeyHandlers.h"
#include "input/InputSeams.h"
#include "match/Ingame.h"
#include "match/hud/CastingUI.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_CharInfo.h"
#include "match/hud/Ingame_Emoji.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/Ingame_MiniMap.h"
#include "match/hud/Ingame_Rest.h"
#include "match/hud/InventoryRotate.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/items/Ingame_MakeItem.h"
#include "match/items/Ingame_TreeNavigator.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/IntroEffect.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/presentation/ending/GameWinEffect.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/presentation/result/QeUIB_Share.h"
#include "match/scenario/SkipUI.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "match/state/SearchManager.h"
#include "model/records/PlayMode.h"

#include <memory>

namespace
{

// Treats a missing panel and a closed one alike, so callers need a single null test before using
// the result.
template <class Panel> Panel* Opened()
{
    Panel* panel = Panel::Instance();
    return panel != nullptr && panel->IsOpened() ? panel : nullptr;
}

// Does not ask whether the panel is open: a closed panel still gives its object.
template <class Panel> engine::SceneObject* OwnerOf()
{
    Panel* panel = Panel::Instance();
    return panel != nullptr ? panel->Owner() : nullptr;
}

class MatchBackKey final : public IBackKeyMatch
{
public:
    // Without a match the null test ends the expression before game() is read, and the answer is
    // false.
    bool IsTeamMatch() const override
    {
        return Ingame::inst != nullptr && PlayModeExtension::IsTeamMode(Ingame::inst->game().p_PlayMode());
    }

    // True if any one of three things is under way: an intro that has not ended, a search sequence
    // other than None, or a reconnecting socket. An absent object counts as not busy.
    bool IsMidSequence() const override
    {
        if (const IntroEffect* intro = IntroEffect::Instance(); intro != nullptr && !intro->IsEnd())
            return true;
        if (const SearchManager* search = SearchManager::Instance();
            search != nullptr && search->GetSequence() != SearchManager::Sequence::None)
            return true;
        const Ingame_Socket* socket = Ingame_Socket::Instance();
        return socket != nullptr && socket->isReconnecting();
    }

    // From the top layer down; the first one open closes alone.
    bool CloseTopLayer() override
    {
        // Asks about the target select panel, not the navigator itself, which may be open without
        // it.
        if (Ingame_TreeNavigator* navigator = Ingame_TreeNavigator::Instance();
            navigator != nullptr && navigator->IsOpendTargetSelectPanel())
        {
            navigator->CloseTargetSelectPanel();
            return true;
        }
        if (Ingame_MiniMap* map = Opened<Ingame_MiniMap>())
        {
            map->close();
            return true;
        }
        if (CastingUI* casting = CastingUI::Instance(); casting != nullptr && casting->IsOpened())
        {
            casting->Close();
            return true;
        }
        if (Ingame_Emoji* emoji = Ingame_Emoji::Instance(); emoji != nullptr && emoji->IsOpen())
        {
            emoji->CloseSelectEmoji();
            return true;
        }
        // An open book with neither description showing does not count as a layer: control goes on
        // to the item popup and the character panel, and the book stays open.
        if (Ingame_MakeItem* book = Opened<Ingame_MakeItem>())
        {
            if (book->ItemDescOpened())
            {
                book->SetActiveItemDesc(false);
                return true;
            }
            // Reached only if no item description was open, so with both showing it takes two
            // presses to close them.
            if (book->AbilityDescOpened())
            {
                book->SetActiveAbilityDesc(false);
                return true;
            }
        }
        if (Ingame_ItemPopup* item = Opened<Ingame_ItemPopup>())
        {
            item->OnClickClosePopup();
            return true;
        }
        if (Ingame_CharInfo* character = Opened<Ingame_CharInfo>())
        {
            character->OnClickBackKey();
            return true;
        }
        // Tells the caller that no layer used up the key.
        return false;
    }

    void CloseMainCollider() override
    {
        if (Ingame_MainCollider* collider = Ingame_MainCollider::Instance())
            collider->Close();
    }

    bool IsMainPanelOpen() const override { return Opened<Ingame_Basic>() != nullptr; }

    // True means that the popup was asked for, not that the player gave up. The panel only has to
    // exist; whether it is open is not tested.
    bool AskToGiveUp() override
    {
        Ingame_Basic* basic = Ingame_Basic::Instance();
        if (basic == nullptr)
            return false;
        basic->OnPopupGiveup();
        return true;
    }

    // A share panel over the result closes alone; otherwise the banner's button and the result
    // both hear the key.
    void AnswerEnding() override
    {
        Ingame_Result* result = Ingame_Result::Instance();
        // The share panel is reached through the result, so without a result there is none to
        // close. It counts as showing only if its object is active in the hierarchy.
        if (QeUIB_Share* share = result != nullptr ? result->p_share() : nullptr;
            share != nullptr && share->Owner()->ActiveInHierarchy())
        {
            share->Close();
            // Leaving here keeps the same press from reaching the result underneath.
            return;
        }
        // At most one banner hears the key. The win banner is tried when the game-over one is
        // closed, missing or has its button disabled.
        if (GameOverEffect* over = Opened<GameOverEffect>(); over != nullptr && over->EnabledButton())
            over->OnBackKey();
        else if (GameWinEffect* win = Opened<GameWinEffect>(); win != nullptr && win->EnabledButton())
            win->OnBackKey();
        // Runs whether or not a banner took the key; it does nothing if the result is not open.
        AnswerResult();
    }

    void AnswerResult() override
    {
        if (Ingame_Result* shown = Opened<Ingame_Result>())
            shown->OnClickBackKey();
    }

    // An empty optional means there is nothing to skip now. Otherwise the caller gets the text and
    // an action that it may run later.
    std::optional<BackKeySkip> ScenarioSkip() const override
    {
        SkipUI* skip = SkipUI::Instance();
        if (skip == nullptr || !skip->IsSkipable())
            return std::nullopt;
        // The stretch asked of; one that is gone by the answer skips nothing.
        return BackKeySkip{skip->desc, [ref = engine::Ref<SkipUI>(skip)]
                           {
                               if (SkipUI* target = ref.Get())
                                   target->DoSkip();
                           }};
    }
};

// Read access to the panels and the player's state, plus one action, turning the inventory strip.
class MatchPanels final : public IInputMatch
{
public:
    engine::SceneObject* PanelObject(InputMatchPanel panel) const override
    {
        switch (panel)
        {
        case InputMatchPanel::InventoryStrip:
            return OwnerOf<InventoryRotate>();
        case InputMatchPanel::ItemPopup:
            return OwnerOf<Ingame_ItemPopup>();
        case InputMatchPanel::Rest:
            return OwnerOf<Ingame_Rest>();
        case InputMatchPanel::CharacterInfo:
            return OwnerOf<Ingame_CharInfo>();
        }
        // Reached only by a value outside the four cases. With no default label, a compiler can
        // warn when a new enumerator is left out.
        return nullptr;
    }

    engine::SceneObject* ItemPopupButton(int index) const override
    {
        const Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance();
        // The index is handed on unchecked, so its valid range is the popup's to define.
        return popup != nullptr ? popup->GetItemButton(index) : nullptr;
    }

    bool IsItemPopupOpen() const override { return Opened<Ingame_ItemPopup>() != nullptr; }

    void TurnInventoryTo(int slot) override
    {
        // Without a strip the request is dropped, not kept for later.
        if (InventoryRotate* strip = InventoryRotate::Instance())
            strip->SetInventoryPosition(slot);
    }

    bool IsNormalAttackBattle() const override
    {
        const BattleManager* battle = BattleManager::Instance();
        return battle != nullptr && battle->GetBattleMode() == BattleMode::NormalAttack;
    }

    // Null contexts and those without data are left out, so the result can be shorter than the
    // skill list and an index in it need not match: if the second of three is null, entry 1 is the
    // third skill. Repeated types stay.
    std::vector<SkillActivateType> PlayerSkillTypes() const override
    {
        std::vector<SkillActivateType> types;
        if (Ingame::inst == nullptr)
            return types;
        for (const auto& skill : Ingame::inst->player().p_skillContexts())
            if (skill != nullptr && skill->skillData != nullptr)
                types.push_back(skill->skillData->skillActivateType());
        return types;
    }
};

} // namespace

// Each seam receives its object as a shared pointer and nothing is kept here, so its lifetime
// rests with the holders of that pointer.
void InstallMatchInputSeams()
{
    BackKeyHandlers::InstallMatch(std::make_shared<MatchBackKey>());
    InputSeams::InstallMatch(std::make_shared<MatchPanels>());
}
