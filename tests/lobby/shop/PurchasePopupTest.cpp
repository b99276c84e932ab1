// The buy dialog on its own: the order of its refusals for a skin, and the voice preview's
// shuffled presses.

#include "core/QeXml.h"
#include "data/GameDB.h"
#include "data/XmlTable.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/CosmeticTypes.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "lobby/shop/QeUIL_Purchase_Popup.h"
#include "model/state/QeProductManager.h"
#include "resources/sound/QeSoundManager.h"
#include "support/SoundRig.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <set>

namespace
{
namespace M = Varnholt::Model;

// Skin 102 stands alone, while 104 has 103 as its parent. Skin 103 has no row here and is never
// owned, which makes 104 the case of the missing base skin.
constexpr std::string_view kSkins = R"(<CharacterSkinData>
  <Skin_101 SkinCode="101" CharacterType="Arden" DefaultSkin="True" ParentSkinKey="0"/>
  <Skin_102 SkinCode="102" CharacterType="Arden" DefaultSkin="False" ParentSkinKey="0"/>
  <Skin_104 SkinCode="104" CharacterType="Arden" DefaultSkin="False" ParentSkinKey="103"/>
</CharacterSkinData>)";

// Builds the dialog on a small hand-made scene and fills the static tables and the product manager
// with just what its checks look up: one character, three skin rows and one voice.
class PurchasePopupTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        GameDB::Clear();
        auto characters = std::make_shared<CharacterDB>();
        CharacterClassData arden;
        arden.characterNum = 1;
        arden.defaultSkinCode = 101;
        // Lists 103 although it has no row above. The voice's skin 5501 is missing from this list,
        // which is what makes that voice a stray.
        arden.skins = {101, 102, 103, 104};
        characters->characterClasses.push_back(arden);
        QeXml xml;
        xml.LoadXml(std::string(kSkins));
        // The skin rows go through the XML reader, so their attributes are parsed as in a real
        // table; the character itself is filled in by hand.
        for (const QeXmlNode& node : xml.GetAllChildData("CharacterSkinData"))
            characters->characterSkins.emplace_back(XmlRow(node, "CharacterSkinData"));
        GameDB::character = characters;
        // The rows alone: a table built from a payload would read the cosmetic assets too. Voice
        // 77 belongs to a skin no character has.
        auto products = std::make_shared<ProductDB>();
        CharacterVoiceType stray;
        stray.p_type = "77";
        stray.p_soundName = "Stray";
        stray.p_skinCode = 5501;
        products->characterVoices.push_back(stray);
        GameDB::product = products;
        // The manager is a singleton, so products and characters from an earlier test would
        // otherwise still count as owned.
        QeProductManager::ResetInstanceForTests();

        // The tree is complete, with labels, sprite, table and buttons, before the popup is added
        // and initialized.
        engine::SceneObject* root = engine::SceneObject::Create("UIL_Purchase_Popup");
        engine::SceneObject::Create("Label_Info", root)->AddComponent<engine::ui::UILabel>();
        engine::SceneObject* purchase = engine::SceneObject::Create("Button_Purchase", root);
        engine::SceneObject* price = engine::SceneObject::Create("Price", purchase);
        price->AddComponent<engine::ui::UITable>();
        engine::SceneObject::Create("Sprite_Icon", price)->AddComponent<engine::ui::UISprite>();
        engine::SceneObject::Create("Label", price)->AddComponent<engine::ui::UILabel>();
        engine::SceneObject* action = engine::SceneObject::Create("Button_Action", root);
        engine::SceneObject::Create("Label", action)->AddComponent<engine::ui::UILabel>();
        engine::SceneObject* tags = engine::SceneObject::Create("Tags", root);
        engine::SceneObject::Create("Button_Voice", tags);
        popup = root->AddComponent<QeUIL_Purchase_Popup>();
        popup->Initialize();
    }
    void TearDown() override
    {
        // The tables and the product manager are static and outlive the test, so they are emptied
        // here as well as in SetUp.
        GameDB::Clear();
        QeProductManager::ResetInstanceForTests();
        EngineFixture::TearDown();
    }

    // A skin at a price of 300. Its goods carry the skin code as text, and the method decides
    // whether a shop refusal applies.
    static M::Product Skin(int skin, M::PurchaseMethod method)
    {
        M::Product product;
        product.productId = "skin-" + std::to_string(skin);
        product.purchaseMethod = method;
        product.price = 300.0f;
        product.goods = M::Goods(M::GoodsType::CHARACTER_SKIN, std::to_string(skin), 1);
        return product;
    }
    // Replaces everything the manager holds with Arden, under the given purchase type, and his
    // default skin 101. Skin 103 is left out, so the base skin of 104 counts as missing whichever
    // type is passed.
    static void OwnArden(M::CharacterPurchaseType purchase)
    {
        M::Character arden;
        arden.characterClass = 1;
        arden.characterPurchaseType = purchase;
        M::CharacterSkin base;
        base.characterClass = 1;
        base.characterSkinType = 101;
        base.owned = true;
        QeProductManager::Instance().UpdateAllProduct({}, {}, {}, {}, {arden}, {base}, std::nullopt);
    }

    engine::ScopedFakeServices services{5};
    // Points to the component that SetUp adds to the scene object; the fixture does not delete it.
    QeUIL_Purchase_Popup* popup = nullptr;
};

TEST_F(PurchasePopupTest, ASkinsRefusalsComeInTheirOrder)
{
    // Builds the expected text of a refusal: the localized line between a red colour tag and its
    // end tag.
    const auto red = [](const std::string& key) { return "[FF0000]" + LocalizationDB::Dynamic(key) + "[-]"; };
    struct Case
    {
        const char* name;
        int skin;
        bool own;
        bool limited;
        M::PurchaseMethod method;
        M::CharacterPurchaseType character;
        // Empty means that the loop does not compare the text, not that the dialog shows none.
        // Those texts hold a placeholder and are searched for fragments after the loop.
        std::string info;
        // In each case exactly one of the two buttons shows: the price button when the skin can be
        // bought, the action button otherwise.
        bool priceButton;
        bool actionButton;
    };
    using PM = M::PurchaseMethod;
    using CP = M::CharacterPurchaseType;
    // The first case is owned, limited, sold for credit and of a trial character all at once, and
    // only the ownership line may appear. Each following case takes away the reason that spoke
    // before it.
    const std::vector<Case> cases = {
        // Each case also meets every refusal after its own: the first one that holds speaks.
        {"owned before limited", 102, true, true, PM::CREDIT, CP::TRIAL,
         LocalizationDB::Dynamic("이미 보유중인 스킨입니다."), false, true},
        {"limited before the credit shop", 102, false, true, PM::CREDIT, CP::TRIAL,
         red("구매 불가 스킨입니다."), false, true},
        {"credit shop before the character", 102, false, false, PM::CREDIT, CP::TRIAL,
         red("크래딧샵에서 구매 가능한 스킨입니다."), false, true},
        {"mileage shop before the character", 102, false, false, PM::MILEAGE, CP::TRIAL,
         red("마일리지샵에서 구매 가능한 스킨입니다."), false, true},
        {"a trial character before the base skin", 104, false, false, PM::GEM, CP::TRIAL, "", false, true},
        {"the base skin missing", 104, false, false, PM::GEM, CP::FREE, "", false, true},
        {"for sale", 102, false, false, PM::GEM, CP::PURCHASED, "", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OwnArden(c.character);
        // Removes the text and buttons of the case before, so that a leftover cannot satisfy the
        // checks.
        popup->Clear();
        const CharacterSkinData* row = GameDB::TableOf(GameDB::character).FindSkinData(c.skin);
        ASSERT_NE(row, nullptr);
        // Ownership and the limit are passed in as arguments, while the character and the base
        // skin come from what OwnArden gave the manager.
        popup->CheckCharacterSkin(c.skin, c.own, c.limited, Skin(c.skin, c.method), *row, {});
        const std::string info = popup->p_info();
        if (!c.info.empty())
        {
            EXPECT_EQ(info, c.info);
        }
        EXPECT_EQ(popup->IsPurchaseShown(), c.priceButton);
        EXPECT_EQ(popup->IsActionShown(), c.actionButton);
    }
    // The texts with a placeholder, read back by what they hold.
    OwnArden(CP::TRIAL);
    // With a trial character both the character and base skin 103 are missing, and the line about
    // the character has to win.
    popup->CheckCharacterSkin(104, false, false, Skin(104, PM::GEM),
                              *GameDB::TableOf(GameDB::character).FindSkinData(104), {});
    EXPECT_NE(popup->p_info().find("보유하고 있지 않아요."), std::string::npos) << popup->p_info();
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // text begins with the red tag.
    EXPECT_EQ(popup->p_info().rfind("[FF0000]", 0), 0u);
    OwnArden(CP::FREE);
    // A free character counts as held, so the same skin now gets as far as the missing base skin.
    popup->CheckCharacterSkin(104, false, false, Skin(104, PM::GEM),
                              *GameDB::TableOf(GameDB::character).FindSkinData(104), {});
    EXPECT_NE(popup->p_info().find("보유한 상태에서만 구매 가능"), std::string::npos) << popup->p_info();
    // Skin 102 has no parent, so with the character held nothing is left to refuse and the text
    // turns into the offer.
    popup->CheckCharacterSkin(102, false, false, Skin(102, PM::GEM),
                              *GameDB::TableOf(GameDB::character).FindSkinData(102), {});
    EXPECT_NE(popup->p_info().find("구매하시겠습니까?"), std::string::npos) << popup->p_info();
    EXPECT_EQ(popup->p_info().find("[FF0000]"), std::string::npos) << "an offer is not red";
}

TEST_F(PurchasePopupTest, AVoiceOfASkinNoCharacterHasShowsNoLineAndTheCloseButton)
{
    // Arden is held, so the empty text cannot come from a missing character.
    OwnArden(M::CharacterPurchaseType::FREE);
    M::Product voice;
    voice.productId = "voice-77";
    voice.purchaseMethod = M::PurchaseMethod::GEM;
    voice.price = 100.0f;
    voice.goods = M::Goods(M::GoodsType::CHARACTER_VOICE, "77", 1);
    // The goods code 77 finds the voice row, but its skin 5501 belongs to no character, so there
    // is nobody to name in the line.
    popup->SetData_Product(voice, {});
    EXPECT_EQ(popup->p_info(), "");
    EXPECT_TRUE(popup->IsActionShown());
    EXPECT_FALSE(popup->IsPurchaseShown()) << "nothing to buy it for";
}

TEST_F(PurchasePopupTest, SevenVoicePressesPlaySixSituationsThenShuffleAgain)
{
    SoundRig sound(world);
    // The event has to exist in the sound engine for the presses to start it.
    sound.Engine().AddEvent("event:/Character/001.Arden/Arden");
    popup->SetData_Voice(1, std::string());
    sound.ClearLog();
    // Taken after the popup is set up, so a sound started by that would not be counted among the
    // presses.
    const size_t before = sound.Engine().Starts().size();
    std::set<int32_t> firstSix;
    for (int press = 1; press <= 6; ++press)
    {
        popup->OnClick_Btn_Voice();
        ASSERT_EQ(sound.Engine().Starts().size(), before + static_cast<size_t>(press));
        // The situations are told apart by their start position on the timeline; six different
        // positions mean that none was repeated.
        firstSix.insert(sound.Engine().Starts().back().timelineMs);
        // The count runs 1, 2, 3, 4, 5 and falls back to 0 on the sixth press, when the shuffle is
        // used up.
        EXPECT_EQ(popup->p_playSoundCount(), press % 6);
    }
    EXPECT_EQ(firstSix.size(), 6u) << "six different situations";
    popup->OnClick_Btn_Voice();
    // Its situation is not compared with the first six, because a new shuffle may begin with any
    // of them.
    EXPECT_EQ(popup->p_playSoundCount(), 1) << "the seventh starts a new shuffle";
    EXPECT_EQ(sound.Engine().Starts().size(), before + 7u);

    // A new opening starts the count again.
    popup->Clear();
    EXPECT_EQ(popup->p_playSoundCount(), 0);
    // Clear also drops the character whose voice was set, so this press adds no start and the
    // total stays at seven.
    popup->OnClick_Btn_Voice();
    EXPECT_EQ(sound.Engine().Starts().size(), before + 7u) << "no voice after Clear";
}
} // namespace
