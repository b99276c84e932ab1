/*
 * Loads the picture behind the lobby, draws it and saves a newly chosen one in the player's theme
 * lab. InitBackground fills the row and picture from the lab, while SetRoomBackgroundType replaces
 * both in memory and hands over to CommitBackground. The save's callback then either puts the old
 * values back or rebuilds the furniture, redraws and tells the listeners. Pictures reach the
 * widget in UpdateBackground alone, so a new _room_tex shows only once that has run.
 */
#include "lobby/decoration/QeUIL_LobbyBackground.h"

#include "core/QeLogger.h"
#include "core/QeUserConfig.h"
#include "data/GameDB.h"
#include "data/GoodsResource.h"
#include "data/lookups/LabGoodsLookups.h"
#include "data/tables/ProductDB.h"
#include "engine/runtime/ChildLookup.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UITexture.h"
#include "lobby/decoration/QeFurnitureManager.h"
#include "lobby/decoration/SavedLab.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeE_UI_SCENE.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIScene.h"

#include <string>

namespace
{

using engine::ChildComponent;

} // namespace

void QeUIL_LobbyBackground::Awake()
{
    engine::SceneObject* root = Owner();
    _default_tex = QeResourceManager::Instance().LoadTexture2D("LobbyDefault", true);
    _ilvenne_tex = QeResourceManager::Instance().LoadTexture2D("C4", true);
    _furnitureHolder = root->Find("Furnitures");
    _blur = root->Find("LobbyBlur");
    _texLobbyBg = ChildComponent<engine::ui::UITexture>(root, "LobbyTexture");
    // A missing child is logged and the setup goes on; the methods below test each Ref before
    // using it.
    for (const auto& [found, name] :
         {std::pair<bool, const char*>{_furnitureHolder.Get() != nullptr, "Furnitures"},
          {_blur.Get() != nullptr, "LobbyBlur"},
          {_texLobbyBg.Get() != nullptr, "LobbyTexture"}})
    {
        if (!found)
            QeLogger::LogError("[QeUIL_LobbyBackground] no child " + std::string(name) + " under " +
                               root->Name());
    }
    _current = this;
}

void QeUIL_LobbyBackground::OnDestroy()
{
    // Another background may have woken and taken _current over, so only the one still registered
    // clears it.
    if (_current.Get() == this)
        _current = nullptr;
}

void QeUIL_LobbyBackground::ChangeScene(int type, int part)
{
    (void)part;
    engine::SceneObject* blur = _blur.Get();
    if (blur == nullptr)
        return;
    // SetLobbyBlur ignores a hidden layer, so the layer is switched on before the strength is set
    // and hidden afterwards for the research room.
    blur->SetActive(true);
    SetLobbyBlur();
    if (static_cast<QeE_UI_SCENE>(type) == QeE_UI_SCENE::L_ResearchRoom)
        blur->SetActive(false);
}

void QeUIL_LobbyBackground::SetLobbyBlur()
{
    engine::SceneObject* blur = _blur.Get();
    if (blur == nullptr || !blur->ActiveSelf())
        return;
    auto* layer = blur->GetComponent<engine::ui::UITexture>();
    if (layer == nullptr)
    {
        QeLogger::LogError("[QeUIL_LobbyBackground] the blur layer " + blur->Name() + " draws nothing");
        return;
    }
    // A stored blur of 2 gives a "_Size" of 3. MaterialInstance is the widget's own material, so
    // the value is set through this layer.
    layer->MaterialInstance().SetFloat("_Size", 1.5f * QeUserConfig::Instance().GetLobbyBlur());
}

void QeUIL_LobbyBackground::InitBackground()
{
    const std::shared_ptr<QeInvenManager>& inven = QePlayerInfo::Instance().p_invenManager();
    const Varnholt::Model::LabGoods* themeLab = inven ? inven->GetThemeLab() : nullptr;
    if (themeLab == nullptr)
        return;
    const BackgroundType* row = GameDB::TableOf(GameDB::product).FindBackground(themeLab->bgSubType);
    // A row missing from the table clears the choice, and GetRoomBackgroundType then returns null.
    _roomBackgroundType = row != nullptr ? std::optional<BackgroundType>(*row) : std::nullopt;
    const std::shared_ptr<const Varnholt::Resource::GoodsResource> resource =
        Varnholt::Model::LabGoodsLookups::BackGroundResource(*themeLab);
    // Only the field changes here. While one of the fixed pictures is shown, the room's picture
    // waits in _room_tex until the type returns to MAIN.
    _room_tex = resource ? resource->GetTexture("") : nullptr;
    UpdateBackground();
}

void QeUIL_LobbyBackground::UpdateBackground()
{
    engine::ui::UITexture* texture = _texLobbyBg.Get();
    // The old picture goes first, so a type that no case handles leaves the widget empty.
    if (texture != nullptr)
        texture->SetMainTexture(nullptr);
    const bool withFurniture = _currentType == BGType::MAIN;
    if (texture != nullptr)
    {
        switch (_currentType)
        {
        case BGType::MAIN:
            texture->SetMainTexture(_room_tex);
            break;
        case BGType::CHARACTER_SELECT:
            texture->SetMainTexture(_default_tex);
            break;
        case BGType::ILVENNE_PASS:
            texture->SetMainTexture(_ilvenne_tex);
            break;
        }
    }
    // The holder is switched even when the texture widget is missing, since the two parts do not
    // depend on each other.
    if (engine::SceneObject* holder = _furnitureHolder.Get())
        holder->SetActive(withFurniture);
}

void QeUIL_LobbyBackground::SetBackround(BGType type)
{
    _currentType = type;
    UpdateBackground();
}

void QeUIL_LobbyBackground::SetRoomBackgroundType(const BackgroundType& backgroundType)
{
    // Rows are compared by p_type, not by address, because the field holds a copy. With no current
    // choice every background passes this test.
    if (_roomBackgroundType && _roomBackgroundType->p_type == backgroundType.p_type)
        return;
    const std::shared_ptr<const Varnholt::Resource::GoodsResource> resource =
        Varnholt::Resource::GoodsResource::Get(Varnholt::Model::GoodsType::BACKGROUND, backgroundType.p_type);
    // Every background has a wildcard entry; one whose row names no picture has no resource.
    if (!resource || resource == Varnholt::Resource::GoodsResource::NONE() || !resource->texture)
        return;
    // Picture and row are set together before the save, because CommitBackground reads its choice
    // from _roomBackgroundType. Nothing is drawn yet: that follows a successful save.
    _room_tex = resource->GetTexture("");
    _roomBackgroundType = backgroundType;
    CommitBackground();
}

void QeUIL_LobbyBackground::CommitBackground()
{
    const std::shared_ptr<QeInvenManager>& inven = QePlayerInfo::Instance().p_invenManager();
    const Varnholt::Model::LabGoods* themeLab = inven ? inven->GetThemeLab() : nullptr;
    if (themeLab == nullptr || !_roomBackgroundType)
    {
        QeLogger::LogWarning("[QeUIL_LobbyBackground.CommitBackground] no theme lab: the background stays");
        return;
    }
    // The lab already names this background, so there is nothing to send and no furniture to
    // rebuild.
    if (themeLab->bgSubType == _roomBackgroundType->p_type)
        return;
    // GetThemeLab gives read-only access; the lab to be changed is looked up by its number.
    Varnholt::Model::LabGoods* lab = SavedLab::Find(*inven, themeLab->labNum);
    // What a failed save puts back: the lab's background and the choice that went with it.
    const std::string previousSubType = lab->bgSubType;
    // The fields already hold the new choice at this point, so the old row and picture are derived
    // from the lab. That has to happen before bgSubType is overwritten below.
    const BackgroundType* previousRow = GameDB::TableOf(GameDB::product).FindBackground(previousSubType);
    const std::optional<BackgroundType> previousType =
        previousRow != nullptr ? std::optional<BackgroundType>(*previousRow) : std::nullopt;
    const std::shared_ptr<const engine::TextureAsset> previousTexture =
        [&]() -> std::shared_ptr<const engine::TextureAsset>
    {
        const auto resource = Varnholt::Model::LabGoodsLookups::BackGroundResource(*lab);
        return resource ? resource->GetTexture("") : nullptr;
    }();
    const int64_t labNum = lab->labNum;
    const std::string chosen = _roomBackgroundType->p_type;
    // Save receives the lab itself, so the new background must be in it before the call.
    lab->bgSubType = chosen;

    // The component may be destroyed before the answer arrives. The callback therefore holds a Ref
    // and copies of the values, and finds the lab again by number instead of keeping its pointer.
    const engine::Ref<QeUIL_LobbyBackground> self(this);
    SavedLab::Save(
        *lab, "[QeUIL_LobbyBackground.CommitBackground]",
        [self, labNum, chosen, previousSubType, previousType, previousTexture](bool saved)
        {
            QeUIL_LobbyBackground* background = self.Get();
            if (!saved)
            {
                // Put back only what this save changed: a later choice stays.
                const std::shared_ptr<QeInvenManager>& inven = QePlayerInfo::Instance().p_invenManager();
                // With B being saved over A, a failure restores A only while the lab still says B.
                // If C was chosen in the meantime, the lab keeps C.
                if (Varnholt::Model::LabGoods* lab = inven ? SavedLab::Find(*inven, labNum) : nullptr;
                    lab != nullptr && lab->bgSubType == chosen)
                    lab->bgSubType = previousSubType;
                // The shown choice has its own test, since it can differ from the lab's value and
                // the component may be gone.
                if (background != nullptr && background->_roomBackgroundType &&
                    background->_roomBackgroundType->p_type == chosen)
                {
                    background->_roomBackgroundType = previousType;
                    background->_room_tex = previousTexture;
                }
                return;
            }
            // The player info holds the furniture manager, so the pieces are rebuilt even if this
            // component is gone. It happens before the listeners run, so they find the new
            // furniture in place.
            if (const std::shared_ptr<IFurnitureManager>& furniture =
                    QePlayerInfo::Instance().p_furnitureManager())
                if (auto* manager = dynamic_cast<QeFurnitureManager*>(furniture.get()))
                    manager->InitThemeFurniture();
            if (background == nullptr)
                return;
            background->UpdateBackground();
            background->_onBackgroundChanged.Raise();
        });
}

void QeUIL_LobbyBackground::OnClickBackGround()
{
    // The screen is taken as a plain QeUIScene and called by name, so the string must match the
    // entry in QeUIL_ResearchRoom::NamedCalls.
    QeUIScene* room = QeUIManager::Instance().p_researchRoom<QeUIScene>();
    if (room == nullptr || !room->IsActiveAndEnabled())
        return;
    // The research room's screen declares how its navigation bar hides.
    (void)room->CallNamed("HideNavigationBar");
}
