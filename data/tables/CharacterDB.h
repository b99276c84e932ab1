#pragma once

#include "core/Skill.h"
#include "data/tables/RecordName.h"
#include "engine/assets/TextureAsset.h"
#include "engine/json/RecordInfo.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Enum.h"
#include "model/records/Character.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class SkillData;
class XmlRow;

// One playable character class as the "character" table carries it. Its texts are looked up by
// `characterNum` ("Character/{path}/{number:D3}"); the class 0 has none.
class CharacterClassData
{
public:
    static constexpr int32_t CharacterClass_None = 0;
    static constexpr int32_t CharacterSkinType_None = 0;

    // A QeE_CharacterClass number.
    int32_t characterNum = 0;
    // The base stats per level: element 0 is level 1.
    std::vector<Varnholt::Model::CharacterStat> ability;
    int32_t defaultSkinCode = 0;
    std::vector<int32_t> skins;
    // Skill ids, in display order.
    std::vector<int32_t> skills;
    // A StrategyType number; carried, not read here.
    int32_t strategyType = 0;
    // The weapon types whose mastery gets the level-1 stats' additionalFamiliarity when the main
    // masteries are judged.
    std::vector<QeE_WEAPON_TYPE> randomMasteryType;

    // The skill rows of `skills`, in that order; ids the skill table does not know are left out.
    // Rows are valid while the caller holds the skill table (see GameTable.h).
    std::vector<const SkillData*> FindSkillData() const;
    // The same, keeping the skills that show an effect when cast (Cast_Effect), the blood
    // transfusion excepted.
    std::vector<const SkillData*> FindExistEffectSkills() const;
    // The stats of a level (1 is the first element); null, logged, for a level outside the list.
    const Varnholt::Model::CharacterStat* GetSelectLevelAbilityData(int32_t level) const;
    // The class's main weapon masteries: the level-1 weapon types tied for the top familiarity
    // that reach 60 with the random-mastery bonus of their type, each with its familiarity without
    // the bonus, highest first. Empty when the class has no level-1 stats.
    std::vector<std::pair<QeE_WEAPON_TYPE, float>> FindMainFamiliarities() const;

    // Empty texts (Title and the guides: none) for the class 0; Story is looked up for any class.
    std::string Name() const;
    std::string Code() const;
    std::string FullName() const;
    std::string Story() const;
    std::string Profile() const;
    std::optional<std::string> Title() const;
    std::string GuideLink() const;
    // The guide texts, one line per "_"-separated part.
    std::optional<std::vector<std::string>> Guide_play() const;
    std::optional<std::vector<std::string>> Guide_against() const;
    // The default skin's full picture (none for the class 0) and its profile picture.
    std::shared_ptr<engine::TextureAsset> DefaultSkin() const;
    std::shared_ptr<engine::TextureAsset> ProfileTexture() const;
};
VH_JSON_RECORD(CharacterClassData, (characterNum, "cod"), (ability, "cta"), (defaultSkinCode, "dcs"),
               (skins, "acs"), (skills, "skil"), (strategyType, "ist"), (randomMasteryType, "rmt"))
VH_JSON_RECORD_EXTERN(CharacterClassData)

// One skin: a row of "CharacterSkinData.xml" (rows "Skin_{SkinCode}"). Read-only once built.
class CharacterSkinData
{
public:
    VH_NESTED_ENUM(QeE_GRADE, int32_t, None = 0, Common = 1, Uncommon = 2, Rare = 3, Epic = 4, Legend = 5)

    CharacterSkinData() = default;
    // Reads every attribute on its own: a missing one is logged and leaves its member as it
    // started (0, false, the grades Common). A grade attribute that is missing sets None; one that
    // names no member (matched as written or upper-cased) keeps Common; both log the grade line
    // with the skin code. Throws QeXmlError for a number that does not convert.
    explicit CharacterSkinData(const XmlRow& row);

    int32_t p_skinCode() const { return _skinCode; }
    // A QeE_CharacterClass number ("CharacterType", a member name or a number).
    int32_t p_characterClass() const { return _characterClass; }
    bool p_defaultSkin() const { return _defaultSkin; }
    // The figure's place in the match screen's own-character view: (512 - x, y).
    int32_t p_ingamePivotX() const { return _ingamePivotX; }
    int32_t p_ingamePivotY() const { return _ingamePivotY; }
    // Only the sign is read: negative shows the figure mirrored.
    int32_t p_ingameScaleX() const { return _ingameScaleX; }
    // The full picture's centre point, in pixels of a 512-pixel square.
    float p_charFullPivotX() const { return _charFullPivotX; }
    float p_charFullPivotY() const { return _charFullPivotY; }
    // The skin that must be owned before this one can be bought; 0 when none.
    int32_t p_parentSkin() const { return _parentSkin; }
    bool p_existLive2D() const { return _existLive2D; }
    float p_live2DX() const { return _live2DX; }
    float p_live2DY() const { return _live2DY; }
    float p_live2DScale() const { return _live2DScale; }
    QeE_GRADE p_grade() const { return _grade; }
    // The grade when the skin is shown as its deformable model.
    QeE_GRADE p_gradeLive2D() const { return _gradeLive2D; }

private:
    int32_t _skinCode = 0;
    int32_t _characterClass = 0;
    bool _defaultSkin = false;
    int32_t _ingamePivotX = 0;
    int32_t _ingamePivotY = 0;
    int32_t _ingameScaleX = 0;
    float _charFullPivotX = 0;
    float _charFullPivotY = 0;
    int32_t _parentSkin = 0;
    bool _existLive2D = false;
    float _live2DX = 0;
    float _live2DY = 0;
    float _live2DScale = 0;
    QeE_GRADE _grade = QeE_GRADE::Common;
    QeE_GRADE _gradeLive2D = QeE_GRADE::Common;
};

// One character grade: a row of "CharacterGradeData.xml" (rows "Grade_{Code}").
class CharacterGradeData
{
public:
    CharacterGradeData() = default;
    // "Code" and "MaxExp", each logged when missing (left 0).
    explicit CharacterGradeData(const XmlRow& row);

    int32_t p_code() const { return _code; }
    // The enhancement experience needed to be promoted out of this grade.
    int32_t p_maxExp() const { return _maxExp; }
    // p_code when it is a CharacterGrade value, else NONE.
    Varnholt::Model::CharacterGrade characterGrade() const { return _characterGrade; }

private:
    int32_t _code = 0;
    int32_t _maxExp = 0;
    Varnholt::Model::CharacterGrade _characterGrade = Varnholt::Model::CharacterGrade::NONE;
};

// One entry of a character's experiment diary.
class CharacterDairy
{
public:
    VH_NESTED_ENUM(RecordCollectType, int32_t, NONE = 0, WOUND = 1, MAKE = 2, DAMAGE = 3, HUNT = 4,
                   WEAPON_BROKEN = 5, FIND = 6, USE = 7, GET = 8)
    VH_NESTED_ENUM(RecordTargetType, int32_t, NONE = 0, CHARACTER = 1, MONSTER = 2, ITEM = 3, USER = 4,
                   RECOVER = 5)

    // The class the entry belongs to.
    int32_t characterClass = 0;
    // The RecordName chapter the entry completes; 0 for the entry of the character's selection.
    int32_t diary = 0;
    // A RecordCollectType: the kind of goal, also the number of its text.
    int32_t researcherDairyType = 0;
    // A RecordTargetType: what the goal is about, and its code (an item or a monster).
    int32_t objectType = 0;
    int32_t objectData = 0;
    // How many times the goal must be reached.
    int32_t factor = 0;

    // The name of the goal's object: an item's name from the item table, an animal's from the
    // monster table; the empty text for other kinds and unknown codes.
    std::string GetObjectString() const;
    // The entry as a sentence: the goal text "character_record/type/{type}" with {0} the factor
    // and {1} the object's name, particles fitted; for chapter 0 the selection sentence
    // "lobby_scenario/record/select_0" with the class's Code text (empty for an unknown class).
    std::string GetRecordString() const;
};
VH_JSON_RECORD(CharacterDairy, (characterClass, "csc"), (diary, "d"), (researcherDairyType, "dt"),
               (objectType, "ot"), (objectData, "od"), (factor, "f"))
VH_JSON_RECORD_EXTERN(CharacterDairy)

// One character's experiment diary.
class CharacterDiaryData
{
public:
    // The owner's class.
    int32_t code = 0;
    std::vector<CharacterDairy> characterDiaries;
    // The number of entries as the server counts them; not read.
    int32_t size = 0;

    // The title of chapter `recodeType` when the diary has an entry of it, else the empty text.
    std::string GetDiaryName(int32_t recodeType) const;
};
VH_JSON_RECORD(CharacterDiaryData, (code, "cod"), (characterDiaries, "spc"), (size, "siz"))
VH_JSON_RECORD_EXTERN(CharacterDiaryData)

// A window on a skin's full picture, in texture coordinates (the whole picture spans 0 to 1 on
// each axis), as screens set it on a texture widget.
struct CharacterCropRect
{
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr bool operator==(const CharacterCropRect&) const = default;
};

// The character tables: the classes and diaries of the server's "character" table, the skins and
// grades of two XML assets read while the table is built, and the names of all character art.
// Built once per game-data load and never changed; lookups scan their lists in order, the first
// match wins, and a code without a row answers null (logged) or the empty text. Rows handed out
// stay valid while the caller holds the table. Main thread only.
class CharacterDB
{
public:
    static constexpr std::string_view kSkinAsset = "CharacterSkinData.xml";
    static constexpr std::string_view kGradeAsset = "CharacterGradeData.xml";

    // The "character" payload. Its "characterSkins" and "characterGradeDatas" members are not
    // kept: the skins and grades come from the XML assets.
    struct Model
    {
        std::vector<CharacterClassData> characters;
        std::vector<CharacterDiaryData> characterDairy;
        VH_JSON_FRIEND_RECORD(Model, (characters, "characters"), (characterDairy, "characterDairy"))
        VH_JSON_FRIEND_RECORD_EXTERN(Model)
    };

    std::vector<CharacterSkinData> characterSkins;
    std::vector<CharacterClassData> characterClasses;
    std::vector<CharacterDiaryData> characterDairy;
    std::vector<CharacterGradeData> characterGradeDatas;
    // The skins whose p_defaultSkin is true, in the order of characterSkins.
    std::vector<CharacterSkinData> characterDefaultSkins;

    // A table without rows; reads nothing.
    CharacterDB() = default;
    // The table of a load: the classes and diaries of the payload, then the two XML assets, which
    // the resource manager must hold. A missing asset throws XmlTableMissing (the table cannot be
    // built); a malformed one leaves its list empty and the other is still read.
    explicit CharacterDB(Model model);

    const CharacterClassData* Find(int32_t characterCode) const;
    const CharacterClassData* FindClassDataBySkinType(int32_t skinType, bool showLog) const;
    const CharacterSkinData* FindSkinData(int32_t skinCode) const;
    // The class's skins, possibly none.
    std::vector<const CharacterSkinData*> FindSkinDatas(int32_t characterClass) const;
    const CharacterDiaryData* FindDiaryData(int32_t characterCode) const;
    // The class's skill rows (none for an unknown class, after Find has logged).
    std::vector<const SkillData*> FindSkillData(int32_t characterClass) const;
    // The class's skill ids; null for an unknown class.
    const std::vector<int32_t>* GetCharacterSkills(int32_t characterCode) const;
    // Whether the class has that skill among its skills; false for an unknown class.
    bool FindSkillActivate(int32_t characterCode, Skill skillCode) const;
    // True when some class has this default skin (the skin rows' DefaultSkin is not read).
    bool IsDefaultSkin(int32_t characterSkinType) const;
    bool ExistLive2D(int32_t skintype) const;
    int32_t GetDefaultSkinType(int32_t characterClass) const;
    std::string GetCharacterName(int32_t characterClass) const;
    // The name in the colour markup "[FEE3AC]{0}[-]"; empty for an unknown class.
    std::string GetCharacterColorName(int32_t characterClass) const;
    std::string GetSkinName(int32_t skinCode) const;
    std::string GetSkinSlotName(int32_t skinCode) const;
    std::string GetMatchingSkinName(int32_t skinCode) const;
    const CharacterGradeData* GetCharacterGradeData(Varnholt::Model::CharacterGrade characterGrade) const;
    const std::vector<CharacterSkinData>& GetCharacterSkinList() const { return characterSkins; }
    const std::vector<CharacterSkinData>& GetCharacterDefaultSkinList() const
    {
        return characterDefaultSkins;
    }
    // The number of classes minus one.
    int32_t GetCharacterCount() const { return static_cast<int32_t>(characterClasses.size()) - 1; }

    // ---- Pictures. Every one answers a texture for any code (the resource manager's placeholder
    //      for a missing picture), except where said ----

    // "CharFull_{0:00000}" (overlay: "CharFullOverlay_{0:00000}"); skin 0: "placeholder".
    static std::shared_ptr<engine::TextureAsset> GetSkinTexture(int32_t skinCode, bool isOverlay);
    // "GoodsTex_CharProfile_{0:00000}"; skin 0: "placeholder".
    static std::shared_ptr<engine::TextureAsset> GetSkinProfileTexture(int32_t skinCode);
    // "GoodsTex_CharProfile_{0:00000}"; skin 0: "GoodsTex_CharProfile_00000".
    static std::shared_ptr<engine::TextureAsset> GetProfileSprite(int32_t skinTypeCode);
    // "Fx_Event_Attack_Char_{0:00000}"; skin 0: "Fx_Event_Attack_Char_00000".
    static std::shared_ptr<engine::TextureAsset> GetEventStatTexture(int32_t skinTypeCode);
    // The class's profile picture; an unknown class gives GetProfileSprite(0).
    std::shared_ptr<engine::TextureAsset> GetDefaultProfileSprite(int32_t characterClass) const;
    // The class's default skin picture (none for a class whose number is 0); an unknown class
    // gives "CharProfile_00000".
    std::shared_ptr<engine::TextureAsset> GetDefaultSkinTexture(int32_t characterClass) const;
    static std::shared_ptr<engine::TextureAsset> GetUnknownTextue();
    // The numbered pieces "CharFull_{0:00000}_{1:00}" (overlay: "CharFullOverlay_...") 0 to 7 that
    // exist, by index; none for skin 0.
    static std::optional<std::map<int32_t, std::shared_ptr<engine::TextureAsset>>>
    GetSkinTexturePieces(int32_t skinCode, bool isOverlay);

    // ---- Grade decorations: sprite names. By skin code they read the skin's row in GameDB's
    //      character table (p_gradeLive2D when the skin is shown as its deformable model); an
    //      unknown skin gives the empty text, or false ----

    static std::string GetSkinGradeBgSprite(int32_t skinCode, bool isActiveLive2D);
    static std::string GetSkinGradeLineSprite(int32_t skinCode, bool isActiveLive2D);
    static bool IsSkinGradeOverCommon(int32_t skinCode, bool isActiveLive2D);
    static std::string GetSkinGradeBgSprite(CharacterSkinData::QeE_GRADE grade);
    static std::string GetSkinGradeLineSprite(CharacterSkinData::QeE_GRADE grade);
    static std::string GetSkinGradeBigBgSprite(CharacterSkinData::QeE_GRADE grade);

    // ---- Crops of a skin's full picture, centred on its pivot in GameDB's character table (an
    //      unknown skin counts as a pivot at (0, 0), after FindSkinData has logged). Single
    //      precision, in the order of the terms ----

    static CharacterCropRect GetMatchingCharacterRect(int32_t skinCode);
    static CharacterCropRect GetStoryCharacterRect(int32_t skinCode);
    static CharacterCropRect GetCharacterItemRect(int32_t skinCode);
    static CharacterCropRect GetSkillEffectPosition(int32_t skinCode);
    static CharacterCropRect GetRectCharacterTeamView(int32_t skinCode);
    static CharacterCropRect GetCharacterCollectionRect(int32_t skinCode);
    static CharacterCropRect GetCharacterObserverDetailListRect(int32_t skinCode);
    static CharacterCropRect GetLobbyCharacterItemRect(int32_t skinCode);
    static CharacterCropRect GetVoteCharacterItemRect(int32_t skinCode);
    static CharacterCropRect GetRectTeamPlayer(int32_t skinCode);
    // The local position of the skin's picture in a season-review widget of that width.
    static engine::Vector3 GetLocalPosSeasonReview(int32_t skinCode, int32_t widgetSize);

private:
    void DataLoad();
};
