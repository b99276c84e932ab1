/*
 * Derives an entry's grade and owned flag from its copied skin row, its ticket flag and the
 * account.
 */
#include "lobby/collection/QeSkinCollectionData.h"

#include "lobby/characters/QeSkinCollectionManager.h"
#include "model/records/Character.h"
#include "model/state/QeProductManager.h"

QeSkinCollectionData::QeSkinCollectionData(int32_t index, const CharacterSkinData& data,
                                           bool isSkinWithLive2dTicket)
    : _index(index), _isSkinWithLive2dTicket(isSkinWithLive2dTicket), _data(data)
{
    // Runs in the body because IsLive2DEntry reads _data and the ticket flag, which the
    // initialiser list has set by then.
    _grade = IsLive2DEntry() ? data.p_gradeLive2D() : data.p_grade();
    _isHaveSkin = GetHaveSkin();
}

bool QeSkinCollectionData::GetHaveSkin() const
{
    const std::shared_ptr<QeSkinCollectionManager> manager = QeSkinCollectionManager::Current();
    if (!manager || !manager->GetHaveSkin(&_data))
        return false;
    if (!IsLive2DEntry())
        return true;
    // Owning the skin isn't enough for an animated entry: a missing account record counts as not
    // owned.
    const Varnholt::Model::CharacterSkin* skin =
        QeProductManager::Instance().GetCharacterSkinFromAllskinList(_data.p_skinCode());
    return skin != nullptr && skin->activeLive2D;
}
