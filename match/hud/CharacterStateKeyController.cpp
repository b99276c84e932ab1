#include "match/hud/CharacterStateKeyController.h"

#include "match/hud/Ingame_CharInfo.h"
#include "resources/sound/QeSoundManager.h"

bool CharacterStateKeyController::OnCharacterUnEquip(bool keyDown, std::string_view cursorTag)
{
    if (!keyDown)
        return true;
    if (state == InnerState::CHARACTER)
        if (Ingame_CharInfo* panel = Ingame_CharInfo::Instance())
            panel->ReleaseItemByKeyNode(cursorTag);
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::UI_BTN);
    return false;
}
