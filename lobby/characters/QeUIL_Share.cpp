/*
 * Fills a character share card from two sources: the player record and the skin selected in the
 * character detail screen. _Awake collects the widgets by object name, so it has to run before
 * SetInfo can write to them. SetInfo handles the player's texts first and the skin second, because
 * the skin part can end early.
 */
#include "lobby/characters/QeUIL_Share.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/characters/QeUIL_CharacterDetail.h"
#include "lobby/characters/QeUIL_CharacterDetail_Skin.h"
#include "match/presentation/SkinRenderer.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIManager.h"

void QeUIL_Share::_Awake()
{
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "Label_Skin", _skinLabel);
    (void)QeOverlayChildren::Find(root, "Label_Name", _nameLabel);
    (void)QeOverlayChildren::Find(root, "Sprite_Title", _titleSprite);
    (void)QeOverlayChildren::Find(root, "Sprite_Title_Label", _titleLabelSprite);
}

void QeUIL_Share::SetInfo()
{
    const std::shared_ptr<Varnholt::Model::User>& user = QePlayerInfo::Instance().p_user();
    if (engine::ui::UILabel* name = _nameLabel.Get())
        name->SetText(LocalizationDB::StringFormat("HV_NICKNAME_01", user ? user->nickname : std::string()));
    // The player stores a title code, which is looked up in the product table; without a user the
    // title row is null.
    SetTitleSprite(user ? GameDB::TableOf(GameDB::product).FindResearcherTitle(user->researcherTitleCode)
                        : nullptr);

    const QeUIL_CharacterDetail* detail = QeUIManager::Instance().p_characterDetailUI();
    const QeUIL_CharacterDetail_Skin* strip = detail != nullptr ? detail->p_characterDetailSkin() : nullptr;
    if (strip == nullptr)
    {
        QeLogger::LogError("[QeUIL_Share.SetInfo] the character detail screen has no skin strip");
        return;
    }
    const int skinType = strip->p_selectedSkinType();
    if (engine::ui::UILabel* skin = _skinLabel.Get())
        skin->SetText(LocalizationDB::CharacterSkinName(skinType));
    // The selection comes from the strip's own list, so the record is there; a list replaced
    // meanwhile shows the skin without its model rather than nothing.
    const Varnholt::Model::CharacterSkin* record = strip->FindSkin(skinType);
    // The animated model is asked for when the strip's record exists and its animated version is
    // active; without a record the flag is false.
    if (SkinRenderer* renderer = GetSkinRenderer())
        renderer->SetSkin(skinType, record != nullptr && record->activeLive2D, false, true);
}

bool QeUIL_Share::_OnBack()
{
    // False leaves the card open, so the capture isn't cut off by the back key.
    if (_calledCaptureScreenshot)
        return false;
    Close();
    return true;
}
