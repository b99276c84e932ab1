#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/Character.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::ui
{
class UIBoxCollider;
class UILabel;
class UISprite;
class UITexture;
}
struct MatchingCardType;
struct ResearcherTitleType;
class QeUIL_GameWaiting;

// One player card of the waiting room, made from "UIL_GameWaiting_Item" by the list part (10) and
// the two-team part (6). It shows a player's nickname, character picture (through a masked
// material of its own, so that the mask follows each card's crop), skin name, potential, perk,
// researcher title, season frame and matching-card background; plays the enlarging join effect;
// lets the room owner kick the player with a tap; and, while the owner edits the sides of a team
// private room, shows the arrow that moves the player to the other side.
//
// Cards are created once with their part and reused: Init once, then SetData whenever a player is
// shown, Clear whenever the card is hidden. The card's own tap is wired by its first join effect
// and stays wired. Main thread only.
class QeUIL_GameWaiting_Item : public engine::Component
{
public:
    static constexpr float _JOIN_EFFECT_DURATION = 0.3f;
    // The season whose frames show while the client version says nothing.
    static constexpr int32_t kDefaultSeason = 8;
    // The potential skill of a player who has none.
    static constexpr int32_t kDefaultPotentialSkillId = 6001;

    // Finds the children, gives the picture its masked material and wires the arrow.
    void Init();
    // Shows a player; a null record is ignored.
    void SetData(const Varnholt::Model::Character* character);
    void SetData(const Varnholt::Model::Character& character) { SetData(&character); }
    void Clear();
    void SetOwner(bool isOwner) { _isOwner = isOwner; }
    // Hidden for none; else the main perk icon of the first id, when that perk exists.
    void SetPerkIcon(const std::vector<int32_t>* perkIdList);
    void SetPerkIcon(const std::vector<int32_t>& perkIdList) { SetPerkIcon(&perkIdList); }
    // Hidden for none or a code below 1.
    void SetTitle(const ResearcherTitleType* title);
    void SetMatchingCard(const MatchingCardType* card);
    // The side as last laid out; the arrow points up for red.
    void SetTeam(int32_t teamNumber);
    // The last join of a room grows in from double size, then plays the stamp sound; any other
    // join only wires the card's tap.
    void ShowJoinEffect(bool isLastJoin);
    // Whether the local player may kick this nickname now.
    [[nodiscard]] bool IsAvailableBan(const std::string& nickname) const;
    void ActiveChangeTeamBtn(bool isActive);
    // Switches the card's own tap area (off while the sides are edited).
    void EnableBtn(bool isEnable);
    void OnClick_Btn();
    void OnClick_Btn_ChangeTeam();

    [[nodiscard]] const Varnholt::Model::Character& p_character() const { return _character; }
    [[nodiscard]] bool p_hasCharacter() const { return _hasCharacter; }
    [[nodiscard]] int32_t p_teamNumber() const { return _teamNumber; }
    [[nodiscard]] bool p_isOwner() const { return _isOwner; }
    [[nodiscard]] bool p_needJoinEffect() const { return _needJoinEffect; }
    // Whether the card's own tap has been wired.
    [[nodiscard]] bool p_isTapWired() const { return _isTapWired; }
    // The season number of a client version: its major number; kDefaultSeason when it is empty or
    // does not begin with a number (logged).
    [[nodiscard]] static int32_t SeasonOf(const std::string& clientVersion);

protected:
    void Update() override;

private:
    QeUIL_GameWaiting* Screen() const;
    void SetPicture(int32_t skinType);
    void SetPotential(Varnholt::Model::Character& character);
    void SetSeason(const Varnholt::Model::Character& character);
    void SetBackground(const std::string& textureName);
    void WireTap();
    void EndJoinEffect();
    void SetScale(float scale);

    engine::Ref<engine::ui::UIBoxCollider> _collider2D;
    engine::Ref<engine::ui::UITexture> _backgroundTexture;
    engine::Ref<engine::SceneObject> _seasonObj;
    engine::Ref<engine::ui::UISprite> _seasonFrameSprite;
    engine::Ref<engine::ui::UISprite> _seasonEffectSprite;
    engine::Ref<engine::ui::UILabel> _userNameLabel;
    engine::Ref<engine::ui::UITexture> _characterTexture;
    engine::Ref<engine::SceneObject> _potentialObj;
    engine::Ref<engine::ui::UISprite> _potentialIconSprite;
    engine::Ref<engine::SceneObject> _perkObj;
    engine::Ref<engine::ui::UISprite> _perkIconSprite;
    engine::Ref<engine::SceneObject> _tournamentTitleObj;
    engine::Ref<engine::ui::UISprite> _tournamentTitleSprite;
    engine::Ref<engine::ui::UISprite> _tournamentTitleNameSprite;
    engine::Ref<engine::ui::UILabel> _skinNameLabel;
    engine::Ref<engine::SceneObject> _riggedSpriteObj;
    engine::Ref<engine::SceneObject> _teamObj;
    engine::Ref<engine::SceneObject> _teamChangeBtnObj;
    engine::Ref<engine::ui::UISprite> _teamChangeBtnTriangleSprite;

    Varnholt::Model::Character _character;
    bool _hasCharacter = false;
    int32_t _teamNumber = 0;
    bool _needJoinEffect = false;
    double _join_effect_startTime = 0.0;
    bool _isOwner = false;
    bool _isTapWired = false;
    bool _isInitialised = false;
};
