#pragma once

#include "model/records/Character.h"

#include <cstdint>
#include <memory>
#include <string>

class CharacterClassData;
class SkillData;

namespace engine
{
class TextureAsset;
}

namespace Varnholt::Model
{

struct CharacterLookups
{
    // The class row, the full picture of the active skin and the potential skill's row; rows are
    // null when the table has none and are valid within the calling frame.
    static const CharacterClassData* CharData(const Character& character);
    static std::shared_ptr<engine::TextureAsset> FullTexture(const Character& character);
    static const SkillData* p_potentialData(const Character& character);
};

struct CharacterRecordLookups
{
    // The label of chapter `findNum`: `recordString` for chapter 0 or a chapter the lists lack; the
    // looked-up "lobby_scenario/record/select_{n}" once the chapter is complete with at least
    // `factor` collected; otherwise the label, a line break and "({count}/{factor})".
    static std::string GetString(const CharacterRecord& record, int32_t findNum, int32_t factor,
                                 const std::string& recordString);
};

} // namespace Varnholt::Model
