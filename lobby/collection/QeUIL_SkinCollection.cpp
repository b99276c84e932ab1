/*
 * Builds the screen once in _Awake and afterwards passes requests on to the parts, the wallpaper
 * and the tab buttons. A tab click does not switch anything itself: it asks QeUIManager for the
 * same scene with another part, and _ChangeScene then marks the matching tab. The children are
 * held as engine::Ref and fetched again at each use, so a missing object turns its step into a
 * no-op. _Awake has to run before the other methods have anything to act on.
 */
#include "lobby/collection/QeUIL_SkinCollection.h"

#include "data/text/LocalizationDB.h"
#include "engine/ui/UILabel.h"
#include "lobby/collection/QeUIL_SkinCollectionPart_CharacterCollection.h"
#include "lobby/collection/QeUIL_SkinCollectionPart_SkinCollection.h"
#include "lobby/collection/QeUIL_SkinCollectionPart_ThemeCollection.h"
#include "lobby/collection/QeUIL_SkinCollection_Wallpaper.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeE_TOOGLE_GROUP.h"
#include "ui/widgets/QeUITabButton.h"

namespace
{

struct Tab
{
    const char* object;
    const char* key;
    QeE_UI_PART part;
};
// Each row ties a button object to its text key and its part. _Awake wires the buttons from it and
// _ChangeScene searches it for the tab to mark, so a new tab needs a row here as well as a part.
constexpr Tab kTabs[] = {
    {"BTN_ThemaCollection", "COLLECTION_THEME_TAB_01", QeE_UI_PART::L_SkinCollection_ThemeCollection},
    {"BTN_SkinCollection", "COLLECTION_THEME_TAB_02", QeE_UI_PART::L_SkinCollection_SkinCollection},
    {"BTN_CharacterCollection", "COLLECTION_THEME_TAB_03", QeE_UI_PART::L_SkinCollection_CharacterCollection},
};

QeUIL_LobbyGlobalUI_NaviBar* NaviBar()
{
    QeUIL_LobbyGlobalUI* overlay = QeUIManager::Instance().p_lobbyGlobalUI();
    return overlay != nullptr ? overlay->p_lobbyNaviBar() : nullptr;
}

void SetLabel(engine::SceneObject* root, std::string_view name, const std::string& text)
{
    if (engine::SceneObject* object = QeOverlayChildren::Child(root, name))
        if (auto* label = object->GetComponent<engine::ui::UILabel>())
            label->SetText(text);
}

} // namespace

void QeUIL_SkinCollection::_Awake()
{
    engine::SceneObject* root = Owner();
    _theme = engine::Ref<QeUIL_SkinCollectionPart_ThemeCollection>(
        FindPart<QeUIL_SkinCollectionPart_ThemeCollection>(QeE_UI_PART::L_SkinCollection_ThemeCollection,
                                                           "Part_ThemeCollection"));
    _skins = engine::Ref<QeUIL_SkinCollectionPart_SkinCollection>(
        FindPart<QeUIL_SkinCollectionPart_SkinCollection>(QeE_UI_PART::L_SkinCollection_SkinCollection,
                                                          "Part_SkinCollection"));
    _characters = engine::Ref<QeUIL_SkinCollectionPart_CharacterCollection>(
        FindPart<QeUIL_SkinCollectionPart_CharacterCollection>(
            QeE_UI_PART::L_SkinCollection_CharacterCollection, "Part_CharacterCollection"));
    if (auto* theme = _theme.Get())
        theme->Create();
    if (auto* skins = _skins.Get())
        skins->Create();
    if (auto* characters = _characters.Get())
        characters->Create();
    if (engine::SceneObject* share = QeOverlayChildren::Child(root, "UIL_SkinCollection_Share"))
    {
        // A wallpaper component already on the object is reused; one is added only when there is
        // none, so the object does not end up with two.
        auto* view = share->GetComponent<QeUIL_SkinCollection_Wallpaper>();
        _share = engine::Ref<QeUIL_SkinCollection_Wallpaper>(
            view != nullptr ? view : share->AddComponent<QeUIL_SkinCollection_Wallpaper>());
    }
    for (const Tab& tab : kTabs)
    {
        // Copied so that the stored callback carries the value itself and needs nothing from the
        // loop.
        const QeE_UI_PART part = tab.part;
        engine::SceneObject* button = QeUITabButton::EventClick(
            QeE_TOOGLE_GROUP::L_SkinCollection, root, tab.object,
            [part] { QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_SkinCollection, part); });
        if (button == nullptr)
            continue;
        const std::string text = LocalizationDB::Dynamic(tab.key);
        SetLabel(button, "Label_Selected", text);
        SetLabel(button, "Label_UnSelected", text);
        if (part == QeE_UI_PART::L_SkinCollection_ThemeCollection)
        {
            _goThemeRedDot =
                engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(button, "Sprite_RedDot"));
            // The dot starts hidden and waits for SetRedDotUI to turn it on.
            QeOverlayChildren::SetActive(_goThemeRedDot.Get(), false);
        }
    }
}

void QeUIL_SkinCollection::_ChangeScene(QeE_UI_PART partType)
{
    if (QeUIL_SkinCollection_Wallpaper* share = _share.Get())
        QeOverlayChildren::SetActive(share->Owner(), false);
    // A part without a row in kTabs leaves the marked tab as it was.
    for (const Tab& tab : kTabs)
        if (tab.part == partType)
            (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_SkinCollection, tab.object);
}

bool QeUIL_SkinCollection::_OnBack()
{
    QeUIL_SkinCollection_Wallpaper* share = _share.Get();
    if (share != nullptr && share->IsShown())
        return share->_OnBack();
    return false;
}

void QeUIL_SkinCollection::Clear()
{
    if (auto* theme = _theme.Get())
        theme->Clear();
    if (auto* skins = _skins.Get())
        skins->Clear();
    if (auto* characters = _characters.Get())
        characters->Clear();
}

void QeUIL_SkinCollection::ShowShare()
{
    // Checked before the bar is hidden: the bar comes back through the overlay's callback, so
    // without an overlay it would stay hidden.
    QeUIL_SkinCollection_Wallpaper* share = _share.Get();
    if (share == nullptr)
        return;
    if (QeUIL_LobbyGlobalUI_NaviBar* bar = NaviBar())
        bar->UIActive(false);
    share->Show(
        []
        {
            // The bar is looked up again when the wallpaper ends, not captured, because the lobby
            // overlay may be gone by then.
            if (QeUIL_LobbyGlobalUI_NaviBar* bar = NaviBar())
                bar->UIActive(true);
        });
}

void QeUIL_SkinCollection::SetRedDotUI(QeE_UI_PART type, bool active)
{
    if (type == QeE_UI_PART::L_SkinCollection_ThemeCollection)
        QeOverlayChildren::SetActive(_goThemeRedDot.Get(), active);
}
