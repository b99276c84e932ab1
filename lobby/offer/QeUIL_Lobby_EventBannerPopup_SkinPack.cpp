#include "lobby/offer/QeUIL_Lobby_EventBannerPopup_SkinPack.h"

#include "engine/runtime/SceneObject.h"
#include "model/records/Product.h"
#include "ui/screens/QeUIManager.h"

void QeUIL_Lobby_EventBannerPopup_SkinPack::Awake()
{
    WireBuyButton("EVENT_BANNER_BTN_01");
}

void QeUIL_Lobby_EventBannerPopup_SkinPack::SetData(const PopupInfo& info)
{
    QeUIL_Lobby_EventBannerPopup_Base::SetData(info);
    const BannerEntry entry = FindBannerEntry(OfferName());
    SetPicture(Texture("Texture_Banner"), entry.popupTexture);
    SetText(Label("Label_Title"), entry.name);
    SetText(Label("Label_Value"), entry.worth);
    UpdateSkinTexture();
    const Varnholt::Model::Product* product = OfferProduct();
    UpdateDate(TimeLabel("Label_Date"), product);
    SetText(Label("Label_Price"), product != nullptr ? std::to_string(static_cast<int32_t>(product->price)) : std::string());
}

void QeUIL_Lobby_EventBannerPopup_SkinPack::UpdateSkinTexture()
{
    const BannerEntry entry = FindBannerEntry(OfferName());
    SetPicture(Texture("Texture_Skin"), entry.skinTexture);
    SetPicture(Texture("Texture_SkinThum"), entry.skinThumTexture);
}

void QeUIL_Lobby_EventBannerPopup_SkinPack::OnClick_Btn_Buy()
{
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_Recommend);
    MoveQueueOn();
}
