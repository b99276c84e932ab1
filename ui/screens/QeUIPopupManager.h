#pragma once

#include "core/QeSingleton.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/SceneObject.h"
#include "ui/screens/QeE_UI_SCENE.h"
#include "ui/screens/QeUIPopup.h"

#include <map>
#include <string>
#include <type_traits>
#include <vector>

class QeUIL_Simple_Purchase_Popup;
class QeUIL_Purchase_Popup;
class QeUIL_Guide_Popup;
class QeUIL_NickChangePopup;
class QeUIL_NoticePopup;
class QeUIL_SettingPopup;
class QeUIL_TermAgreePopup;
class QeUIL_CodeInputPopup;
class QeUIL_ButtonPopup;
class QeUIL_MailBoxRewardPopup;
class QeUIL_RewardPopup;
class QeUIL_AdminPopup;
class QeUIL_EventPopup;
class QeUIL_CharacterDetail_Stat_Popup;
class QeUIL_CharacterDetail_Story_Popup;
class QeUIL_CharacterDetail_Promotion_Popup;
class QeUIL_CharacterDetail_Promotion_Ani_Popup;
class QeUIL_CharacterDetail_Recover_Ani_Popup;
class QeUIL_Experiment_Perk_Edit_Select_Popup;
class QeUIL_Experiment_Preset_Popup;
class QeUIL_GameReady_Help_Popup;
class QeUIL_GameReadySetting_Perk_Popup;
class QeUIL_GameReadySetting_Potential_Popup;
class QeUIL_InviteFriend_Popup;
class QeUIL_RecordDetailPopup;
class QeUIL_SeasonReviewPopup;
class QeUIL_SDRoomPopup;
class QeUIL_SDRoomSimplePurchasePopup;
class QeUIL_IlvennePassArchivePopup;
class QeUIL_IlvennePassPaidPopup;
class QeUIL_IlvennePassVHPassPopup;
class QeUIL_IlvennePassStoryPopup;
class QeUIL_IlvennePassStoryArchivePopup;
class QeUIL_IlvennePassItemReviewPopup;
class QeUIL_Dictionary_AreaDetailPopup;
class QeUIL_Dictionary_WildAnimalsPopup;
class QeUIL_Dictionary_ItemDetailPopup;
class QeUIL_Tournament_SelectMode_Popup;
class QeUIL_Quest_Help_Popup;
class QeUIL_BanPopup;
class QeUIL_Lobby_EventBannerPopupViewer;
class QeUIL_TechnologyConfirmedPickUp;
class QeUIL_VHLive_SettingPopup;

// Makes each popup kind once per game scene (on first use) under the scene's UI root, keeps the
// stack of open popups for the back key and hands out panel depths from 20 upwards so that a
// later popup draws over an earlier one. Entries are weak: a popup destroyed with its scene is
// made again on the next request. Main thread only.
class QeUIPopupManager : public QeSingleton<QeUIPopupManager>
{
public:
    static constexpr int POPUP_PANEL_DEPTH = 20;

    // The template of a popup kind.
    static std::string AssetName(QeE_UIPopup_Type type);

    // The popup of the kind as a T, made and initialised when there is none (or it was
    // destroyed); null when the template is missing or the popup is not a T.
    template <class T> T* GetPopupUI(QeE_UIPopup_Type type, const std::string& prefName)
    {
        static_assert(std::is_base_of_v<QeUIPopup, T>, "popups derive from QeUIPopup");
        const int key = static_cast<int>(type);
        auto found = _dicPopup.find(key);
        if (found == _dicPopup.end() || !found->second)
        {
            T* created = LoadPoppuUI<T>(prefName);
            if (created == nullptr)
                return nullptr;
            _dicPopup[key] = engine::Ref<QeUIPopup>(created);
            created->Initialize();
            return created;
        }
        return dynamic_cast<T*>(found->second.Get());
    }
    template <class T> T* GetPopupUI(QeE_UIPopup_Type type) { return GetPopupUI<T>(type, AssetName(type)); }
    // Instantiates the template under the scene's UI root at zero local position; its T (added
    // when the template lacks it), or null when the template is missing. An abstract T (a caller
    // that opens whatever popup the template carries) cannot be added: a template without one is
    // logged, its copy destroyed, and null answered.
    template <class T> T* LoadPoppuUI(const std::string& name)
    {
        engine::SceneObject* object = InstantiatePopup(name);
        if (object == nullptr)
            return nullptr;
        T* popup = object->GetComponent<T>();
        if (popup != nullptr)
            return popup;
        if constexpr (std::is_abstract_v<T>)
        {
            DiscardPopup(object, name);
            return nullptr;
        }
        else
            return object->template AddComponent<T>();
    }
    // Whether a template for the kind's popup is registered.
    bool HasTemplate(QeE_UIPopup_Type type) const;

    // The next free panel depth (20 when unset).
    int p_depth();
    void p_depth(int depth) { _maxDepth = depth; }

    // true pushes the popup on the open stack; false removes its most recent entry wherever it
    // sits, so a popup closed under another one does not linger on the stack.
    void ActivePopup(QeUIPopup* popup, bool active);
    // Offers the back key to the open popups from the most recent down; true when one took it.
    bool OnBack();
    // At least one live popup is open / a popup of type T is open.
    bool GetActivePopup() const;
    template <class T> bool GetActivePopup() const
    {
        for (const auto& entry : _listActivePopup)
            if (dynamic_cast<T*>(entry.Get()) != nullptr)
                return true;
        return false;
    }
    // The open stack, bottom first (for inspection).
    std::vector<QeUIPopup*> ActivePopups() const;
    // Destroys every live popup, forgets them and restarts depth numbering at 20.
    void Clear();

    template <class T = QeUIL_Simple_Purchase_Popup> T* p_simplePurchase()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::SimplePurchase);
    }
    template <class T = QeUIL_Purchase_Popup> T* p_purchase()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::Purchase);
    }
    template <class T = QeUIL_Guide_Popup> T* p_guide() { return GetPopupUI<T>(QeE_UIPopup_Type::Guide); }
    template <class T = QeUIL_NickChangePopup> T* p_nickChange()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::NickChange);
    }
    template <class T = QeUIL_NoticePopup> T* p_notice() { return GetPopupUI<T>(QeE_UIPopup_Type::Notice); }
    template <class T = QeUIL_SettingPopup> T* p_setting()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::Setting);
    }
    template <class T = QeUIL_TermAgreePopup> T* p_termAgree()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::TermAgree);
    }
    template <class T = QeUIL_CodeInputPopup> T* p_codeInput()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::DeviceDodeInput);
    }
    template <class T = QeUIL_ButtonPopup> T* p_button() { return GetPopupUI<T>(QeE_UIPopup_Type::Button); }
    template <class T = QeUIL_MailBoxRewardPopup> T* p_mailBoxReward()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::MailBoxReward);
    }
    template <class T = QeUIL_RewardPopup> T* p_reward() { return GetPopupUI<T>(QeE_UIPopup_Type::Reward); }
    template <class T = QeUIL_AdminPopup> T* p_admin() { return GetPopupUI<T>(QeE_UIPopup_Type::Admin); }
    template <class T = QeUIL_EventPopup> T* p_event() { return GetPopupUI<T>(QeE_UIPopup_Type::Event); }
    template <class T = QeUIL_CharacterDetail_Stat_Popup> T* p_characterStat()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::CharacterDetail_Stat);
    }
    template <class T = QeUIL_CharacterDetail_Story_Popup> T* p_characterStory()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::CharacterDetail_Story);
    }
    template <class T = QeUIL_CharacterDetail_Promotion_Popup> T* p_characterPromotion()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::CharacterDetail_Promotion);
    }
    template <class T = QeUIL_CharacterDetail_Promotion_Ani_Popup> T* p_characterPromotionAni()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::CharacterDetail_Promotion_Ani);
    }
    template <class T = QeUIL_CharacterDetail_Recover_Ani_Popup> T* p_characterRecoverAni()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::CharacterDetail_Recover_Ani);
    }
    template <class T = QeUIL_Experiment_Perk_Edit_Select_Popup> T* p_perkSelect()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::Experiment_Perk_Edit_Select);
    }
    template <class T = QeUIL_Experiment_Preset_Popup> T* p_preset()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::Experiment_Preset);
    }
    template <class T = QeUIL_GameReady_Help_Popup> T* p_gameReadyHelp()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::GameReadyHelp);
    }
    template <class T = QeUIL_GameReadySetting_Perk_Popup> T* p_gameReadySettingPerk()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::GameReadySetting_Perk);
    }
    template <class T = QeUIL_GameReadySetting_Potential_Popup> T* p_gameReadySettingPotential()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::GameReadySetting_Potential);
    }
    template <class T = QeUIL_InviteFriend_Popup> T* p_inviteFriend()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::InviteFriend);
    }
    template <class T = QeUIL_RecordDetailPopup> T* p_recordDetail()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::Profile_RecordDetail);
    }
    template <class T = QeUIL_SeasonReviewPopup> T* p_seasonReview()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::Profile_SeasonReview);
    }
    template <class T = QeUIL_SDRoomPopup> T* p_sdRoom() { return GetPopupUI<T>(QeE_UIPopup_Type::SDRoom); }
    template <class T = QeUIL_SDRoomSimplePurchasePopup> T* p_sdRoomPurchase()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::SDRoom_SimplePopup);
    }
    template <class T = QeUIL_IlvennePassArchivePopup> T* p_ilvennePassArchive()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::IlvennePassArchive);
    }
    template <class T = QeUIL_IlvennePassPaidPopup> T* p_ilvennePassPaid()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::IlvennePassPaid);
    }
    template <class T = QeUIL_IlvennePassVHPassPopup> T* p_ilvennePassVHPass()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::IlvennePassVHPass);
    }
    template <class T = QeUIL_IlvennePassStoryPopup> T* p_ilvennePassStory()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::IlvennePassStory);
    }
    template <class T = QeUIL_IlvennePassStoryArchivePopup> T* p_ilvennePassStoryArchive()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::IlvennePassStoryArchive);
    }
    template <class T = QeUIL_IlvennePassItemReviewPopup> T* p_ilvennePassItemReview()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::IlvennePassItemReview);
    }
    template <class T = QeUIL_Dictionary_AreaDetailPopup> T* p_areaDetail()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::AreaDetail);
    }
    template <class T = QeUIL_Dictionary_WildAnimalsPopup> T* p_mobDetail()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::MobDetail);
    }
    template <class T = QeUIL_Dictionary_ItemDetailPopup> T* p_itemDetail()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::ItemDetail);
    }
    template <class T = QeUIL_Tournament_SelectMode_Popup> T* p_tournamentSelectMode()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::Tournament_SelectMode);
    }
    template <class T = QeUIL_Quest_Help_Popup> T* p_questHelp()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::Quest_Help);
    }
    template <class T = QeUIL_BanPopup> T* p_ban() { return GetPopupUI<T>(QeE_UIPopup_Type::Ban); }
    template <class T = QeUIL_Lobby_EventBannerPopupViewer> T* p_eventBannerViewer()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::EventBanner);
    }
    template <class T = QeUIL_TechnologyConfirmedPickUp> T* p_confirmedPickUp()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::ConfirmedPickUp);
    }
    template <class T = QeUIL_VHLive_SettingPopup> T* p_vhLiveSetting()
    {
        return GetPopupUI<T>(QeE_UIPopup_Type::VhLive_Setting);
    }

protected:
    QeUIPopupManager() = default;

private:
    friend class QeSingleton<QeUIPopupManager>;

    engine::SceneObject* InstantiatePopup(const std::string& name);
    void DiscardPopup(engine::SceneObject* object, const std::string& name);

    int _maxDepth = 0;
    std::map<int, engine::Ref<QeUIPopup>> _dicPopup;
    std::vector<engine::Ref<QeUIPopup>> _listActivePopup;
};
