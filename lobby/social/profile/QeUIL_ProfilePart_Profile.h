#pragma once

#include "engine/runtime/Ref.h"
#include "lobby/social/profile/QeUIL_ProfilePart.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui
{
class UILabel;
class UISprite;
class UIProgressBar;
class UITable;
class UIGrid;
} // namespace engine::ui

class SkinRenderer;
class CharacterPlayCount;
struct RequestDelegateError;

// The profile's card (L_Profile_Profile, the part the screen opens on): the most-played character's
// picture and name with its play count, the researcher level with its icons, the progress towards
// the next level and that level's reward, the nickname beside the researcher title badge, and the
// current season's record cells of one mode tab (solo, team). "Btn_Change" starts a nickname change
// with a nickname change ticket. Each showing asks the statistics cache for the play counts and
// then the solo records. Main thread only.
class QeUIL_ProfilePart_Profile : public QeUIL_ProfilePart
{
public:
    // One mode tab: its button, its text key and the cells it shows, in order.
    struct ModeInfo
    {
        std::string tabButton;
        std::string tabKey;
        std::vector<QeE_PROFILE_RECORD_ITEM_TYPE> cells;
    };
    [[nodiscard]] static const std::map<QeE_PROFILE_GAME_MODE, ModeInfo>& ModeInfoDic();
    // Whether a record of that battle mode counts in the mode's tab (solo: normal and rank games).
    [[nodiscard]] static bool IsCounted(QeE_PROFILE_GAME_MODE mode, int32_t battleMode);

    void Init(bool isActiveTitle, bool isActiveTip, std::string titleText) override;
    void SetData() override;

    void OnClickTabButton(QeE_PROFILE_GAME_MODE gameMode);
    void SetModeRecord(QeE_PROFILE_GAME_MODE gameMode);
    // The nickname label from the player's user, the name table laid out again.
    void UpdateNickname();
    void OnClickNickChangeButton();
    void ShowNotEnoughtMessage();

    // What the play-count answer does: exactly one of the two is set.
    void OnCharacterPlayCount(const CharacterPlayCount* playCount, const RequestDelegateError* error);

    [[nodiscard]] const std::vector<engine::Ref<QeUIL_ProfileRecordItem>>& p_recordItems() const
    {
        return _listRecordItem;
    }
    [[nodiscard]] engine::ui::UILabel* p_levelLabel() const { return _labelLv.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_exLabel() const { return _labelEx.Get(); }
    [[nodiscard]] engine::ui::UIProgressBar* p_promotion() const { return _sliderPromotion.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_rewardCount() const { return _rewardCount.Get(); }
    [[nodiscard]] engine::ui::UISprite* p_rewardIcon() const { return _rewardIcon.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_nickNameLabel() const { return _labelNickName.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_nameLabel() const { return _labelName.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_playCharacterName() const { return _playCharacterName.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_playCharacterCount() const { return _playCharacterCount.Get(); }
    [[nodiscard]] SkinRenderer* p_skinRenderer() const { return _skinRenderer.Get(); }
    [[nodiscard]] engine::ui::UISprite* p_titleBadge() const { return _spriteTournamentTitle.Get(); }

private:
    // The level, the progress and the next level's reward.
    void SetLevel();

    engine::Ref<SkinRenderer> _skinRenderer;
    engine::Ref<engine::ui::UILabel> _labelName;
    engine::Ref<engine::ui::UISprite> _spriteLvL;
    engine::Ref<engine::ui::UISprite> _spriteLvR;
    engine::Ref<engine::ui::UILabel> _labelLv;
    engine::Ref<engine::ui::UITable> _table;
    engine::Ref<engine::ui::UISprite> _spriteTournamentTitle;
    engine::Ref<engine::ui::UILabel> _labelNickName;
    engine::Ref<engine::ui::UIProgressBar> _sliderPromotion;
    engine::Ref<engine::ui::UILabel> _labelEx;
    engine::Ref<engine::SceneObject> _grpReward;
    engine::Ref<engine::ui::UILabel> _rewardCount;
    engine::Ref<engine::ui::UISprite> _rewardIcon;
    engine::Ref<engine::ui::UILabel> _playCharacterName;
    engine::Ref<engine::ui::UILabel> _playCharacterCount;
    engine::Ref<engine::ui::UIGrid> _grid;
    engine::Ref<engine::ui::UIGrid> _gridRecordItem;
    std::vector<engine::Ref<QeUIL_ProfileRecordItem>> _listRecordItem;
};
