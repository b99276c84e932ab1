#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "model/records/Character.h"
#include "net/api/PerkApi.h"
#include "ui/screens/QeUIPart.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FadeControl;
class QeUIL_Chat;
class QeUIScrollView;
class QeUIL_GameWaiting_TeamRoom_Character_Item;
class QeUIL_GameWaiting_TeamRoom_Player_Item;
class QeUIL_GameWaiting_TeamRoom_Skin_Item;

namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

// The team character pick of a queued team match (L_GameWaiting_TeamRoom, 42): for 30 s each
// player of a side chooses the character and skin to enter with, sees the two team-mates' choices
// and marks ready. Three team slots ("Player_01" to "Player_03", the local player first), a
// character list and a skin list on two tabs, the remaining time, the ready button and the part's
// own chat. Every choice goes to the match server over the match socket; the team-mates' choices
// and ready marks come back as notifications, and the server ends the pick ("readyTeamGame",
// "startGame"). Main thread only.
class QeUIL_GameWaitingPart_TeamRoom : public QeUIPart
{
public:
    static constexpr size_t kSlotCount = 3;
    static constexpr const char* kCharacterItemTemplate = "UIL_GameWaiting_TeamRoom_Character_Item";
    static constexpr const char* kSkinItemTemplate = "UIL_GameWaiting_TeamRoom_Skin_Item";

    // Marks the character tab and shows its list.
    void _ChangePart() override;
    // Clears the part's chat.
    void _ClosePart() override;
    bool _OnBack() override { return false; }

    // A new pick: not ready, every ready mark hidden; the character list is asked for and, once it
    // has arrived, a time above 0 counts down once a second. A second positive time runs a second
    // count beside the first.
    void SetTime(int32_t remainTime);
    // The player's team (the player first): the entered character, the three slots (the rest
    // cleared), then the team's ready marks from the server.
    void SetData(const std::vector<Varnholt::Model::Character>& myTeam, int32_t myTeamNumber,
                 const engine::OrderedMap<int64_t, std::vector<int32_t>>& perkList,
                 const engine::OrderedMap<int64_t, int32_t>& titleList);
    // Fills a slot with a player.
    void SetData_Player(size_t slot, const Varnholt::Model::Character& character,
                        const std::optional<std::vector<int32_t>>& perkIdList, int32_t title);
    // A filled slot's pick changed (a team-mate's notification, or the player's own choice);
    // nothing for a user without a slot. The grade is not shown.
    void SetData_Player(int64_t userNum, int32_t characterClass, int32_t activeSkinType, int32_t grade,
                        int32_t potentialSkillId, const std::optional<std::vector<int32_t>>& perkIdList);
    // A player of the own team joined: the first empty slot; another team's player is ignored.
    void JoinTeamPlayer(const Varnholt::Model::Character& character,
                        const std::optional<std::vector<int32_t>>& perkIdList, int32_t title);
    // Clears the first slot of that user.
    void ExitPlayer(const Varnholt::Model::Character& character);
    // Shows the ready mark of that user's slot, whatever `isReady` says: marks go only with a new
    // pick or a cleared slot.
    void ReadyPlayer(int64_t userNum, bool isReady);
    // The local player's slot shows the perk set.
    void SetPerk_My(const PerkApi::PerkPreset& preset);

    // A usable character cell was tapped: it becomes the entered character and is sent.
    void SelectCharacter(QeUIL_GameWaiting_TeamRoom_Character_Item* cell);
    // An owned skin cell was tapped: it becomes the entered skin and is sent.
    void SelectSkin(QeUIL_GameWaiting_TeamRoom_Skin_Item* cell);
    // Shows the character list in its order (see the .cpp); an empty list changes nothing.
    void SetChracters(const std::vector<Varnholt::Model::Character>& characters);

    void OnClick_Tab_Character();
    void OnClick_Tab_Skin();
    // Ignored once ready; otherwise asks the server ("ready2Start").
    void OnClick_Btn_Ready();
    // The player is ready: nothing more can be chosen.
    void ReadyGame();
    // The match starts soon: the time line shows the notice in red, and keeps it while the pick's
    // time runs out.
    void StartGame();

    [[nodiscard]] bool p_isReady() const { return _isReady; }
    [[nodiscard]] bool p_isAllReady() const { return _isAllReady; }
    [[nodiscard]] int32_t p_myTeamNumber() const { return _myTeamNumber; }
    [[nodiscard]] QeUIL_Chat* p_chat() const { return _chat.Get(); }
    int32_t p_enterSkinCode = 0;
    int32_t p_enterCharacterClass = 0;

    // The three slots, in layout order (a slot missing from the layout is null).
    [[nodiscard]] const std::vector<engine::Ref<QeUIL_GameWaiting_TeamRoom_Player_Item>>&
    p_teamPlayers() const
    {
        return _teamPlayers;
    }
    [[nodiscard]] QeUIL_GameWaiting_TeamRoom_Player_Item* p_teamPlayer(size_t slot) const;
    [[nodiscard]] QeUIScrollView* p_characterScrollView() const { return _characterScrollView.Get(); }
    [[nodiscard]] QeUIScrollView* p_skinScrollView() const { return _skinScrollView.Get(); }
    // The character list as shown (sorted), or null before the first one.
    [[nodiscard]] const std::shared_ptr<std::vector<Varnholt::Model::Character>>& p_characters() const
    {
        return _characters;
    }
    [[nodiscard]] std::vector<QeUIL_GameWaiting_TeamRoom_Character_Item*> p_characterItems() const;
    [[nodiscard]] std::vector<QeUIL_GameWaiting_TeamRoom_Skin_Item*> p_skinItems() const;
    [[nodiscard]] std::string p_remainTimeText() const;
    [[nodiscard]] std::string p_readyButtonText() const;
    [[nodiscard]] bool p_isReadyButtonGrey() const;

protected:
    void Awake() override;
    void Start() override;

private:
    // Finds the part's pieces once: the part may be filled before it is first shown.
    void Bind();
    engine::Routine RemainTime(int32_t remainTime);
    void RequestCharacters(int32_t remainTime);
    QeUIL_GameWaiting_TeamRoom_Player_Item* SlotOf(int64_t userNum) const;
    void ShowAllReady();
    void SetRemainTimeText(const std::string& text);
    void ShowReadyButton(bool ready);
    void ShowLists(bool characters);
    void RefreshCharacterFocus();
    void RefreshSkinFocus();
    // The perk icon and name a newly filled slot shows.
    [[nodiscard]] std::pair<std::string, std::string>
    SlotPerk(int64_t userNum, const std::optional<std::vector<int32_t>>& perkIdList) const;

    engine::Ref<FadeControl> _fadeControl;
    engine::Ref<QeUIScrollView> _characterScrollView;
    engine::Ref<QeUIScrollView> _skinScrollView;
    std::vector<engine::Ref<QeUIL_GameWaiting_TeamRoom_Player_Item>> _teamPlayers;
    engine::Ref<engine::ui::UILabel> _remainTimeLabel;
    engine::Ref<engine::ui::UISprite> _readyButtonSprite;
    engine::Ref<engine::ui::UILabel> _readyButtonLabel;
    engine::Ref<QeUIL_Chat> _chat;
    int32_t _myTeamNumber = 0;
    bool _isReady = false;
    bool _isAllReady = false;
    // The start notice shows: the seconds left of the pick no longer matter.
    bool _isStarting = false;
    bool _isBound = false;
    std::shared_ptr<std::vector<Varnholt::Model::Character>> _characters;
    std::shared_ptr<std::vector<Varnholt::Model::CharacterSkin>> _skins;
};
