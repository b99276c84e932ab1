/*
 * Follows owned cosmetics from the product and character tables to the event path that is played.
 * A voice pack comes from the inventory and goes into PlayVoice, while announcer and monologue
 * rows are turned into a QeAnnounceVoice and bound with SetAnnounce. The tables are global, so
 * each test fills them anew and clears them afterwards.
 */
#include "SoundFixture.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "model/state/ClientGoods.h"
#include "model/state/QeInvenManager.h"
#include "resources/sound/QeAnnounceVoice.h"
#include "resources/sound/QeSoundAnnounce.h"

#include <gtest/gtest.h>

namespace
{
using namespace Varnholt::Model;
using Voice = QeE_ANNOUNCE_VOICE_TYPE;

// The voices and announcers a player owns, as the sound channels hear them.
class QeSoundCosmeticsTest : public SoundFixture
{
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        GameDB::Clear();
        auto characters = std::make_shared<CharacterDB>();
        CharacterClassData arden;
        arden.characterNum = 1;
        arden.defaultSkinCode = 101;
        // Skin 101 is the default and belongs to the voice ARDEN_BASE below, while skin 102
        // belongs to ARDEN_PIRATE. These pairs link a pack to its event name.
        arden.skins = {101, 102};
        characters->characterClasses.push_back(arden);
        GameDB::character = characters;
        auto products = std::make_shared<ProductDB>();
        products->characterVoices = {{"ARDEN_BASE", "Arden", 101}, {"ARDEN_PIRATE", "Arden_Pirate", 102}};
        AnnounceType noir;
        noir.p_type = "PACK_NOIR";
        noir.p_texture = "Noir";
        products->announces.push_back(noir);
        MonologueType mono;
        mono.p_type = "MONO_BRISA";
        mono.p_texture = "Brisa_Mono";
        mono.p_characterClass = QeE_CharacterClass::Brisa;
        products->monologues.push_back(mono);
        GameDB::product = products;
        // A missing event is plain silence, so both voices need theirs here for a start to be
        // recorded.
        Sound().AddEvent("event:/Character/001.Arden/Arden");
        Sound().AddEvent("event:/Character/001.Arden/Arden_Pirate");
        Sound().AddEvent("event:/Announce/Noir/alarm_kill", {{"0", 1}});
        Sound().AddEvent("event:/Monologue/Brisa/Brisa_Mono/alarm_kill", {{"0", 1}});
    }
    void TearDown() override
    {
        GameDB::Clear();
        SoundFixture::TearDown();
    }

    // Shares its name with the enum alias above. Before `::` only types and namespaces are looked
    // up, so `Voice::alarm_kill` in the tests still means the enum.
    static InvenGoods Voice(const std::string& subType, bool active)
    {
        InvenGoods goods = ClientGoods::MakeInvenGoods(GoodsType::CHARACTER_VOICE, subType, 1);
        goods.num = 1;
        goods.isActivated = active;
        return goods;
    }
};

TEST_F(QeSoundCosmeticsTest, TheActiveVoicePackNamesTheCharactersEvent)
{
    QeInvenManager owned;
    owned.Replace({Voice("ARDEN_PIRATE", true)});
    // Skin 101 is asked for, whose own voice is "Arden", yet the active pack of character 1
    // decides and "Arden_Pirate" is played.
    Manager().PlayVoice(QeE_VOICE_TYPE::CHARACTER, 101, QeE_CHARACTER_SITUATION::SELECT, owned.GetVoicePack(1), false);
    EXPECT_EQ(StartedPaths().back(), "event:/Character/001.Arden/Arden_Pirate");

    // Switched back to the default voice the player owns without the server listing it.
    owned.Replace({Voice("ARDEN_PIRATE", false)});
    Manager().PlayVoice(QeE_VOICE_TYPE::CHARACTER, 101, QeE_CHARACTER_SITUATION::SELECT, owned.GetVoicePack(1), false);
    EXPECT_EQ(StartedPaths().back(), "event:/Character/001.Arden/Arden");
}

TEST_F(QeSoundCosmeticsTest, AnnouncerAndMonologueRowsBindAsTheAnnouncer)
{
    const ProductDB& products = GameDB::TableOf(GameDB::product);
    // An unknown row is passed on as no voice at all, so the announcer pack stays in effect.
    Manager().SetAnnounce(QeAnnounceVoice::Of(products.FindAnnounce("PACK_NOIR")),
                          QeAnnounceVoice::Of(products.FindMonologue("NO_SUCH_MONOLOGUE")));
    EXPECT_EQ(Manager().p_soundAnnounce()->AnnouncePath(Voice::alarm_kill, std::nullopt),
              "event:/Announce/Noir/alarm_kill");

    // With both given, the monologue takes the place of the announcer.
    Manager().SetAnnounce(QeAnnounceVoice::Of(products.FindAnnounce("PACK_NOIR")),
                          QeAnnounceVoice::Of(products.FindMonologue("MONO_BRISA")));
    EXPECT_EQ(Manager().p_soundAnnounce()->AnnouncePath(Voice::alarm_kill, std::nullopt),
              "event:/Monologue/Brisa/Brisa_Mono/alarm_kill");
    const std::optional<QeAnnounceVoice> monologue = QeAnnounceVoice::Of(products.FindMonologue("MONO_BRISA"));
    ASSERT_TRUE(monologue);
    EXPECT_TRUE(monologue->isMonologue);
    EXPECT_EQ(monologue->type, "MONO_BRISA");
}

} // namespace
