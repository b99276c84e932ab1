/*
 * Asks the screen manager for the detail screen on each call, so no pointer is cached that could
 * outlive the screen.
 */
#include "lobby/characters/CharacterDetailSelection.h"

#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIScene.h"

const CharacterDetailSelection* FindCharacterDetailSelection()
{
    const auto* source = QeUIManager::Instance().p_characterDetailUI<CharacterDetailSelectionSource>();
    return source != nullptr ? &source->p_detailSelection() : nullptr;
}
