#pragma once

#include "model/records/Character.h"

#include <functional>
#include <utility>
#include <vector>

class CharacterClassData;
class QeUIL_CharacterDetail_Skin;

// What the detail screen's parts (its skin strip and its stat part) read of the screen they belong
// to: the screen's order of the account's characters and the class it shows. The screen passes
// its answers in when it is made, as functions over its own p_characters,
// p_selectedCharacterClassData, IsHaveCharacterForSelectedCharacter, GetEnterCharacterStatus and
// p_characterDetailSkin; the parts find them through the screen manager
// (FindCharacterDetailSelection). So the calls run from the screen to its parts only. Main thread
// only; what an answer returns is valid within the calling frame.
struct CharacterDetailSelection
{
    // The account's character list in the screen's order (empty without one).
    std::function<const std::vector<Varnholt::Model::Character>&()> detailCharacters;
    // The class row shown, or null.
    std::function<const CharacterClassData*()> selectedClassData;
    // The account owns the shown class's character.
    std::function<bool()> ownsSelectedClass;
    // The status of the screen's character of that class; NONE when the list has none.
    std::function<Varnholt::Model::CharacterStatus(int characterClass)> characterStatusOf;
    // The screen's skin strip, or null.
    std::function<QeUIL_CharacterDetail_Skin*()> skinStrip;
};

// The base of the detail screen that keeps its answers for the parts.
class CharacterDetailSelectionSource
{
public:
    [[nodiscard]] const CharacterDetailSelection& p_detailSelection() const { return _detailSelection; }

protected:
    explicit CharacterDetailSelectionSource(CharacterDetailSelection selection)
        : _detailSelection(std::move(selection))
    {
    }
    ~CharacterDetailSelectionSource() = default;

private:
    CharacterDetailSelection _detailSelection;
};

// The answers of the screen manager's detail screen (L_Character_Detail); null without one.
[[nodiscard]] const CharacterDetailSelection* FindCharacterDetailSelection();
