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
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeE_UI_SCENE.h"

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
    if (_current.Get() == this)
        _current = nullptr;
}

void QeUIL_LobbyBackground::ChangeScene(int type, int part)
{
    (void)part;
    engine::SceneObject* blur = _blur.Get();
    if (blur == nullptr)
        return;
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
    layer->MaterialInstance().SetFloat("_Size", 1.5f * QeUserConfig::Instance().GetLobbyBlur());
}

void QeUIL_LobbyBackground::InitBackground()
{
    const std::shared_ptr<QeInvenManager>& inven = QePlayerInfo::Instance().p_invenManager();
    const Varnholt::Model::LabGoods* themeLab = inven ? inven->GetThemeLab() : nullptr;
    if (themeLab == nullptr)
        return;
    const BackgroundType* row = GameDB::TableOf(GameDB::product).FindBackground(themeLab->bgSubType);
    _roomBackgroundType = row != nullptr ? std::optional<BackgroundType>(*row) : std::nullopt;
    const std::shared_ptr<const Varnholt::Resource::GoodsResource> resource = Varnholt::Model::LabGoodsLookups::BackGroundResource(*themeLab);
    _room_tex = resource ? resource->GetTexture("") : nullptr;
    UpdateBackground();
}

void QeUIL_LobbyBackground::UpdateBackground()
{
    engine::ui::UITexture* texture = _texLobbyBg.Get();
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
    if (engine::SceneObject* holder = _furnitureHolder.Get())
        holder->SetActive(withFurniture);
}

void QeUIL_LobbyBackground::SetBackround(BGType type)
{
    _currentType = type;
    UpdateBackground();
}
