/*
 * Shows collection skin pictures by year or by weapon type, depending on which UI part is current
 * when the screen opens. _Awake finds the scene objects by name and wires one tab button to each
 * group. _Show then notes the current part, opens the matching half, tints its pictures by
 * ownership and picks the first tab. The part noted there also tells the capture hooks which grid
 * to switch, so they depend on _Show having run.
 */
#include "lobby/collection/QeUIL_SkinCollection_Wallpaper.h"

#include "engine/runtime/SceneObject.h"
#include "engine/ui/Color.h"
#include "engine/ui/UIWidget.h"
#include "lobby/characters/QeSkinCollectionManager.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeE_TOOGLE_GROUP.h"
#include "ui/widgets/QeUITabButton.h"

#include <charconv>

namespace
{

// Each colour channel drops to a fifth while alpha stays at 1, so a picture that is not owned goes
// dark without turning transparent.
const engine::Color kSkinDisable{0.2f, 0.2f, 0.2f, 1.0f};

struct YearObject
{
    int32_t year;
    const char* object;
    const char* button;
};
// The year is the key SetSkinCollectionUI compares, so a further year needs a row here plus a
// group object and a button with these names in the scene. _Show names its starting tab itself
// (2018 with "Button_18") and does not take it from the first row.
constexpr YearObject kYears[] = {
    {2018, "SKin_18", "Button_18"},
    {2019, "SKin_19", "Button_19"},
    {2020, "SKin_20", "Button_20"},
};

struct WeaponObject
{
    StrategyType type;
    const char* object;
    const char* button;
};
// Works like the year table, keyed by weapon type; the starting tab is again named in _Show, as
// PUNCH with "Button_Punch".
constexpr WeaponObject kWeapons[] = {
    {StrategyType::PUNCH, "SKin_Punch", "Button_Punch"}, {StrategyType::BLUNT, "SKin_Blunt", "Button_Blunt"},
    {StrategyType::BLADE, "SKin_Blade", "Button_Blade"}, {StrategyType::STAB, "SKin_Stab", "Button_Stab"},
    {StrategyType::THROW, "SKin_Throw", "Button_Throw"}, {StrategyType::GUN, "SKin_Gun", "Button_Gun"},
    {StrategyType::BOW, "SKin_Bow", "Button_Bow"},
};

} // namespace

void QeUIL_SkinCollection_Wallpaper::_Awake()
{
    engine::SceneObject* root = Owner();
    const auto find = [root](engine::Ref<engine::SceneObject>& ref, std::string_view name)
    { ref = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, name)); };
    find(_gridSkin, "Grid_Skin");
    find(_gridCharacter, "Grid_Character");
    find(_goSkinListRoot, "SkinList");
    find(_goCharacterRoot, "CharacterList");
    // Both lists are emptied before they are filled, so running _Awake again does not enter a
    // group twice.
    _listSkinObject.clear();
    _listCharacterObject.clear();
    for (const YearObject& year : kYears)
        _listSkinObject.emplace_back(
            year.year, engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, year.object)));
    for (const WeaponObject& weapon : kWeapons)
        _listCharacterObject.emplace_back(
            weapon.type, engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, weapon.object)));
    // The button handlers keep this Ref instead of a bare this; each press asks it for the view
    // and does nothing when it gives null.
    const engine::Ref<QeUIL_SkinCollection_Wallpaper> self(this);
    for (const YearObject& entry : kYears)
    {
        const int32_t year = entry.year;
        (void)QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_SkinCollectionWallPaper_Skin, root, entry.button,
                                        [self, year]
                                        {
                                            if (auto* view = self.Get())
                                                view->SetSkinCollectionUI(year);
                                        });
    }
    for (const WeaponObject& entry : kWeapons)
    {
        const StrategyType type = entry.type;
        (void)QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_SkinCollectionWallPaper_Charcter, root,
                                        entry.button,
                                        [self, type]
                                        {
                                            if (auto* view = self.Get())
                                                view->SetCharacterCollectionUI(type);
                                        });
    }
}

void QeUIL_SkinCollection_Wallpaper::_Show()
{
    // Read once per showing and kept, because ShownGrid needs the same answer later, during a
    // capture.
    _curPart = QeUIManager::Instance().p_curUIPart();
    // All four objects go off first, since the previous showing may have been for the other part.
    // For a part that is neither of the two below, they simply stay off.
    QeOverlayChildren::SetActive(_goSkinListRoot.Get(), false);
    QeOverlayChildren::SetActive(_goCharacterRoot.Get(), false);
    QeOverlayChildren::SetActive(_gridSkin.Get(), false);
    QeOverlayChildren::SetActive(_gridCharacter.Get(), false);
    if (_curPart == QeE_UI_PART::L_SkinCollection_CharacterCollection)
    {
        QeOverlayChildren::SetActive(_goCharacterRoot.Get(), true);
        QeOverlayChildren::SetActive(_gridCharacter.Get(), true);
        // Tints the groups of every weapon tab in one pass, so changing tabs later only switches
        // objects on and off and never has to look up ownership.
        ActiveSkinUI(_goCharacterRoot.Get());
        (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_SkinCollectionWallPaper_Charcter,
                                               "Button_Punch");
        // The group is chosen directly, and its type must match the button named just above;
        // change the two together.
        SetCharacterCollectionUI(StrategyType::PUNCH);
    }
    else if (_curPart == QeE_UI_PART::L_SkinCollection_ThemeCollection)
    {
        QeOverlayChildren::SetActive(_goSkinListRoot.Get(), true);
        QeOverlayChildren::SetActive(_gridSkin.Get(), true);
        ActiveSkinUI(_goSkinListRoot.Get());
        (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_SkinCollectionWallPaper_Skin, "Button_18");
        SetSkinCollectionUI(2018);
    }
}

// Goes through every group so that the previous one is switched off in the same pass; a year with
// no entry hides them all.
void QeUIL_SkinCollection_Wallpaper::SetSkinCollectionUI(int32_t year)
{
    for (const auto& [entryYear, object] : _listSkinObject)
        QeOverlayChildren::SetActive(object.Get(), entryYear == year);
}

void QeUIL_SkinCollection_Wallpaper::SetCharacterCollectionUI(StrategyType type)
{
    for (const auto& [entryType, object] : _listCharacterObject)
        QeOverlayChildren::SetActive(object.Get(), entryType == type);
}

int32_t QeUIL_SkinCollection_Wallpaper::SkinCodeOf(std::string_view name)
{
    // The marker may stand anywhere in the name, and what comes before it is ignored:
    // "Texture_Collection_CharFull_1203" gives 1203.
    const size_t at = name.find(SKIN_ROOT_NAME);
    if (at == std::string_view::npos)
        return 0;
    std::string_view rest = name;
    rest.remove_prefix(at + SKIN_ROOT_NAME.size());
    if (rest.empty())
        return 0;
    // Digits are checked first because from_chars accepts a leading minus: "-5" would otherwise
    // read as -5 instead of giving 0.
    for (const char c : rest)
        if (c < '0' || c > '9')
            return 0;
    int32_t code = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), code);
    // A number too large for int32_t, such as 2147483648, comes back with an error and so also
    // gives 0.
    return error == std::errc() && end == rest.data() + rest.size() ? code : 0;
}

void QeUIL_SkinCollection_Wallpaper::ActiveSkinUI(engine::SceneObject* root)
{
    if (root == nullptr)
        return;
    // With no manager at hand, every picture that has a readable code is tinted as not owned.
    const std::shared_ptr<QeSkinCollectionManager> manager = QeSkinCollectionManager::Current();
    for (size_t i = 0; i < root->ChildCount(); ++i)
    {
        engine::SceneObject* child = root->Child(i);
        if (child == nullptr)
            continue;
        if (child->Name().find(SKIN_ROOT_NAME) == std::string::npos)
        {
            // A child without the marker in its name is treated as a container and searched in
            // turn; a picture's own children are not visited.
            ActiveSkinUI(child);
            continue;
        }
        const int32_t code = SkinCodeOf(child->Name());
        if (code < 1)
            continue;
        if (auto* widget = child->GetComponent<engine::ui::UIWidget>())
            widget->SetColor(manager && manager->IsHaveSkin(code) ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f}
                                                                  : kSkinDisable);
    }
}

engine::SceneObject* QeUIL_SkinCollection_Wallpaper::ShownGrid() const
{
    if (_curPart == QeE_UI_PART::L_SkinCollection_CharacterCollection)
        return _gridCharacter.Get();
    if (_curPart == QeE_UI_PART::L_SkinCollection_ThemeCollection)
        return _gridSkin.Get();
    return nullptr;
}

bool QeUIL_SkinCollection_Wallpaper::_OnBack()
{
    if (_calledCaptureScreenshot)
        return true;
    Close();
    return true;
}

void QeUIL_SkinCollection_Wallpaper::OnUIForCapture()
{
    // The base hook runs first, so the grid's state set here holds over whatever the base
    // switched.
    QeUI_Share::OnUIForCapture();
    QeOverlayChildren::SetActive(ShownGrid(), true);
}

void QeUIL_SkinCollection_Wallpaper::OffUIForCapture()
{
    QeUI_Share::OffUIForCapture();
    QeOverlayChildren::SetActive(ShownGrid(), false);
}
