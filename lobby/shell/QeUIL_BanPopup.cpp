/*
 * Fills the ban popup in two stages: _Awake finds the widgets and writes the fixed captions, then
 * _SetData requests the list and its answer reaches the blocks through Show. Only Show switches
 * the blocks, so they keep their state until a usable answer arrives.
 */
#include "lobby/shell/QeUIL_BanPopup.h"

#include "core/QeLogger.h"
#include "data/lookups/CharacterBanText.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/CharacterApi.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIManager.h"

#include <string>

#include <memory>

void QeUIL_BanPopup::_Awake()
{
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "Table", _tb);
    (void)QeOverlayChildren::Find(root, "Label_ModeDesc", _lblModeDesc);
    (void)QeOverlayChildren::Find(root, "Label_CharacterDesc", _lblCharacterDesc);
    // The blocks are the table's own: another object of the same name elsewhere is not one.
    engine::SceneObject* table = _tb ? _tb->Owner() : root;
    // Both names are lookup keys and must match the layout's objects letter for letter, Charater
    // included.
    _goBanMode = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(table, "Mode"));
    _goBanCharacter = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(table, "Charater"));

    QeUIManager& ui = QeUIManager::Instance();
    (void)ui.SetUILabel(root, "Label_Title", std::string("출전 제한 리스트"));
    (void)ui.SetUILabel(root, "Label_ModeTitle", std::string("게임 모드 금지"));
    (void)ui.SetUILabel(root, "Label_ModeSubTitle", std::string("일시적으로 해당 게임 모드를 이용할 수 없습니다."));
    (void)ui.SetUILabel(root, "Label_CharacterTitle", std::string("캐릭터 금지"));
    (void)ui.SetUILabel(root, "Label_CharacterSubTitle", std::string("일시적으로 해당 캐릭터는 출전할 수 없습니다."));
}

void QeUIL_BanPopup::_SetData(const std::any&)
{
    // The answer may come after the popup is gone. The callback therefore holds a Ref and not the
    // raw pointer, and drops the answer when Get returns null.
    const engine::Ref<QeUIL_BanPopup> self(this);
    // The request shows the loading overlay for at most 10 s; a failure is logged there and never
    // calls back, so the popup keeps the blocks of the last answer.
    CharacterApi::RequestCharacterBanList(
        [self](std::shared_ptr<CharacterApi::CharacterBanListResult> result)
        {
            QeUIL_BanPopup* popup = self.Get();
            if (popup == nullptr)
                return;
            if (result == nullptr)
            {
                QeLogger::LogError("[QeUIL_BanPopup] the ban list answer carries no result");
                return;
            }
            // The entered character is read when the answer arrives, not when the request was
            // made. Without one, class 0 is passed.
            const std::optional<Varnholt::Model::Character>& entered = QePlayerInfo::Instance().p_enterCharacter;
            popup->Show(CharacterBanText::GetModeBanDesc(*result),
                        CharacterBanText::GetCharacterBanDesc(*result, entered ? entered->characterClass : 0));
        });
}

// The labels are written even for a block that is being hidden, so no earlier text stays in it. An
// empty mode text with a filled character text hides the first block and shows the second.
void QeUIL_BanPopup::Show(const std::string& modeText, const std::string& characterText)
{
    QeOverlayChildren::SetActive(_goBanMode.Get(), !modeText.empty());
    if (engine::ui::UILabel* label = _lblModeDesc.Get())
        label->SetText(modeText);
    QeOverlayChildren::SetActive(_goBanCharacter.Get(), !characterText.empty());
    if (engine::ui::UILabel* label = _lblCharacterDesc.Get())
        label->SetText(characterText);
    // Comes last, so that the table is laid out from the new texts and the blocks now active.
    if (engine::ui::UITable* table = _tb.Get())
        table->Reposition();
}

bool QeUIL_BanPopup::IsModeBlockShown() const
{
    // A block that was not found counts as not shown. The answer is the block's own active flag,
    // whatever the state of the popup around it.
    const engine::SceneObject* block = _goBanMode.Get();
    return block != nullptr && block->ActiveSelf();
}

bool QeUIL_BanPopup::IsCharacterBlockShown() const
{
    const engine::SceneObject* block = _goBanCharacter.Get();
    return block != nullptr && block->ActiveSelf();
}
