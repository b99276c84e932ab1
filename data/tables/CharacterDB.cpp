/*
 * Turns the server's character rows and two XML assets into one table, then answers lookups,
 * texts, art and picture crops from it. The constructor takes over the payload lists and runs
 * DataLoad; after that the lookups only read. Member lookups search the table they are called on,
 * while the static grade and crop methods fetch the skin row from the table held in
 * GameDB::character, so they depend on that table being in place. Row methods likewise reach the
 * skill, item and monster tables through GameDB and take their texts from LocalizationDB at the
 * time of the call.
 */
#include "data/tables/CharacterDB.h"

#include "engine/json/Record.h"
#include "core/QeEnum.h"
#include "data/GameDB.h"
#include "data/XmlTable.h"
#include "data/tables/GameTable.h"
#include "data/tables/ItemDB.h"
#include "data/tables/MonsterDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "model/records/CharacterClass.h"
#include "resources/QeResourceManager.h"

#include <algorithm>
#include <array>

namespace
{
constexpr XmlTable::Layout kSkinLayout{CharacterDB::kSkinAsset, "CharacterSkinData", "SkinCode", "Skin_{0}"};
constexpr XmlTable::Layout kGradeLayout{CharacterDB::kGradeAsset, "CharacterGradeData", "Code", "Grade_{0}"};

// The main masteries are those that reach this familiarity with their random-mastery bonus.
constexpr float kMainMasteryThreshold = 60.0f;
// Bounds the index in GetSkinTexturePieces, so the piece names end in _00 to _07.
constexpr int32_t kPieceCount = 8;

// A picture by code: the formatted name for a non-zero code, the fallback for code 0 or when the
// resource manager answers nothing (it answers its placeholder for a name it does not know).
std::shared_ptr<engine::TextureAsset> Picture(int32_t code, std::string_view format,
                                              std::string_view fallback)
{
    QeResourceManager& resources = QeResourceManager::Instance();
    std::shared_ptr<engine::TextureAsset> texture;
    // Code 0 skips the formatted name altogether, so the caller's fallback decides what "no skin"
    // looks like. With "CharFull_{0:00000}", code 1001 asks for "CharFull_01001".
    if (code != 0)
        texture = resources.LoadTexture2D(engine::Format(format, code), true);
    if (!texture)
        texture = resources.LoadTexture(std::string(fallback), true);
    return texture;
}

// The skin's pivot in texture coordinates of its full picture; (0, 0) for an unknown skin.
struct Pivot
{
    float px = 0;
    float py = 0;
};
// Reads the table in GameDB rather than a particular CharacterDB, which is what lets the crop
// methods be static. The stored pivot is in pixels of a 512-pixel square, so a pivot of 256
// becomes 0.5.
Pivot FindPivot(int32_t skinCode)
{
    const CharacterSkinData* skin = GameDB::TableOf(GameDB::character).FindSkinData(skinCode);
    if (skin == nullptr)
        return {};
    return {skin->p_charFullPivotX() / 512.0f, skin->p_charFullPivotY() / 512.0f};
}

// The grade a skin is shown with; none for an unknown skin.
std::optional<CharacterSkinData::QeE_GRADE> ShownGrade(int32_t skinCode, bool isActiveLive2D)
{
    const CharacterSkinData* skin = GameDB::TableOf(GameDB::character).FindSkinData(skinCode);
    if (skin == nullptr)
        return std::nullopt;
    // The two grades are independent attributes of the row, so the same skin can be decorated
    // differently depending on this flag.
    return isActiveLive2D ? skin->p_gradeLive2D() : skin->p_grade();
}

// Sprite names are built from the enumerator's own spelling, so renaming a QeE_GRADE member also
// changes the sprite that is asked for.
std::string GradeName(CharacterSkinData::QeE_GRADE grade)
{
    return std::string(engine::Enum<CharacterSkinData::QeE_GRADE>::Name(grade));
}
} // namespace

// ---------------------------------------------------------------------------------------------
// CharacterClassData
// ---------------------------------------------------------------------------------------------

std::vector<const SkillData*> CharacterClassData::FindSkillData() const
{
    const SkillDB& table = GameDB::TableOf(GameDB::skill);
    std::vector<const SkillData*> rows;
    // Walks the ids rather than the table, which keeps the class's display order; an id listed
    // twice gives its row twice.
    for (int32_t id : skills)
    {
        if (const SkillData* row = table.Find(id))
            rows.push_back(row);
    }
    return rows;
}

std::vector<const SkillData*> CharacterClassData::FindExistEffectSkills() const
{
    std::vector<const SkillData*> rows = FindSkillData();
    // The predicate names what is dropped, so its two conditions are joined with "or": a row stays
    // only if it is a Cast_Effect skill and is not the blood transfusion. The order of the
    // remaining rows is unchanged.
    std::erase_if(rows,
                  [](const SkillData* row)
                  {
                      return row->skillLogNotiType != SkillLogNotiType::Cast_Effect ||
                             row->skillId == engine::Enum<Skill>::ToUnderlying(Skill::BLOOD_TRANSFUSION);
                  });
    return rows;
}

const Varnholt::Model::CharacterStat* CharacterClassData::GetSelectLevelAbilityData(int32_t level) const
{
    // The test for levels below 1 comes first, so the cast to an unsigned size never sees a
    // negative number. With 20 elements, level 1 gives element 0, level 20 gives element 19, and
    // levels 0 and 21 give null.
    if (level < 1 || static_cast<size_t>(level) > ability.size())
    {
        QeLogger::LogError("ERROR:: 해당 캐릭터의 데이터가 없습니다");
        return nullptr;
    }
    // Points into this row's own list, so the result lives no longer than the row.
    return &ability[static_cast<size_t>(level) - 1];
}

std::vector<std::pair<QeE_WEAPON_TYPE, float>> CharacterClassData::FindMainFamiliarities() const
{
    std::vector<std::pair<QeE_WEAPON_TYPE, float>> kept;
    if (ability.empty())
        return kept;
    const Varnholt::Model::CharacterStat& first = ability.front();
    // The bonus only decides whether a weapon type passes; the value kept is the plain
    // familiarity. With 50 and an additionalFamiliarity of 10, a type in randomMasteryType reaches
    // 60 and is kept as 50, while the same 50 without the bonus is dropped.
    for (const auto& [weaponType, familiarity] : first.GetTopMastery())
    {
        const bool random = std::find(randomMasteryType.begin(), randomMasteryType.end(), weaponType) !=
                            randomMasteryType.end();
        const float bonus = random ? first.additionalFamiliarity : 0.0f;
        if (bonus + familiarity >= kMainMasteryThreshold)
            kept.emplace_back(weaponType, familiarity);
    }
    // A stable sort leaves types of equal familiarity in the order GetTopMastery gave them, so the
    // result does not vary between calls.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return kept;
}

std::string CharacterClassData::Name() const
{
    return characterNum == 0 ? std::string() : LocalizationDB::Character("Name", characterNum);
}
std::string CharacterClassData::Code() const
{
    return characterNum == 0 ? std::string() : LocalizationDB::Character("Code", characterNum);
}
std::string CharacterClassData::FullName() const
{
    return characterNum == 0 ? std::string() : LocalizationDB::Character("FullName", characterNum);
}
std::string CharacterClassData::Story() const
{
    return LocalizationDB::Character("Story", characterNum);
}
std::string CharacterClassData::Profile() const
{
    return characterNum == 0 ? std::string() : LocalizationDB::Character("Char_Profile", characterNum);
}
// Answers no value for class 0 instead of an empty text, so a caller can tell "no class" from a
// title that happens to be empty. The two guide methods do the same.
std::optional<std::string> CharacterClassData::Title() const
{
    if (characterNum == 0)
        return std::nullopt;
    return LocalizationDB::CharacterTitle(characterNum);
}
std::string CharacterClassData::GuideLink() const
{
    return characterNum == 0 ? std::string() : LocalizationDB::Character("Guide_Link", characterNum);
}
std::optional<std::vector<std::string>> CharacterClassData::Guide_play() const
{
    if (characterNum == 0)
        return std::nullopt;
    return LocalizationDB::CharacterLongText("Guide_Play", characterNum);
}
std::optional<std::vector<std::string>> CharacterClassData::Guide_against() const
{
    if (characterNum == 0)
        return std::nullopt;
    return LocalizationDB::CharacterLongText("Guide_Against", characterNum);
}
// The null picture belongs to class 0 alone: another class whose defaultSkinCode is 0 still gets
// the "placeholder" texture through GetSkinTexture.
std::shared_ptr<engine::TextureAsset> CharacterClassData::DefaultSkin() const
{
    return characterNum == 0 ? nullptr : CharacterDB::GetSkinTexture(defaultSkinCode, false);
}
// Needs no test for class 0, because GetProfileSprite has its own picture for skin code 0.
std::shared_ptr<engine::TextureAsset> CharacterClassData::ProfileTexture() const
{
    return CharacterDB::GetProfileSprite(defaultSkinCode);
}

// ---------------------------------------------------------------------------------------------
// Rows of the XML assets
// ---------------------------------------------------------------------------------------------

CharacterSkinData::CharacterSkinData(const XmlRow& row)
{
    (void)row.Read("SkinCode", _skinCode);
    // Read as text first, since the attribute may hold a member name; the conversion runs only
    // when the attribute was read, otherwise the class number stays 0.
    std::string characterType;
    if (row.Read("CharacterType", characterType))
        _characterClass = engine::Enum<Varnholt::Model::QeE_CharacterClass>::ToUnderlying(
            QeEnum::Convert<Varnholt::Model::QeE_CharacterClass>(characterType));
    (void)row.Read("DefaultSkin", _defaultSkin);
    (void)row.Read("IngamePivotX", _ingamePivotX);
    (void)row.Read("IngamePivotY", _ingamePivotY);
    (void)row.Read("IngameScale", _ingameScaleX);
    (void)row.Read("CharFullPivotX", _charFullPivotX);
    (void)row.Read("CharFullPivotY", _charFullPivotY);
    (void)row.Read("ParentSkinKey", _parentSkin);
    (void)row.Read("ExistLive2D", _existLive2D);
    (void)row.Read("Live2DX", _live2DX);
    (void)row.Read("Live2DY", _live2DY);
    (void)row.Read("Live2DScale", _live2DScale);
    // The reader's enumeration getter sets None for an absent attribute and keeps the member for a
    // text that names none; either way the grade line names the skin.
    if (!row.Node().GetAttr("Grade", _grade))
        row.ReportFailed("Grade || SkinCode - " + std::to_string(_skinCode));
    // Both grade messages quote _skinCode, which is why SkinCode has to be read before the grades;
    // read later, the messages would show 0.
    if (!row.Node().GetAttr("Grade_Live2D", _gradeLive2D))
        row.ReportFailed("Grade_Live2D || SkinCode - " + std::to_string(_skinCode));
}

CharacterGradeData::CharacterGradeData(const XmlRow& row)
{
    (void)row.Read("Code", _code);
    (void)row.Read("MaxExp", _maxExp);
    // The cast is made only for a number the enumeration defines. Any other Code is still
    // available from p_code, but the row then carries NONE and GetCharacterGradeData can match it
    // only when asked for NONE.
    if (QeEnum::IsDefinedInt<Varnholt::Model::CharacterGrade>(_code))
        _characterGrade = static_cast<Varnholt::Model::CharacterGrade>(_code);
}

// ---------------------------------------------------------------------------------------------
// Diaries
// ---------------------------------------------------------------------------------------------

std::string CharacterDairy::GetObjectString() const
{
    // objectType is a plain number from the payload; a value without a case here, including
    // CHARACTER, USER and RECOVER, ends in the default and gives the empty text.
    switch (static_cast<RecordTargetType>(objectType))
    {
    case RecordTargetType::ITEM:
    {
        const ItemDB& items = GameDB::TableOf(GameDB::item);
        const ItemData& item = items.Find(objectData);
        // The item table answers an unknown code with the shared empty row, not null, so the miss
        // is recognised by comparing addresses. Comparing contents would not tell that row from a
        // real one with the same values.
        return &item == &GameTable::EmptyRow<ItemData>() ? std::string() : item.GetItemName();
    }
    case RecordTargetType::MONSTER:
        return GameDB::TableOf(GameDB::monster).GetName(objectData);
    default:
        return std::string();
    }
}

std::string CharacterDairy::GetRecordString() const
{
    // The argument order is fixed by the texts: the count is {0} and the object's name is {1}. A
    // goal of 3 on an item therefore fills {0} with 3 and {1} with the item's name, and an object
    // without a name fills {1} with the empty text.
    if (diary != 0)
    {
        const std::array<engine::FormatArg, 2> args{engine::FormatArg(factor),
                                                    engine::FormatArg(GetObjectString())};
        return LocalizationDB::RecordTitle(researcherDairyType, args);
    }
    // An entry of chapter 0 has no goal to describe, so the sentence is built from the class it
    // belongs to; Find logs a class number that has no row.
    const CharacterClassData* owner = GameDB::TableOf(GameDB::character).Find(characterClass);
    if (owner == nullptr)
        return std::string();
    return LocalizationDB::StringFormat("lobby_scenario/record/select_0", owner->Code());
}

std::string CharacterDiaryData::GetDiaryName(int32_t recodeType) const
{
    // The title is looked up only after an entry of that chapter was found, so the number is not
    // turned into a RecordName for a chapter the diary lacks.
    if (!GameTable::Any(characterDiaries,
                        [recodeType](const CharacterDairy& entry) { return entry.diary == recodeType; }))
        return std::string();
    return RecordeNameExtension::GetName(static_cast<RecordName>(recodeType));
}

// ---------------------------------------------------------------------------------------------
// CharacterDB
// ---------------------------------------------------------------------------------------------

CharacterDB::CharacterDB(Model model)
    : characterClasses(std::move(model.characters)), characterDairy(std::move(model.characterDairy))
{
    // Runs once the payload lists have been moved in. An exception from it leaves the constructor,
    // so a table whose asset is missing never comes into existence half filled.
    DataLoad();
}

// Fills the lists that come from the XML assets. The skins must be read before the default skins
// are picked, since the loop below filters characterSkins; it appends without clearing, so it
// relies on running once per table, from the constructor.
void CharacterDB::DataLoad()
{
    characterSkins = XmlTable::Read(kSkinLayout, XmlTable::MissingAsset::FailsTable, "CharacterSkinData",
                                    [](const XmlRow& row) { return CharacterSkinData(row); });
    characterGradeDatas =
        XmlTable::Read(kGradeLayout, XmlTable::MissingAsset::FailsTable, "CharacterGradeData",
                       [](const XmlRow& row) { return CharacterGradeData(row); });
    for (const CharacterSkinData& skin : characterSkins)
    {
        // Stores a copy of the row, not a pointer, so the two lists are independent and a pointer
        // to a row in one is never equal to a pointer into the other.
        if (skin.p_defaultSkin())
            characterDefaultSkins.push_back(skin);
    }
}

// The common entry for lookups by class. FindSkillData, GetCharacterSkills, GetDefaultSkinType,
// the name methods and the default pictures all go through it, so an unknown class is logged here
// and they only have to choose their own empty answer.
const CharacterClassData* CharacterDB::Find(int32_t characterCode) const
{
    if (const CharacterClassData* row =
            GameTable::FindFirst(characterClasses, [characterCode](const CharacterClassData& r)
                                 { return r.characterNum == characterCode; }))
        return row;
    return GameTable::Missing<CharacterClassData>("[CharacterDB.Find data is null] characterCode = {0}",
                                                  characterCode);
}

// Searches the skins lists of the classes only; a skin that is just some class's defaultSkinCode
// is not found. With showLog false a caller can probe a code that may be unknown without leaving
// an error line.
const CharacterClassData* CharacterDB::FindClassDataBySkinType(int32_t skinType, bool showLog) const
{
    if (const CharacterClassData* row = GameTable::FindFirst(
            characterClasses, [skinType](const CharacterClassData& r)
            { return std::find(r.skins.begin(), r.skins.end(), skinType) != r.skins.end(); }))
        return row;
    if (showLog)
        QeLogger::LogError("[CharacterDB.FindClassDataBySkinType data is null] skinType = {0}", skinType);
    return nullptr;
}

// Besides direct callers, it serves ExistLive2D, the grade decorations and the crops, so its
// "pivot data" message can appear for a skin code that was asked about for any of these reasons.
const CharacterSkinData* CharacterDB::FindSkinData(int32_t skinCode) const
{
    if (const CharacterSkinData* row = GameTable::FindFirst(
            characterSkins, [skinCode](const CharacterSkinData& r) { return r.p_skinCode() == skinCode; }))
        return row;
    return GameTable::Missing<CharacterSkinData>("[pivot data is null] skinCode = {0}", skinCode);
}

// Matches on the class number in the skin rows, not on the class's own skins list, so the two can
// differ. Asking for class 0 also returns skins whose CharacterType was missing.
std::vector<const CharacterSkinData*> CharacterDB::FindSkinDatas(int32_t characterClass) const
{
    return GameTable::FindAll(characterSkins, [characterClass](const CharacterSkinData& r)
                              { return r.p_characterClass() == characterClass; });
}

const CharacterDiaryData* CharacterDB::FindDiaryData(int32_t characterCode) const
{
    if (const CharacterDiaryData* row = GameTable::FindFirst(
            characterDairy, [characterCode](const CharacterDiaryData& r) { return r.code == characterCode; }))
        return row;
    return GameTable::Missing<CharacterDiaryData>(
        "[CharacterDB.FindDiaryData data is null] characterCode = {0}", characterCode);
}

std::vector<const SkillData*> CharacterDB::FindSkillData(int32_t characterClass) const
{
    const CharacterClassData* row = Find(characterClass);
    // An unknown class and a class without known skills both give an empty list here;
    // GetCharacterSkills keeps them apart by answering null for the first.
    return row ? row->FindSkillData() : std::vector<const SkillData*>();
}

const std::vector<int32_t>* CharacterDB::GetCharacterSkills(int32_t characterCode) const
{
    const CharacterClassData* row = Find(characterCode);
    return row ? &row->skills : nullptr;
}

bool CharacterDB::FindSkillActivate(int32_t characterCode, Skill skillCode) const
{
    const std::vector<int32_t>* ids = GetCharacterSkills(characterCode);
    const int32_t id = engine::Enum<Skill>::ToUnderlying(skillCode);
    // Compares ids only and does not consult the skill table, so a listed skill counts even when
    // that table has no row for it.
    return ids != nullptr && std::find(ids->begin(), ids->end(), id) != ids->end();
}

// Scans the classes directly instead of going through Find, so a "no" leaves no error line.
bool CharacterDB::IsDefaultSkin(int32_t characterSkinType) const
{
    return GameTable::Any(characterClasses, [characterSkinType](const CharacterClassData& r)
                          { return r.defaultSkinCode == characterSkinType; });
}

bool CharacterDB::ExistLive2D(int32_t skintype) const
{
    const CharacterSkinData* row = FindSkinData(skintype);
    return row != nullptr && row->p_existLive2D();
}

int32_t CharacterDB::GetDefaultSkinType(int32_t characterClass) const
{
    const CharacterClassData* row = Find(characterClass);
    // The 0 for an unknown class equals CharacterSkinType_None, which the picture methods accept
    // and turn into their fallback.
    return row ? row->defaultSkinCode : 0;
}

std::string CharacterDB::GetCharacterName(int32_t characterClass) const
{
    const CharacterClassData* row = Find(characterClass);
    return row ? row->Name() : std::string();
}

std::string CharacterDB::GetCharacterColorName(int32_t characterClass) const
{
    const CharacterClassData* row = Find(characterClass);
    // The markup is put round whatever Name gives, so a row with class number 0 yields
    // "[FEE3AC][-]" and not the empty text.
    return row ? engine::Format("[FEE3AC]{0}[-]", row->Name()) : std::string();
}

// This and the next two methods hand the code straight to LocalizationDB without looking for a
// skin row, so a code missing from the skin list is not logged by this table.
std::string CharacterDB::GetSkinName(int32_t skinCode) const
{
    return LocalizationDB::CharacterSkinName(skinCode);
}

std::string CharacterDB::GetSkinSlotName(int32_t skinCode) const
{
    return LocalizationDB::CharacterSkinSlotName(skinCode);
}

std::string CharacterDB::GetMatchingSkinName(int32_t skinCode) const
{
    return LocalizationDB::CharacterMatchingName(skinCode);
}

const CharacterGradeData*
CharacterDB::GetCharacterGradeData(Varnholt::Model::CharacterGrade characterGrade) const
{
    if (const CharacterGradeData* row =
            GameTable::FindFirst(characterGradeDatas, [characterGrade](const CharacterGradeData& r)
                                 { return r.characterGrade() == characterGrade; }))
        return row;
    // The message carries the grade's enumerator name, whereas the other lookups log a number.
    return GameTable::Missing<CharacterGradeData>(
        "CharacterDB.GetCharacterGradeData( {0} ) is null",
        engine::Enum<Varnholt::Model::CharacterGrade>::Name(characterGrade));
}

// ---------------------------------------------------------------------------------------------
// Pictures
// ---------------------------------------------------------------------------------------------

std::shared_ptr<engine::TextureAsset> CharacterDB::GetSkinTexture(int32_t skinCode, bool isOverlay)
{
    return Picture(skinCode, isOverlay ? "CharFullOverlay_{0:00000}" : "CharFull_{0:00000}", "placeholder");
}

std::shared_ptr<engine::TextureAsset> CharacterDB::GetSkinProfileTexture(int32_t skinCode)
{
    return Picture(skinCode, "GoodsTex_CharProfile_{0:00000}", "placeholder");
}

// Differs from GetSkinProfileTexture only in the fallback: both ask for the same name for a real
// skin, but code 0 gives the numbered empty profile here and "placeholder" there.
std::shared_ptr<engine::TextureAsset> CharacterDB::GetProfileSprite(int32_t skinTypeCode)
{
    return Picture(skinTypeCode, "GoodsTex_CharProfile_{0:00000}", "GoodsTex_CharProfile_00000");
}

std::shared_ptr<engine::TextureAsset> CharacterDB::GetEventStatTexture(int32_t skinTypeCode)
{
    return Picture(skinTypeCode, "Fx_Event_Attack_Char_{0:00000}", "Fx_Event_Attack_Char_00000");
}

std::shared_ptr<engine::TextureAsset> CharacterDB::GetDefaultProfileSprite(int32_t characterClass) const
{
    const CharacterClassData* row = Find(characterClass);
    // Goes through the row's default skin, so a known class without one ends at the same picture
    // as an unknown class.
    return row ? row->ProfileTexture() : GetProfileSprite(0);
}

std::shared_ptr<engine::TextureAsset> CharacterDB::GetDefaultSkinTexture(int32_t characterClass) const
{
    const CharacterClassData* row = Find(characterClass);
    return row ? row->DefaultSkin() : QeResourceManager::Instance().LoadTexture("CharProfile_00000", true);
}

std::shared_ptr<engine::TextureAsset> CharacterDB::GetUnknownTextue()
{
    return QeResourceManager::Instance().LoadTexture("unkown", true);
}

std::optional<std::map<int32_t, std::shared_ptr<engine::TextureAsset>>>
CharacterDB::GetSkinTexturePieces(int32_t skinCode, bool isOverlay)
{
    // No value means there was no skin to look for; a skin without any pieces gives an empty map
    // instead.
    if (skinCode == 0)
        return std::nullopt;
    QeResourceManager& resources = QeResourceManager::Instance();
    const std::string_view format =
        isOverlay ? "CharFullOverlay_{0:00000}_{1:00}" : "CharFull_{0:00000}_{1:00}";
    std::map<int32_t, std::shared_ptr<engine::TextureAsset>> pieces;
    for (int32_t index = 0; index < kPieceCount; ++index)
    {
        const std::string name = engine::Format(format, skinCode, index);
        // The existence test has to come before loading, because the resource manager answers an
        // unknown name with its placeholder, which would then be taken for a piece. The test wants
        // the file extension, while the load uses the bare name.
        if (!resources.IsExistResource(name + ".png"))
            continue;
        if (std::shared_ptr<engine::TextureAsset> texture = resources.LoadTexture2D(name, false))
            pieces.emplace(index, std::move(texture));
    }
    return pieces;
}

// ---------------------------------------------------------------------------------------------
// Grade decorations
// ---------------------------------------------------------------------------------------------

std::string CharacterDB::GetSkinGradeBgSprite(int32_t skinCode, bool isActiveLive2D)
{
    const auto grade = ShownGrade(skinCode, isActiveLive2D);
    return grade ? GetSkinGradeBgSprite(*grade) : std::string();
}

std::string CharacterDB::GetSkinGradeLineSprite(int32_t skinCode, bool isActiveLive2D)
{
    const auto grade = ShownGrade(skinCode, isActiveLive2D);
    return grade ? GetSkinGradeLineSprite(*grade) : std::string();
}

bool CharacterDB::IsSkinGradeOverCommon(int32_t skinCode, bool isActiveLive2D)
{
    const auto grade = ShownGrade(skinCode, isActiveLive2D);
    // Relies on the numeric order of QeE_GRADE: None (0) and Common (1) give false, Uncommon (2)
    // up to Legend (5) give true. A grade added to the enumeration must keep that order.
    return grade &&
           engine::Enum<CharacterSkinData::QeE_GRADE>::ToUnderlying(*grade) >
               engine::Enum<CharacterSkinData::QeE_GRADE>::ToUnderlying(CharacterSkinData::QeE_GRADE::Common);
}

std::string CharacterDB::GetSkinGradeBgSprite(CharacterSkinData::QeE_GRADE grade)
{
    using Grade = CharacterSkinData::QeE_GRADE;
    // Rare gives "SkinGrade_Rare". Legend has its own case because the sprite is spelled
    // "Legendary", unlike the enumerator. None and Common have no decoration and give the empty
    // text, the same answer as an unknown skin.
    switch (grade)
    {
    case Grade::Uncommon:
    case Grade::Rare:
    case Grade::Epic:
        return engine::Format("SkinGrade_{0}", GradeName(grade));
    case Grade::Legend:
        return "SkinGrade_Legendary";
    default:
        return std::string();
    }
}

std::string CharacterDB::GetSkinGradeLineSprite(CharacterSkinData::QeE_GRADE grade)
{
    using Grade = CharacterSkinData::QeE_GRADE;
    switch (grade)
    {
    case Grade::Uncommon:
    case Grade::Rare:
    case Grade::Epic:
        return engine::Format("SkinGrade_{0}_Line", GradeName(grade));
    case Grade::Legend:
        return "SkinGrade_Legendary_Line";
    default:
        return std::string();
    }
}

std::string CharacterDB::GetSkinGradeBigBgSprite(CharacterSkinData::QeE_GRADE grade)
{
    using Grade = CharacterSkinData::QeE_GRADE;
    // Unlike the two methods above, Common has a sprite of its own here, so only None and
    // undefined values give the empty text.
    switch (grade)
    {
    case Grade::Common:
        return "SkinCollection_C";
    case Grade::Uncommon:
        return "SkinCollection_UC";
    case Grade::Rare:
        return "SkinCollection_R";
    case Grade::Epic:
        return "SkinCollection_E";
    case Grade::Legend:
        return "SkinCollection_L";
    default:
        return std::string();
    }
}

// ---------------------------------------------------------------------------------------------
// Crops. Where two terms are subtracted, the first is half the window's size on that axis (the
// window centred on the pivot) and the second a shift; the character item subtracts the half
// sizes of the lobby window although its own window is full size.
// ---------------------------------------------------------------------------------------------

CharacterCropRect CharacterDB::GetMatchingCharacterRect(int32_t skinCode)
{
    const Pivot p = FindPivot(skinCode);
    // For a pivot at pixel (256, 256) the corner is 0.5 - 0.21875 - 0.01 = 0.27125 and 0.5 -
    // 0.2646484375 - 0.06 = 0.1753515625. Nothing is clamped: a pivot near an edge, or the (0, 0)
    // of an unknown skin, gives a negative corner. The same holds for the other crops.
    return {p.px - 0.21875f - 0.01f, p.py - 0.2646484375f - 0.06f, 0.4375f, 0.529296875f};
}

CharacterCropRect CharacterDB::GetStoryCharacterRect(int32_t skinCode)
{
    const Pivot p = FindPivot(skinCode);
    return {p.px - 0.173828125f - 0.01f, p.py - 0.22265625f - 0.06f, 0.34765625f, 0.4453125f};
}

CharacterCropRect CharacterDB::GetCharacterItemRect(int32_t skinCode)
{
    const Pivot p = FindPivot(skinCode);
    // With a window as large as the picture, the corner only shifts it: a pivot of 0.5 on both
    // axes gives about (0.151, -0.015), so part of the window lies outside the picture.
    return {p.px - 0.21484375f - 0.134f, p.py - 0.244140625f - 0.271f, 1.0f, 1.0f};
}

CharacterCropRect CharacterDB::GetSkillEffectPosition(int32_t skinCode)
{
    const Pivot p = FindPivot(skinCode);
    // A pivot at (0.46, 0.5) shows the whole picture unshifted; any other pivot moves the window
    // by its distance from that point.
    return {p.px - 0.46f, p.py - 0.5f, 1.0f, 1.0f};
}

CharacterCropRect CharacterDB::GetRectCharacterTeamView(int32_t skinCode)
{
    const Pivot p = FindPivot(skinCode);
    // Here the pivot is halved instead of having half the window subtracted, so the window follows
    // the figure at half its distance: a pivot of 0.5 on both axes gives (0.25, 0.21), and one 0.1
    // further right moves the window by only 0.05.
    return {p.px * 0.5f, p.py * 0.5f - 0.04f, 0.546f, 0.625f};
}

CharacterCropRect CharacterDB::GetCharacterCollectionRect(int32_t skinCode)
{
    const Pivot p = FindPivot(skinCode);
    // Half size and shift are folded into one term: half of 0.55 is 0.275, which leaves shifts of
    // 0.014 across and 0.0725 in y. Changing the window size means changing these terms too.
    return {p.px - 0.289f, p.py - 0.3475f, 0.55f, 0.55f};
}

CharacterCropRect CharacterDB::GetCharacterObserverDetailListRect(int32_t skinCode)
{
    const Pivot p = FindPivot(skinCode);
    return {p.px - 0.2925f - 0.04f, p.py - 0.1175f - 0.02f, 0.585f, 0.235f};
}

CharacterCropRect CharacterDB::GetLobbyCharacterItemRect(int32_t skinCode)
{
    const Pivot p = FindPivot(skinCode);
    return {p.px - 0.21484375f - 0.01f, p.py - 0.244140625f - 0.1f, 0.4296875f, 0.48828125f};
}

CharacterCropRect CharacterDB::GetVoteCharacterItemRect(int32_t skinCode)
{
    const Pivot p = FindPivot(skinCode);
    // The shift of 0.09 puts the pivot right of the middle, at about 0.383 of a window 0.586 wide.
    return {p.px - 0.29296875f - 0.09f, p.py - 0.1181640625f - 0.02f, 0.5859375f, 0.236328125f};
}

CharacterCropRect CharacterDB::GetRectTeamPlayer(int32_t skinCode)
{
    const Pivot p = FindPivot(skinCode);
    // Only the y term is split into half size and shift. The 0.68 across is well over half of
    // 0.867, so the pivot sits at roughly 78 percent of the window's width.
    return {p.px - 0.68f, p.py - 0.117f - 0.01f, 0.867f, 0.234f};
}

engine::Vector3 CharacterDB::GetLocalPosSeasonReview(int32_t skinCode, int32_t widgetSize)
{
    const Pivot p = FindPivot(skinCode);
    // Gives a position, not a window, so the sign is reversed: the picture moves against the
    // pivot's offset from (0.48, 0.76). With a pivot of (0.5, 0.5) and a widget size of 100, the
    // offset (0.02, -0.26) becomes about (-2, 26).
    return engine::Vector3(p.px - 0.48f, p.py - 0.76f, 0.0f) * -static_cast<float>(widgetSize);
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(CharacterClassData)
VH_JSON_RECORD_INSTANTIATE(CharacterDairy)
VH_JSON_RECORD_INSTANTIATE(CharacterDiaryData)
VH_JSON_RECORD_INSTANTIATE(CharacterDB::Model)
