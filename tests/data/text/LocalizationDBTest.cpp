/*
 * Checks the static text store: how it picks a language, loads its two tables, resolves keys and
 * formats sentences. Boot text comes first, through StartTextLoad with a table made by BootTable;
 * game text follows through GameTextLoad, from a template that AddGameText puts into a bundle
 * before it is registered. Most test texts end in the number of their language column, so an
 * expected string such as "skill#3" shows which column was read. The store and the current
 * language are static, so the fixture resets them around each test, and the chosen languages are
 * also kept in the preferences. The last test covers the language codes and needs no store.
 */
#include "data/text/LocalizationDB.h"

#include "core/LocalizedText.h"
#include "data/DataComponents.h"
#include "data/text/LanguageHelper.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/FakeServices.h"
#include "support/ResourceFixture.h"

#include <gtest/gtest.h>
#include <map>

namespace
{

using engine::LogLevel;
using engine::SystemLanguage;

// Stands between the key and the texts of a boot table line. It takes three bytes in UTF-8, so it
// is kept as a string and not as a single char.
constexpr std::string_view kBar = "\xE2\x94\x83"; // U+2503

// The enum value is also the number of the text column, counted from 1: Korean is 1, English 2,
// Japanese 3, German 14 and Polish 15.
int Column(SupportLanguage language)
{
    return static_cast<int>(language);
}

// The 15 texts of a row: "<stem>#<language number>", except where `texts` says otherwise.
std::vector<std::string> Texts(const std::string& stem,
                               const std::map<SupportLanguage, std::string>& texts = {})
{
    // Languages count from 1 and the vector from 0, so a language's text sits one place lower:
    // Japanese, number 3, is at index 2. An empty override is kept as an empty text.
    std::vector<std::string> values;
    for (int number = 1; number <= 15; ++number)
    {
        auto given = texts.find(static_cast<SupportLanguage>(number));
        values.push_back(given != texts.end() ? given->second : stem + "#" + std::to_string(number));
    }
    return values;
}

// Adds no line end, so a test can choose its own. The number of values is not checked either,
// which lets a test write lines that are too short or too long.
std::string Line(const std::string& key, const std::vector<std::string>& values)
{
    std::string line = key;
    for (const std::string& value : values)
        line.append(kBar).append(value);
    return line;
}

// Uses the key as the stem of its own texts, so a row for "Title" reads "Title#1" in Korean unless
// an override is given.
std::string Line(const std::string& key, const std::map<SupportLanguage, std::string>& texts = {})
{
    return Line(key, Texts(key, texts));
}

// Passes the bytes on as they are, so a byte-order mark and mixed line ends reach the loader
// untouched.
std::shared_ptr<engine::TextAsset> BootTable(const std::string& text)
{
    return std::make_shared<engine::TextAsset>("StartText.txt",
                                               std::vector<uint8_t>(text.begin(), text.end()));
}

// Gives each test an empty text store and a Korean device. The store is static, so without the
// resets the keys loaded by one test would still be there in the next.
class LocalizationDBTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        LocalizationDB::ResetForTests();
        // Korean is the starting point for the tests below, which is why most of them expect texts
        // ending in "#1".
        services.Device().SetLanguage(SystemLanguage::Korean);
    }
    void TearDown() override
    {
        // The reverse of the order in SetUp: the store is emptied while the resources of the base
        // fixture still stand.
        LocalizationDB::ResetForTests();
        ResourceFixture::TearDown();
    }

    // The game-text template of the bundles, with one row per (key, texts).
    void AddGameText(const std::vector<std::pair<std::string, std::vector<std::string>>>& rows,
                     std::shared_ptr<engine::MemoryAssetSource> source = nullptr)
    {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [key, values] : rows)
            list.push_back({{"key", key}, {"value", values}});
        nlohmann::json component = nlohmann::json::object();
        component["type"] = "LocalizationData";
        // Counts the rows as given, including repeated or broken ones. The count is data of its
        // own next to the list, and one test reads both back from a live component.
        component["count"] = rows.size();
        component["rawDataList"] = list;
        nlohmann::json root = nlohmann::json::object();
        root["name"] = "LocalizationData";
        root["components"] = nlohmann::json::array({component});
        // The asset goes into the fixture's bundle unless a source is passed in; the forced lookup
        // test uses that to keep its rows out of the bundle.
        auto made = engine::ObjectTemplateFromJson("LocalizationData.prefab", root);
        (source ? source : bundle)->AddAsset("LocalizationData.prefab", made);
    }

    // As a member it exists before SetUp sets the device language and lasts until after TearDown.
    engine::ScopedFakeServices services;
};

TEST_F(LocalizationDBTest, FirstStartTakesTheDeviceLanguageAndStoresIt)
{
    // Text and voice are chosen separately: simplified Chinese gets Japanese voices and Thai gets
    // English ones. Greek and the general Chinese value have no texts here and fall back to
    // English for both. Japanese and Thai also need a font of their own.
    const struct
    {
        SystemLanguage device;
        SupportLanguage text;
        SupportLanguage voice;
        std::string_view font;
    } cases[] = {
        {SystemLanguage::ChineseSimplified, SupportLanguage::ChineseSimplified, SupportLanguage::Japanese,
         LocalizationDB::kTessFont},
        {SystemLanguage::Greek, SupportLanguage::English, SupportLanguage::English,
         LocalizationDB::kTessFont},
        {SystemLanguage::Chinese, SupportLanguage::English, SupportLanguage::English,
         LocalizationDB::kTessFont},
        {SystemLanguage::Korean, SupportLanguage::Korean, SupportLanguage::Korean, LocalizationDB::kTessFont},
        {SystemLanguage::Japanese, SupportLanguage::Japanese, SupportLanguage::Japanese,
         LocalizationDB::kJapaneseFont},
        {SystemLanguage::Thai, SupportLanguage::Thai, SupportLanguage::English, LocalizationDB::kThaiFont},
    };
    for (const auto& c : cases)
    {
        LocalizationDB::ResetForTests();
        // Each pass stores its languages, and stored ones win over the device. Without deleting
        // them, the second case would still run in the language of the first.
        services.Preferences().DeleteAll();
        services.Device().SetLanguage(c.device);
        LocalizationDB::StartTextLoad(BootTable(Line("확인")));

        const std::string name(engine::Enum<SupportLanguage>::Name(c.text));
        EXPECT_EQ(LocalizationDB::language, c.text) << name;
        EXPECT_EQ(LocalizationDB::voiceLanguage, c.voice) << name;
        EXPECT_EQ(LocalizationDB::AppLanguageFont(), c.font) << name;
        EXPECT_EQ(services.Preferences().GetString("VhLanguage"), name);
        EXPECT_EQ(services.Preferences().GetString("VhVoiceLanguage"),
                  engine::Enum<SupportLanguage>::Name(c.voice));
        EXPECT_EQ(LocalizationDB::Dynamic("확인"), "확인#" + std::to_string(Column(c.text)));
    }
}

TEST_F(LocalizationDBTest, StoredPreferencesWinOverTheDevice)
{
    services.Device().SetLanguage(SystemLanguage::Korean);
    services.Preferences().SetString("VhLanguage", "Thai");
    services.Preferences().SetString("VhVoiceLanguage", "Japanese");
    LocalizationDB::StartTextLoad(BootTable(Line("확인")));
    EXPECT_EQ(LocalizationDB::language, SupportLanguage::Thai);
    EXPECT_EQ(LocalizationDB::voiceLanguage, SupportLanguage::Japanese);
    EXPECT_EQ(LocalizationDB::AppLanguageFont(), LocalizationDB::kThaiFont);
    // The Thai case: this is true for the stored language although the device is Korean.
    EXPECT_TRUE(LocalizationDB::NeedConvertLanguage());

    // A reset is needed before the second load, because the boot table loads once and a repeated
    // call would leave the old language in place.
    LocalizationDB::ResetForTests();
    services.Preferences().SetString("VhLanguage", "klingon");
    services.Preferences().SetString("VhVoiceLanguage", "korean");
    LocalizationDB::StartTextLoad(BootTable(Line("확인")));
    EXPECT_EQ(LocalizationDB::language, SupportLanguage::English) << "an unknown name reads as English";
    EXPECT_EQ(LocalizationDB::voiceLanguage, SupportLanguage::English) << "names compare exactly";
    EXPECT_EQ(services.Preferences().GetString("VhLanguage"), "klingon") << "what is stored stays";
}

TEST_F(LocalizationDBTest, BetaLanguagesAreOfferedOnce)
{
    // The call both asks and records. A language outside the beta stores nothing; the first beta
    // language is written to the preferences, and from then on another beta language is refused as
    // well.
    EXPECT_FALSE(LocalizationDB::IsBetaService(SystemLanguage::Korean));
    EXPECT_FALSE(services.Preferences().HasKey("VhBetaLang"));
    EXPECT_TRUE(LocalizationDB::IsBetaService(SystemLanguage::Vietnamese));
    EXPECT_EQ(services.Preferences().GetString("VhBetaLang"), "Vietnamese");
    EXPECT_FALSE(LocalizationDB::IsBetaService(SystemLanguage::French)) << "already offered";
    EXPECT_EQ(services.Preferences().GetString("VhBetaLang"), "Vietnamese");
}

TEST_F(LocalizationDBTest, BootTableReadsFifteenColumnsPerRowWhateverTheLineEnds)
{
    // Sixteen texts are one too many: the row is still accepted and the extra text is ignored. A
    // row with 14 texts is dropped as a whole.
    std::vector<std::string> extra = Texts("extra");
    extra.push_back("a 16th text");
    // One table mixes the three kinds of line end, starts with a byte-order mark and ends with
    // blank lines. Of its five rows four are kept; the short one and the blank lines do not count.
    const std::string table = "\xEF\xBB\xBF" + Line("첫째") + "\r\n" + Line("둘째") + "\r" + Line("셋째") +
                              "\n" + Line("short", std::vector<std::string>(14, "x")) + "\n" +
                              Line("extra", extra) + "\n\n";
    LocalizationDB::StartTextLoad(BootTable(table));

    EXPECT_EQ(LocalizationDB::Count(), 4u);
    EXPECT_TRUE(LocalizationDB::Contains("첫째")) << "the byte-order mark is not part of the first key";
    EXPECT_EQ(LocalizationDB::Dynamic("첫째"), "첫째#1");
    EXPECT_EQ(LocalizationDB::Dynamic("둘째"), "둘째#1");
    EXPECT_EQ(LocalizationDB::Dynamic("셋째"), "셋째#1");
    EXPECT_EQ(LocalizationDB::Dynamic("extra"), "extra#1");
    EXPECT_FALSE(LocalizationDB::Contains("short"));
    EXPECT_EQ(logs->Count(), 0u) << "a short line is skipped without a message";
    EXPECT_TRUE(LocalizationDB::IsBootKey("셋째"));

    // The last column is Polish, and a cell may be empty: no other language fills in.
    auto rows = LocalizationDB::ParseTable(
        Line("k", {{SupportLanguage::Polish, "po polsku"}, {SupportLanguage::English, ""}}));
    // Polish is language 15 and therefore index 14. English, at index 1, was given an empty text
    // and keeps it.
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].value.size(), 15u);
    EXPECT_EQ(rows[0].value[14], "po polsku");
    EXPECT_EQ(rows[0].value[1], "");

    LocalizationDB::StartTextLoad(BootTable(Line("other")));
    EXPECT_FALSE(LocalizationDB::Contains("other")) << "the boot keys load once";
}

TEST_F(LocalizationDBTest, GameTextAddsRowsButBootTextsStay)
{
    // Four rows for three outcomes: a key that the boot table already has, a key given twice, and
    // a key with no texts at all.
    AddGameText({{"확인", Texts("game")},
                 {"Skill_Name/101", Texts("skill")},
                 {"Skill_Name/101", Texts("again")},
                 {"Broken", {}}});
    Register();
    LocalizationDB::StartTextLoad(BootTable(Line("확인")));
    // Runs after the boot load, and a key that is already present keeps its text. This is the
    // opposite of Merge, which replaces it.
    LocalizationDB::GameTextLoad();

    EXPECT_EQ(LocalizationDB::Dynamic("확인"), "확인#1") << "the boot text is kept";
    EXPECT_EQ(LocalizationDB::Dynamic("Skill_Name/101"), "skill#1") << "the first text loaded stays";
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "[LocalizationDB] ERROR key = Skill_Name/101"));
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "[LocalizationDB] ERROR key = Broken"));
    EXPECT_FALSE(logs->Contains("ERROR key = 확인")) << "a boot key in the game text is skipped silently";
    EXPECT_FALSE(LocalizationDB::Contains("Broken"));

    // The template can carry the component in a live object too.
    RegisterDataComponents();
    // The component types have to be registered before this, so that the type named in the
    // template can become a real component.
    engine::SceneObject* copy =
        Resources().LoadPrefab("LocalizationData", QeE_PRELOAD_TYPE::None)->Instantiate();
    auto* component = copy->GetComponent<LocalizationData>();
    ASSERT_NE(component, nullptr);
    // The component holds the rows as they were written, so the repeated and the broken one are
    // both counted; they are sorted out when the store is filled.
    EXPECT_EQ(component->rawDataList.size(), 4u);
    EXPECT_EQ(component->count, 4);
}

TEST_F(LocalizationDBTest, WithoutTheGameTextTheBootTextsServe)
{
    // No game text was added to the bundle, so the load has to report the missing template and
    // leave the boot texts alone.
    Register();
    LocalizationDB::StartTextLoad(BootTable(Line("확인")));
    LocalizationDB::GameTextLoad();
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "[LocalizationDB] GameTextLoad: LocalizationData.prefab"));
    EXPECT_EQ(LocalizationDB::Dynamic("확인"), "확인#1");
}

TEST_F(LocalizationDBTest, OverrideRowsReplaceTextsOfKeysThatExist)
{
    // A row whose key begins with "HL_" replaces the text of the key that follows the prefix.
    // "HL_Title" finds "Title" and changes it; "HL_Lonely" has no partner, and no key "Lonely"
    // comes from it.
    LocalizationDB::StartTextLoad(BootTable(Line("Title") + "\n" +
                                            Line("HL_Title", {{SupportLanguage::Korean, "event title"}}) +
                                            "\n" + Line("HL_Lonely")));
    EXPECT_EQ(LocalizationDB::Dynamic("Title"), "event title");
    EXPECT_EQ(LocalizationDB::LoadText("Title"), "event title");

    // Cleared so that the error checked below can only come from the lookup that follows.
    logs->Clear();
    // The lookups differ on a missing key: Dynamic returns the key itself and logs an error, while
    // IgnoreDynamic and LoadText return an empty text.
    EXPECT_EQ(LocalizationDB::Dynamic("Lonely"), "Lonely");
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "[LocalizationDB] Lonely"));
    EXPECT_EQ(LocalizationDB::IgnoreDynamic("Lonely"), "");
    EXPECT_EQ(LocalizationDB::LoadText("Lonely"), "");
    EXPECT_EQ(LocalizationDB::Label("Title"), "event title");
}

TEST_F(LocalizationDBTest, StringFormatFormatsAndFitsKoreanParticles)
{
    const std::string got = "{0}(을)를 얻었습니다";
    // In "braces" the doubled braces become plain ones around the argument, so the sign before the
    // particle is a closing brace. In "bad" the format after the colon is one that formatting
    // rejects.
    LocalizationDB::StartTextLoad(BootTable(Line("got", {{SupportLanguage::Korean, got}}) + "\n" +
                                            Line("braces", {{SupportLanguage::Korean, "{{{0}}}(이)가"}}) +
                                            "\n" + Line("bad", {{SupportLanguage::Korean, "{0:Q9}(은)는"}})));
    // The particle follows the last syllable before it. 사과 ends in a vowel and takes 를, 책 ends in
    // a consonant and takes 을. Colour tags are looked through, so 칼 decides and not the closing
    // tag; a digit is no syllable and takes the vowel form.
    const struct
    {
        std::string argument;
        std::string expected;
    } cases[] = {{"사과", "사과를 얻었습니다"},
                 {"책", "책을 얻었습니다"},
                 {"[FF0000]칼[-]", "[FF0000]칼[-]을 얻었습니다"},
                 {"7", "7를 얻었습니다"}};
    for (const auto& c : cases)
        EXPECT_EQ(LocalizationDB::StringFormat("got", c.argument), c.expected) << c.argument;

    EXPECT_EQ(LocalizationDB::StringFormat("braces", "물"), "{물}가") << "a brace is no syllable";
    EXPECT_EQ(LocalizationDB::StringFormat("got"), "{0}를 얻었습니다") << "no arguments, no formatting";
    // None of the calls so far was a failure, not even the one without arguments, so nothing may
    // have been logged.
    EXPECT_EQ(logs->Count(), 0u);

    EXPECT_EQ(LocalizationDB::StringFormat("bad", 1), "{0:Q9}는") << "a text that does not format";
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "[LocalizationDB] StringFormat bad"));
    // A missing key serves as the text itself. Its placeholder stays unfilled although an argument
    // was passed, but the particle is still settled, just as in the text that failed to format.
    EXPECT_EQ(LocalizationDB::StringFormat("missing {0}(와)과", 1), "missing {0}와");
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "[LocalizationDB] missing {0}(와)과"));

    // The code below the text tables asks through the installed lookup.
    EXPECT_EQ(LocalizedText::StringFormat("got", "책"), "책을 얻었습니다");
}

TEST_F(LocalizationDBTest, ProgressiveDataJoinsThePathAndFormatsOnRequest)
{
    LocalizationDB::StartTextLoad(
        BootTable(Line("Concept/Skin_Name/01234", {{SupportLanguage::Korean, "{{skin}} {0}"}})));
    // The three parts are joined with slashes into one key. Without arguments the text comes back
    // raw, doubled braces included; with the 7 it is formatted, so the braces become single and
    // {0} is filled.
    EXPECT_EQ(LocalizationDB::FindProgressiveData("Concept", "Skin_Name", "01234"), "{{skin}} {0}");
    EXPECT_EQ(LocalizationDB::FindProgressiveDataList("Concept", "Skin_Name", "01234", {}), "{{skin}} {0}")
        << "an empty list cannot fill {0}: the text comes back unformatted";
    EXPECT_EQ(LocalizationDB::FindProgressiveData("Concept", "Skin_Name", "01234", 7), "{skin} 7");

    // A miss gives an empty text and a debug message, not an error as Dynamic does.
    EXPECT_EQ(LocalizationDB::FindProgressiveData("Concept", "Skin_Name", "99999"), "");
    EXPECT_TRUE(
        logs->Contains(LogLevel::Debug, "[LocalizationDB] Failed to find string Concept/Skin_Name/99999"));
    // Part of a key is enough here: "Skin_" stands in the middle of the one that is found.
    EXPECT_EQ(LocalizationDB::FindKey("Skin_"), "Concept/Skin_Name/01234");
    EXPECT_EQ(LocalizationDB::FindKey("Nothing"), "");
}

TEST_F(LocalizationDBTest, ALanguageChangeReloadsBothTablesAndKeepsTheVoice)
{
    AddGameText({{"Skill_Name/101", Texts("skill")}});
    Register();
    LocalizationDB::StartTextLoad(BootTable(Line("확인")));
    LocalizationDB::GameTextLoad();
    // Records the starting point: the voice came from the Korean device, so the check after the
    // switch really shows that it was left alone.
    ASSERT_EQ(LocalizationDB::voiceLanguage, SupportLanguage::Korean);

    // Both texts must move from column 1 to column 3. The boot table is read again here although a
    // second StartTextLoad would be ignored.
    LocalizationDB::SetLanguage(SupportLanguage::Japanese);
    EXPECT_EQ(LocalizationDB::language, SupportLanguage::Japanese);
    EXPECT_EQ(LocalizationDB::AppLanguageFont(), LocalizationDB::kJapaneseFont);
    EXPECT_EQ(LocalizationDB::Dynamic("확인"), "확인#3");
    EXPECT_EQ(LocalizationDB::Dynamic("Skill_Name/101"), "skill#3");
    EXPECT_EQ(LocalizationDB::voiceLanguage, SupportLanguage::Korean);
    EXPECT_EQ(services.Preferences().GetString("VhLanguage"), "Japanese");

    // The voice has a preference of its own, so storing it leaves the text language as it was.
    LocalizationDB::SetVoiceLanguage(SupportLanguage::English);
    EXPECT_EQ(LocalizationDB::voiceLanguage, SupportLanguage::English);
    EXPECT_EQ(services.Preferences().GetString("VhVoiceLanguage"), "English");
    EXPECT_EQ(LocalizationDB::Dynamic("확인"), "확인#3") << "a voice change reloads no text";
}

TEST_F(LocalizationDBTest, MergeReplacesRowsInTheCurrentLanguage)
{
    // Before the first load there is no store to merge into, so the call logs an error and does
    // nothing else. An empty text, below, is reported as a debug message.
    LocalizationDB::Merge(Line("early"));
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "[LocalizationDB.Merge] localData is null"));

    LocalizationDB::StartTextLoad(BootTable(Line("확인") + "\n" + Line("취소")));
    LocalizationDB::Merge("");
    EXPECT_TRUE(logs->Contains(LogLevel::Debug, "[LocalizationDB.Merge] csvData is empty"));

    // One merge covers the three cases: an existing key gets the new text, an unknown key is
    // added, and a key the merge does not name keeps its old text. The texts are taken from the
    // Korean column, the current language.
    LocalizationDB::Merge(Line("확인", {{SupportLanguage::Korean, "merged"}}) + "\r\n" + Line("new"));
    EXPECT_EQ(LocalizationDB::Dynamic("확인"), "merged");
    EXPECT_EQ(LocalizationDB::Dynamic("new"), "new#1");
    EXPECT_EQ(LocalizationDB::Dynamic("취소"), "취소#1");
    EXPECT_FALSE(LocalizationDB::isMerging);
    EXPECT_TRUE(logs->Contains(LogLevel::Debug, "[LocalizationDB] merging time  = "));
}

TEST_F(LocalizationDBTest, ForcedLookupReadsTheBuiltInTextWhateverTheLanguage)
{
    // A source apart from the fixture's bundle, so the text can only be found through the built-in
    // resources.
    auto builtIns = std::make_shared<engine::MemoryAssetSource>("builtIns");
    AddGameText({{"Story/Line", Texts("built-in")}}, builtIns);
    Resources().SetBuiltInResources(builtIns);
    LocalizationDB::StartTextLoad(BootTable(Line("확인")));

    // The current language is Korean, yet the German column 14 is read. The key of the boot table
    // gives an empty text, because this lookup does not fall back to the store.
    EXPECT_EQ(LocalizationDB::GetTextFromDB_Force(SupportLanguage::German, "Story/Line"), "built-in#14");
    EXPECT_EQ(LocalizationDB::GetTextFromDB_Force(SupportLanguage::German, "확인"), "");
    EXPECT_FALSE(LocalizationDB::Contains("Story/Line")) << "the store is not touched";
}

TEST(LanguageHelperTest, DeviceLanguagesMapToTheirSessionCodes)
{
    // The codes are compared as they stand, among them the older forms "iw" for Hebrew and "in"
    // for Indonesian. Hungarian, both Chinese variants and Unknown have no code of their own and
    // give "en".
    const struct
    {
        SystemLanguage language;
        std::string_view code;
    } cases[] = {{SystemLanguage::Afrikaans, "af"},
                 {SystemLanguage::Belarusian, "by"},
                 {SystemLanguage::Hebrew, "iw"},
                 {SystemLanguage::Hungarian, "en"},
                 {SystemLanguage::Indonesian, "in"},
                 {SystemLanguage::Korean, "ko"},
                 {SystemLanguage::Vietnamese, "vi"},
                 {SystemLanguage::ChineseSimplified, "en"},
                 {SystemLanguage::ChineseTraditional, "en"},
                 {SystemLanguage::Unknown, "en"}};
    for (const auto& c : cases)
        EXPECT_EQ(LanguageHelper::CodeOf(c.language), c.code) << static_cast<int>(c.language);

    // CodeOf takes the language as an argument and needs no device, so the services are set up
    // just for the call below, which reads the device language and logs the code it returns.
    engine::ScopedFakeServices services;
    engine::ScopedLogCapture logs;
    services.Device().SetLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(LanguageHelper::Get2LetterISOCodeFromSystemLanguage(), "ja");
    EXPECT_TRUE(logs->Contains("[Get2LetterISOCodeFromSystemLanguage] ja"));
}

} // namespace
