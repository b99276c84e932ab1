#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Ref.h"
#include "lobby/characters/CharacterDetailSelection.h"
#include "model/records/Character.h"
#include "model/records/Product.h"
#include "ui/screens/QeUIScene.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CharacterClassData;
class Live2D_Effect;
class QeUIButton;
class QeUIL_CharacterDetail_SkillTooltip;
class QeUIL_CharacterDetail_Skin;
class QeUIL_CharacterDetail_Stat;
class QeUIL_DeadMark;
class QeUIL_Share;
class SkinRenderer;
enum class QeE_CHARACTER_SITUATION : int32_t;

namespace engine::ui
{
class UIGrid;
class UILabel;
class UISprite;
} // namespace engine::ui

// The character detail screen (L_Character_Detail): one character of the account drawn large in
// its skin, its skin strip, stat part, skills and the buttons that buy it, choose its skin, make it
// the entry character and revive it while dead (for gold, for free, or after an advert). Every
// way in changes to the screen and then calls SelectCharacter, which refreshes the catalogue, asks
// the class's skins and rebuilds the view from the account state; every later change ends in a new
// selection or in UpdateCharacterInfo. Main thread only; answers reach the screen through a weak
// handle and are dropped when they belong to a class no longer selected.
class QeUIL_CharacterDetail : public QeUIScene, public CharacterDetailSelectionSource
{
public:
    VH_NESTED_ENUM(QeE_RECOVER_PRODUCT_STATUS, int32_t, None = 0, Revival_Gold = 1, Revival_Free = 2,
                   Revival_Free_Ad = 3)

    // Passes its parts the answers they read of it.
    QeUIL_CharacterDetail();

    void _Awake() override;
    void _Start() override;
    void _ChangeScene(QeE_UI_PART partType) override;
    void _CloseScene() override;
    // Consumed exactly when the share view is shown and closes (a capture in progress refuses).
    bool _OnBack() override;

    // ---- Operations of other screens ----

    // Full reload for a class: the catalogue, then the class's skins, then the view.
    void SelectCharacter(int selectedCharacterClass, bool updateEnterCharacter, bool isPlayVoice);
    // A skin cell was pressed (or pressed itself after a rebuild).
    void SelectCharacterSkin(int skinType);
    // The promotion popup's changed character.
    void UpdateSelectedCharacter(const Varnholt::Model::Character& character);
    // Selects the class row; a class the table lacks changes nothing (logged).
    void SetSelectedCharacterClassData(int characterClass);
    // The promotion result's refresh (the argument is not used).
    void SetDataRequestCharacters(int unused);
    // The revive request of the current revive mode; the advert manager calls it after a video
    // watched to the end.
    void RecoverCharacter();
    [[nodiscard]] bool IsHaveCharacterForSelectedCharacter() const;
    [[nodiscard]] Varnholt::Model::CharacterStatus GetEnterCharacterStatus(int characterClass) const;

    // ---- Views ----

    const CharacterClassData* p_selectedCharacterClassData() const;
    // The account's character list in this screen's order (empty without one).
    const std::vector<Varnholt::Model::Character>& p_characters() const;
    QeUIL_CharacterDetail_Skin* p_characterDetailSkin() const { return _characterDetailSkin.Get(); }
    SkinRenderer* p_skinRenderer() const { return _skinRenderer.Get(); }
    QeUIL_Share* p_share() const { return _share.Get(); }
    QeUIL_CharacterDetail_Stat* p_stat() const { return _stat.Get(); }
    QeE_RECOVER_PRODUCT_STATUS p_recoverProductStatus() const { return _recoverProductStatus; }
    // The touch voices in play order since the last shuffle.
    const std::array<QeE_CHARACTER_SITUATION, 6>& p_randomList() const { return _voiceGroup; }

    // ---- Buttons ----

    void OnClick_Btn_PrevCharacter();
    void OnClick_Btn_NextCharacter();
    void OnClick_Btn_PurchaseGold();
    void OnClick_Btn_PurchaseGem();
    void OnClick_Btn_Entry();
    void OnClick_Btn_SkinPurchase();
    void OnClick_Btn_RevivalGold();
    void OnClick_Btn_RevivalAds();
    void OnClick_Btn_Character();
    void OnClick_Btn_Share();
    void OnClick_Btn_SkinInformantion();
    void OnClick_Btn_Parts();
    void ShowSkillTooltip(int index);

    // The skill shown on button `index` (0 to 3) as an icon, and the one its tooltip opens, by the
    // two rules of the screen; -1 without a skill.
    static int IconSkillIndex(int index, const std::vector<int>& activateTypes);
    static int TooltipSkillIndex(int index, const std::vector<int>& activateTypes);
    // The recharge or remaining time text: days and hours, hours and minutes, or "무기한".
    static std::string RemainTimeText(std::chrono::system_clock::duration remaining);

private:
    void Clear();
    void SetData(bool updateEnterCharacter, int characterClass);
    void OnSkins(int characterClass, bool updateEnterCharacter,
                 std::vector<Varnholt::Model::CharacterSkin> skins);
    void InitCharacters();
    void UpdateCharacterInfo();
    void SetData_CharacterPuchase(const Varnholt::Model::Character* character);
    void UpdateData_Purchase();
    void UpdateSkillIcons();
    void SetDeadFlag(const Varnholt::Model::Character* character);
    void UpdatePrevAndNextCharacterBtn();
    void UpdateRecoverProductStatus();
    void SetEntryButton(const std::string& key, bool enabled);
    void SetSkinBuyButton(bool reposition);
    void SetRecoverButton(const Varnholt::Model::Character* character);
    void SetRecoverAdsButton();
    void ApplyRecoverAdsButton();
    void UpdateSkinInfoButton();
    void SetCharacterTexture(int skin, bool live2D, Varnholt::Model::CharacterStatus status);
    void ShowSkinTooltip(int skinType);
    void RepositionButtons();
    void ChangeSkin(bool isDefaultSkin);
    void OpenPurchasePopup(int skinType);
    void OnPurchasedSkin();
    void PurchaseCharacter(Varnholt::Model::PurchaseMethod method);
    void UpdatePurchasedCharacter(const Varnholt::Model::Character& character);
    void Recover();
    void StartRecoverCharacter();
    void SuccessRecoverCharacter(const Varnholt::Model::Character& character);
    void PlayVoice(QeE_CHARACTER_SITUATION situation);
    void StepCharacter(int step);
    int SelectedIndex() const;
    int SelectedClass() const { return _selectedClass; }
    const Varnholt::Model::Character* SelectedCharacter() const;
    std::string PurchaseTitle() const;
    std::vector<int> SkillActivateTypes() const;
    std::vector<int> SkillIds() const;

    // The class selected, 0 before the first selection.
    int _selectedClass = 0;
    std::map<int, Varnholt::Model::Promotion> _promotionDic;
    QeE_RECOVER_PRODUCT_STATUS _recoverProductStatus = QeE_RECOVER_PRODUCT_STATUS::None;
    std::array<QeE_CHARACTER_SITUATION, 6> _voiceGroup;
    int _playSoundCount = 0;

    engine::Ref<QeUIL_CharacterDetail_Skin> _characterDetailSkin;
    engine::Ref<SkinRenderer> _skinRenderer;
    engine::Ref<QeUIL_Share> _share;
    engine::Ref<QeUIL_CharacterDetail_Stat> _stat;
    engine::Ref<QeUIL_DeadMark> _deadMark;
    engine::Ref<QeUIL_CharacterDetail_SkillTooltip> _skillTooltip;
    engine::Ref<engine::SceneObject> _detailView;
    engine::Ref<engine::SceneObject> _prevButton;
    engine::Ref<engine::SceneObject> _nextButton;
    engine::Ref<engine::SceneObject> _freeTrial;
    engine::Ref<engine::SceneObject> _purchase;
    engine::Ref<engine::ui::UILabel> _purchaseTitle;
    engine::Ref<engine::ui::UILabel> _goldLabel;
    engine::Ref<engine::ui::UILabel> _gemLabel;
    engine::Ref<engine::SceneObject> _skinInfoButton;
    engine::Ref<engine::SceneObject> _skinTooltip;
    engine::Ref<engine::ui::UILabel> _skinTooltipName;
    engine::Ref<engine::ui::UILabel> _skinTooltipDesc;
    std::array<engine::Ref<engine::SceneObject>, 4> _skillButtons;
    std::array<engine::Ref<engine::ui::UISprite>, 4> _skillIcons;
    engine::Ref<engine::SceneObject> _shareButton;
    engine::Ref<engine::ui::UIGrid> _buttonGrid;
    engine::Ref<engine::SceneObject> _revivalAds;
    engine::Ref<engine::ui::UILabel> _revivalAdsCount;
    engine::Ref<engine::SceneObject> _revivalGold;
    engine::Ref<engine::ui::UILabel> _revivalGoldPrice;
    engine::Ref<engine::ui::UISprite> _revivalGoldIcon;
    engine::Ref<engine::SceneObject> _entry;
    engine::Ref<engine::ui::UILabel> _entryTitle;
    engine::Ref<engine::SceneObject> _skinPurchase;
    engine::Ref<engine::SceneObject> _parts;
    engine::Ref<engine::SceneObject> _partsOff;
    // The optional parts of the model shown last, for the parts button.
    engine::Ref<Live2D_Effect> _partsEffect;
    engine::Ref<engine::SceneObject> _skinRemainTime;
    engine::Ref<engine::ui::UILabel> _skinRemainTimeLabel;
};
