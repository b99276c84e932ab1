#pragma once

#include "engine/runtime/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <string>

namespace Varnholt::Model
{
struct Character;
}
struct MatchingCardType;
struct ResearcherTitleType;

// One player card of the waiting room, on a cell of the list or two-team part. This form shows the
// player's nickname on the card's label (the card object's own, or "Label_UserName") and keeps what
// the roster gives it: the shared record, the perk ids, the title, the matching card, the side and
// the owner flag. A card is hidden with Clear. The join effect of the last card shrinks it from
// twice its size over 0.3 s of game time and then stamps (through the room's debounced sound); the
// card's look (picture, frame, background, potential) is not drawn here. Main thread only.
class QeUIL_GameWaiting_Item : public engine::Component
{
public:
    void Init();
    // Shows the player of the record (shared with the roster); null is ignored.
    void SetData(const std::shared_ptr<Varnholt::Model::Character>& character);
    void Clear();
    void SetOwner(bool isOwner) { _isOwner = isOwner; }
    void SetPerkIcon(const std::vector<int32_t>* perkIdList);
    void SetTitle(const ResearcherTitleType* title);
    void SetMatchingCard(const MatchingCardType* card);
    void SetTeam(int32_t teamNumber) { p_teamNumber = teamNumber; }
    // The last card of a join starts at twice its size; any other card stays as it is.
    void ShowJoinEffect(bool isLastJoin);
    static constexpr float _JOIN_EFFECT_DURATION = 0.3f;

    [[nodiscard]] const std::shared_ptr<Varnholt::Model::Character>& p_character() const { return _character; }
    [[nodiscard]] bool p_isOwner() const { return _isOwner; }
    [[nodiscard]] const std::vector<int32_t>& p_perkIdList() const { return _perkIdList; }
    [[nodiscard]] int32_t p_titleCode() const { return _titleCode; }
    [[nodiscard]] int32_t p_matchingCardCode() const { return _matchingCardCode; }
    int32_t p_teamNumber = 0;

protected:
    void Update() override;

private:
    void SetNickname(const std::string& text);

    std::shared_ptr<Varnholt::Model::Character> _character;
    std::vector<int32_t> _perkIdList;
    int32_t _titleCode = 0;
    int32_t _matchingCardCode = 0;
    bool _isOwner = false;
    bool _needJoinEffect = false;
    double _join_effect_startTime = 0.0;
};
