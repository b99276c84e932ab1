#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Ref.h"
#include "input/TessActionCode.h"
#include "lobby/settings/QeUIL_SettingBase.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine
{
enum class KeyCode : int;
namespace ui
{
class UIGrid;
class UIScrollView;
} // namespace ui
} // namespace engine
class QeUIComboBox;
class QeUIToggleOnOff;
class QeUIL_GameRatingPopup;
class QeUIL_Setting_SteamKeyItem;
struct QeEnumValue;

// The PC page of the settings popup (template "UIL_Setting_Steam"): screen resolution and window mode,
// the overlay option, the age-rating notice, clearing the stored preferences, and the key-binding
// editor. The editor lists 23 match actions in four categories with the keyboard key of each; a
// selected row takes the next key pressed, apply writes every action's binding back as the
// key-binding text under the plain preference "keySetting", and reset puts the default bindings back.
// The popup keeps this page's tab hidden, so it is reached only through SetTabUI(Steam). Main thread.
class QeUIL_Setting_Steam : public QeUIL_SettingBase
{
public:
    VH_NESTED_ENUM(QeE_RESOLUTION_TYPE, int32_t, None = 0, _1920X1080_FULL = 1, _1280X720_FULL = 2,
                   _1920X1080_WINDOW = 3, _1280X720_WINDOW = 4, Count = 5)

    // One row's binding: the action, its category ("Basic", "Battle", "Item", "Rest") and its key-code
    // name, or the unassigned word.
    struct KeyInfo
    {
        TessActionCode p_actionCode = TessActionCode::NONE;
        std::string p_catagory;
        std::string Key;
    };
    struct CatagoryInfo
    {
        int p_index = 0;
        std::string p_name;
    };

    // The rows of the key grid: four category headers (rows 0, 10, 14 and 23) and 23 key rows.
    static constexpr int kGridRowCount = 27;

    // The localised word an unassigned row shows (and keeps as its key until one is given).
    static std::string UnassignedKey();
    // The 23 editable actions in row order, with their categories.
    static const std::vector<std::pair<std::string, TessActionCode>>& EditableActions();
    // The closing actions whose key follows their opening action's on apply.
    static const std::vector<std::pair<TessActionCode, TessActionCode>>& ConnectedActions();
    // The key-binding text of a map of key names: a line per action but NONE, in code order, each the
    // action's name, "=", every name followed by ",", and a line feed.
    // `marks` holds, per action, each key's direction mark ("+", "-" or "") by position; a key
    // without one is written bare.
    static std::string BuildKeySettingText(const std::map<TessActionCode, std::vector<std::string>>& keys,
                                           const std::map<TessActionCode, std::vector<std::string>>& marks = {});

    [[nodiscard]] QeUIL_SettingPopup::QeE_SettingType GetSettingType() const override
    {
        return QeUIL_SettingPopup::QeE_SettingType::Steam;
    }
    // Shows the rating button by language, lays the rows out and reloads the bindings into them.
    void Show() override;
    void Close() override {}

    static std::string GetResolutionDesc(QeE_RESOLUTION_TYPE type);
    static QeE_RESOLUTION_TYPE GetNowResolutionType();
    // Applies an entry (the entry already selected too), then tells the player and restarts at the
    // start scene once the box closes. Values outside the four entries are ignored.
    void ChangeResolution(QeE_RESOLUTION_TYPE type);
    static bool GetResolutionValue(QeE_RESOLUTION_TYPE type, int& width, int& height);

    void OnClick_Btn_Overlay();
    void OnClick_Btn_OverlayInfo();
    void OnClick_Btn_GameRating();
    void OnClick_Btn_Cache();

    // ---- Key-binding editor ----

    void CreateItem();
    void SetKeySetting();
    void SetKeys();
    void SetItemInfo();
    void AddKey(const std::string& catagory, TessActionCode action);
    void ChangeKey(TessActionCode action, const std::string& oriKey, const std::string& newKey);
    void ChangeConnectKey(TessActionCode openAction, TessActionCode closeAction);
    // Unassigns every row of the selected row's category that holds the key, then runs the callback.
    void CheckOverlap(engine::KeyCode keyCode, int selectedIndex, const std::function<void()>& callback);
    void OnClick_Btn_Apply();
    void OnClick_Btn_Reset();
    // Gives the selected row a pressed key: what the page does with the first key pressed in a
    // frame while a row is selected. Gamepad buttons (the codes from 330) are refused, as the rows
    // show none.
    bool TakeKey(engine::KeyCode keyCode);

    [[nodiscard]] const std::vector<engine::Ref<QeUIL_Setting_SteamKeyItem>>& p_listKeySettingItem() const
    {
        return _listKeySettingItem;
    }
    [[nodiscard]] const std::vector<KeyInfo>& p_listOriKeyInfo() const { return _listOriKeyInfo; }
    [[nodiscard]] const std::vector<KeyInfo>& p_listNewKeyInfo() const { return _listNewKeyInfo; }
    [[nodiscard]] const std::map<TessActionCode, std::vector<std::string>>& p_dicNewKeys() const
    {
        return _dicNewKeys;
    }
    [[nodiscard]] const std::vector<CatagoryInfo>& p_listCatagoryInfo() const { return _listCatagoryInfo; }
    [[nodiscard]] QeUIL_GameRatingPopup* p_ratingPopup() const;
    [[nodiscard]] QeUIComboBox* p_combo() const;

protected:
    // Preparing the controls: the first time the page becomes active.
    void Awake() override;
    // Filling the controls: just before the page's first frame.
    void Start() override;
    // Takes the key pressed while a row is selected.
    void Update() override;
    [[nodiscard]] bool _OnBack() override;

private:
    void OnClickItem(QeUIL_Setting_SteamKeyItem* item);
    int SelectedIndex() const;

    engine::Ref<QeUIComboBox> _combo;
    engine::Ref<QeUIToggleOnOff> _toggleOverlay;
    engine::Ref<engine::ui::UIScrollView> _sc;
    engine::Ref<engine::ui::UIGrid> _grid;
    engine::Ref<engine::SceneObject> _goBtnGameRating;
    engine::Ref<engine::SceneObject> _goBtnOverlayInfo;
    engine::Ref<engine::SceneObject> _goOrgCatagoryItem;
    engine::Ref<engine::SceneObject> _goOrgSettingItem;
    engine::Ref<QeUIL_GameRatingPopup> _ratingPopup;

    std::vector<CatagoryInfo> _listCatagoryInfo;
    std::vector<engine::Ref<QeUIL_Setting_SteamKeyItem>> _listKeySettingItem;
    std::vector<KeyInfo> _listOriKeyInfo;
    std::vector<KeyInfo> _listNewKeyInfo;
    std::map<TessActionCode, std::vector<std::string>> _dicNewKeys;
    // The direction marks of _dicNewKeys' keys, by position (a changed key keeps its place's mark).
    std::map<TessActionCode, std::vector<std::string>> _dicKeyMarks;
    std::vector<std::string> _listCachedCode;
    // False until the bindings were read once: apply would otherwise write the default file's
    // absence over the player's stored bindings.
    bool _keysLoaded = false;
};
