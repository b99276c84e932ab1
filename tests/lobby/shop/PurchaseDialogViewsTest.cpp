// The buy dialog's view of each goods kind, on the shipped template, pictures and cosmetic tables:
// which view shows, with which picture and texts, which tags and buttons; the theme pictures'
// scale, the pictures fitted into their frames, the avatar bonus panel, the announcer's and the
// monologue's voice button, and the sale checks of the kinds the dialog sells.

#include "core/QeObjectFinder.h"
#include "core/QeXml.h"
#include "data/GameDB.h"
#include "data/XmlTable.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/assets/TextAsset.h"
#include "engine/json/RecordRead.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneObject.h"
#include "engine/sound/RecordingSoundEngine.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "lobby/characters/CharacterComponents.h"
#include "lobby/shop/QeUIL_Purchase_Popup.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "model/TextRows.h"
#include "model/state/QeProductManager.h"
#include "support/ResourceFixture.h"
#include "support/SoundRig.h"
#include "ui/widgets/WidgetComponents.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace
{
namespace M = Varnholt::Model;
using M::GoodsType;

// Binary mode keeps the bytes as they are in the file. EXPECT does not stop the test, so a missing
// file is reported with its path and the caller goes on with an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << path;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Arden (1) with four skins, Davra (4) with two, Iriel (9) with two.
constexpr std::string_view kSkins = R"(<CharacterSkinData>
  <Skin_101 SkinCode="101" CharacterType="Arden" DefaultSkin="True" ParentSkinKey="0"/>
  <Skin_102 SkinCode="102" CharacterType="Arden" DefaultSkin="False" ParentSkinKey="0"/>
  <Skin_401 SkinCode="401" CharacterType="4" DefaultSkin="True" ParentSkinKey="0"/>
  <Skin_402 SkinCode="402" CharacterType="4" DefaultSkin="False" ParentSkinKey="0"/>
  <Skin_901 SkinCode="901" CharacterType="9" DefaultSkin="True" ParentSkinKey="0"/>
  <Skin_902 SkinCode="902" CharacterType="9" DefaultSkin="False" ParentSkinKey="0"/>
</CharacterSkinData>)";

// The texts the checks read, Korean as the dialog's keys are.
const std::vector<std::pair<std::string, std::string>> kTexts = {
    {"GoodsBuff/AVATAR/00901", "획득 포인트 +1%"},
    {"GoodsName/OFFLINE/ARTBOOK_01", "연구소 아트북 제1권"},
    {"GoodsName/MONOLOGUE/MONO_DAVRA_01", "엘리의 독백"},
    {"GoodsDescAdd/BACKGROUND/BG_NIGHT_01", "가구를 놓을 수 없는 배경입니다."},
    {"{0}(을)를 예약하시겠습니까?", "{0}(을)를 예약하시겠습니까?"},
    {"{0} 구매하시겠습니까?", "{0}(을)를 구매하시겠습니까?"},
    {"{0} 보유하고 있지 않아요.", "{0}(을)를 보유하고 있지 않아요."},
};

class PurchaseDialogViewsTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        // The tables, products and player info are global, so they are cleared before the test as
        // well as in TearDown; what an earlier test left cannot reach this one.
        GameDB::Clear();
        QeProductManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
        engine::ui::RegisterUIComponents();
        RegisterWidgetComponents();
        RegisterCharacterComponents();
        // The shipped templates and pictures, and the cosmetic tables beside two large theme
        // pictures of our own.
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/lobby"));
        for (std::string_view asset : ProductDB::CosmeticAssets())
        {
            std::string text =
                ReadFile(std::string(VH_SOURCE_DIR) + "/content/tables/Tables/" + std::string(asset));
            // The closing tag is replaced by two more rows and the tag again, which leaves the
            // document well formed. Without the tag, rfind returns npos and replace throws. The
            // rows' types, BIG_THEME and WIDE_THEME, are the sub types the scale test opens, and
            // their codes 10502 and 10501 are in the names of the two textures added below.
            if (asset == ProductDB::kFurnitureAsset)
                text.replace(
                    text.rfind("</FurnitureData>"), std::string_view("</FurnitureData>").size(),
                    R"(<Furniture_10502 Code="10502" Type="BIG_THEME" BackgroundType="BG_LAB_01" Texture="Bg_Lab_01" HasFurniture="True" PanelNum="1" SortingOrder="1" X="0" Y="0" InteractType="" InteractPosX="0" InteractPosY="0"/>
  <Furniture_10501 Code="10501" Type="WIDE_THEME" BackgroundType="BG_LAB_01" Texture="Bg_Lab_01" HasFurniture="True" PanelNum="1" SortingOrder="1" X="0" Y="0" InteractType="" InteractPosX="0" InteractPosY="0"/>
</FurnitureData>)");
            bundle->AddText("Data/" + std::string(asset), text);
        }
        (void)AddTexture("Big/GoodsTex_10502.png", 600, 600);
        (void)AddTexture("Big/GoodsTex_10501.png", 600, 300);
        Register();
        auto model = engine::json::ReadText<ProductDB::Model>(
            ReadFile(std::string(VH_SOURCE_DIR) + "/content/server/metaData/product.json"));
        // A fatal failure in SetUp keeps the test body from running, so the tests need not check
        // the product table again.
        ASSERT_TRUE(model.HasValue()) << model.ErrorMessage();
        GameDB::product = std::make_shared<const ProductDB>(std::move(model.Value()));

        auto characters = std::make_shared<CharacterDB>();
        // The first skin of each list becomes the default: 101, 401 and 901, the same ones kSkins
        // marks with DefaultSkin="True". The two sources have to agree.
        for (auto [number, skins] : std::vector<std::pair<int, std::vector<int32_t>>>{
                 {1, {101, 102}}, {4, {401, 402}}, {9, {901, 902}}})
        {
            CharacterClassData row;
            row.characterNum = number;
            row.defaultSkinCode = skins.front();
            row.skins = skins;
            characters->characterClasses.push_back(row);
        }
        QeXml xml;
        // CharacterType is written as a name for Arden and as a number for the other two, so both
        // spellings are read here.
        xml.LoadXml(std::string(kSkins));
        for (const QeXmlNode& node : xml.GetAllChildData("CharacterSkinData"))
            characters->characterSkins.emplace_back(XmlRow(node, "CharacterSkinData"));
        GameDB::character = characters;

        LoadTextRows(kTexts);
        // The language decides more than the texts: the title's label picture ends in _KR because
        // of it.
        LocalizationDB::SetLanguage(SupportLanguage::Korean);
        // The player starts with an empty user; tests that need owned goods or characters add them
        // through Own and OwnCharacters.
        QePlayerInfo::Instance().Initialize({}, std::make_shared<M::User>());

        root = Resources().LoadInstantiate<engine::SceneObject>("UIL_Purchase_Popup");
        ASSERT_NE(root, nullptr) << logs->Text();
        popup = root->GetComponent<QeUIL_Purchase_Popup>();
        ASSERT_NE(popup, nullptr);
        // Has to run once before the first Open, as the tests fill the dialog through _SetData
        // alone.
        popup->Initialize();
    }
    void TearDown() override
    {
        GameDB::Clear();
        QeProductManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
        ResourceFixture::TearDown();
    }

    // Only goods is filled in, so the dialog shows them without an offer: no info line, no price,
    // just the close button. _SetData takes a std::any, and any_cast matches the exact type, so a
    // PopupData is wrapped and not the goods themselves.
    void Open(const M::Goods& goods)
    {
        QeUIL_Purchase_Popup::PopupData data;
        data.goods = goods;
        popup->_SetData(std::any(data));
    }
    // With a product the dialog also runs the sale checks of its kind, which decide the info line
    // and which of the two buttons shows.
    void Open(const M::Product& product)
    {
        QeUIL_Purchase_Popup::PopupData data;
        data.product = product;
        popup->_SetData(std::any(data));
    }
    // One piece of the goods at 250. The method decides the currency icon beside the price:
    // MILEAGE gives Common_Icon_Mileage, TOURNAMENT_POINT gives Tp_Icon.
    static M::Product Sold(GoodsType type, const std::string& subType,
                           M::PurchaseMethod method = M::PurchaseMethod::MILEAGE)
    {
        M::Product product;
        product.productId = "sold";
        product.purchaseMethod = method;
        product.price = 250.0f;
        product.goods = M::Goods(type, subType, 1);
        return product;
    }
    // Replace takes the whole list, so a call discards what an earlier one gave: after the
    // monologue is owned, the four goods from the start of that test are not. The numbers run from
    // 1, so no two entries share one.
    static void Own(std::vector<std::pair<GoodsType, std::string>> goods)
    {
        std::vector<M::InvenGoods> list;
        int64_t number = 1;
        for (const auto& [type, subType] : goods)
        {
            M::InvenGoods held(type, subType, 1, 7);
            held.num = number++;
            list.push_back(held);
        }
        QePlayerInfo::Instance().p_invenManager()->Replace(std::move(list));
    }
    // Takes the full list of classes the player should have, marked as purchased; the caller names
    // class 1 again when it adds class 4.
    static void OwnCharacters(std::vector<int> classes)
    {
        std::vector<M::Character> owned;
        for (int number : classes)
        {
            M::Character character;
            character.characterClass = number;
            character.characterPurchaseType = M::CharacterPurchaseType::PURCHASED;
            owned.push_back(character);
        }
        QeProductManager::Instance().UpdateAllProduct({}, {}, {}, {}, owned, {}, std::nullopt);
    }

    // The object at a path of names below the dialog, each found at any depth below the one before.
    engine::SceneObject* Child(std::string_view path) const
    {
        // An empty path gives the dialog itself. "Button_Purchase/Price/Label" is walked in three
        // rounds; in the last there is no slash, substr(0, npos) takes the whole rest and the path
        // becomes empty. A name that is not found makes object null, which ends the loop and is
        // returned.
        engine::SceneObject* object = root;
        while (object != nullptr && !path.empty())
        {
            const size_t slash = path.find('/');
            object = QeObjectFinder::FindChild(object, path.substr(0, slash));
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        return object;
    }
    // Asks for the whole chain of parents, so an active object under a hidden view counts as not
    // shown. A name that does not exist gives false too, so a false result alone does not prove
    // that the object is there.
    bool Shown(std::string_view name) const
    {
        engine::SceneObject* object = Child(name);
        return object != nullptr && object->ActiveInHierarchy();
    }
    // Null both when the object is missing and when it lacks the component; callers test for it or
    // assert first.
    template <class T> T* Widget(std::string_view name) const
    {
        engine::SceneObject* object = Child(name);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    std::string Text(std::string_view label) const
    {
        auto* widget = Widget<engine::ui::UILabel>(label);
        // The words in brackets stand for a missing widget, so a comparison fails with a readable
        // message instead of a null access, and differs from a label that is there but empty.
        return widget != nullptr ? widget->Text() : "(no label)";
    }
    // The picture the texture widget shows (given by code or named by the template), by its file's
    // base name.
    std::string Picture(std::string_view texture) const
    {
        auto* widget = Widget<engine::ui::UITexture>(texture);
        if (widget == nullptr || widget->TextureName().empty())
            return "(none)";
        const std::string& name = widget->TextureName();
        // Cuts at the last dot, so "GoodsTex_3.png" becomes "GoodsTex_3". For a name without a dot
        // rfind gives npos and the whole name is kept.
        return name.substr(0, name.rfind('.'));
    }
    std::string SpriteOf(std::string_view sprite) const
    {
        auto* widget = Widget<engine::ui::UISprite>(sprite);
        return widget != nullptr ? widget->SpriteName() : "(no sprite)";
    }
    // The one view the dialog shows, or "none".
    std::string ShownView() const
    {
        // Collects the names of all views that show, so one comparison checks both that the right
        // view is there and that no other is: two at once would read "Texture_Skin and
        // Texture_Avatar" and match no case.
        std::string shown;
        for (const char* view : {"Texture_Skin", "Texture_Deco_Theme", "Texture_Emoticon_Lantern",
                                 "Texture_Avatar", "VoiceTicket", "ResearchTitle", "OfflineGoods"})
            if (Shown(view))
                shown += shown.empty() ? view : std::string(" and ") + view;
        return shown.empty() ? "none" : shown;
    }

    engine::ScopedFakeServices services{5};
    engine::SceneObject* root = nullptr;
    QeUIL_Purchase_Popup* popup = nullptr;
};

TEST_F(PurchaseDialogViewsTest, EachGoodsKindShowsItsOwnViewPictureAndTexts)
{
    // Starts the added paragraph of a background's description: two line breaks and a colour code,
    // which the expected text closes with [-].
    const std::string blue = "\n\n[77CAFF]";
    struct Case
    {
        GoodsType type;
        std::string subType;
        std::string view;
        std::string texture; // the view's texture widget, or the voice ticket's
        std::string picture;
        std::string name;
        std::string desc;
        // The three flags default to false, so only the rows that expect a button or tag name
        // them.
        bool voice = false;
        bool avatarBonus = false;
        bool live = false;
    };
    // Built inside the test because the expected texts are looked up here, after SetUp has loaded
    // the rows and set the language. The ticket pictures can be traced: VOICE_ARDEN_02 shows the
    // profile of skin 102, while MONO_DAVRA_01 shows 401, the default skin of character 4.
    const std::vector<Case> cases = {
        {GoodsType::CHARACTER_SKIN, "102", "Texture_Skin", "Texture_Skin", "CharFull_00102",
         LocalizationDB::CharacterSkinName(102), LocalizationDB::Dynamic("skinDesc_00102"), true},
        {GoodsType::LIVE2D_SKIN, "102", "Texture_Skin", "Texture_Skin", "CharFull_00102",
         LocalizationDB::CharacterSkinName(102), LocalizationDB::Dynamic("skinDesc_00102"), true, false,
         true},
        {GoodsType::LIVE2D_SKIN_TICKET, "902", "Texture_Skin", "Texture_Skin", "CharFull_00902",
         M::GoodsLookups::GetName(M::Goods(GoodsType::LIVE2D_SKIN_TICKET, "902", 1)),
         M::GoodsLookups::GetDesc(M::Goods(GoodsType::LIVE2D_SKIN_TICKET, "902", 1))},
        {GoodsType::FURNITURE, "FURNITURE_LAMP_01", "Texture_Deco_Theme", "Texture_Deco_Theme", "GoodsTex_3",
         LocalizationDB::Dynamic("Furniture/Name/3"), LocalizationDB::Dynamic("Furniture/Desc/3")},
        {GoodsType::BACKGROUND, "BG_NIGHT_01", "Texture_Deco_Theme", "Texture_Deco_Theme",
         "GoodsTex_Thum_Bg_Night_01", LocalizationDB::Dynamic("GoodsName/BACKGROUND/BG_NIGHT_01"),
         LocalizationDB::Dynamic("GoodsDesc/BACKGROUND/BG_NIGHT_01") + blue +
             "가구를 놓을 수 없는 배경입니다.[-]"},
        {GoodsType::ANNOUNCE, "ANNOUNCE_RADIO_01", "Texture_Skin", "Texture_Skin", "Radio",
         LocalizationDB::Dynamic("GoodsName/ANNOUNCE/ANNOUNCE_RADIO_01"),
         LocalizationDB::Dynamic("GoodsDesc/ANNOUNCE/ANNOUNCE_RADIO_01"), true},
        {GoodsType::LANTERN, "LANTERN_MOON_01", "Texture_Emoticon_Lantern", "Texture_Emoticon_Lantern",
         "GoodsTex_Lantern_Moon_01", LocalizationDB::Dynamic("GoodsName/LANTERN/LANTERN_MOON_01"),
         LocalizationDB::Dynamic("GoodsDesc/LANTERN/LANTERN_MOON_01")},
        {GoodsType::CHARACTER_VOICE, "VOICE_ARDEN_02", "VoiceTicket", "Texture_Voice",
         "GoodsTex_CharProfile_00102", LocalizationDB::Dynamic("GoodsName/CHARACTER_VOICE/VOICE_ARDEN_02"),
         LocalizationDB::Dynamic("GoodsDesc/CHARACTER_VOICE/VOICE_ARDEN_02"), true},
        {GoodsType::EMOTICON, "EMO_WAVE_01", "Texture_Emoticon_Lantern", "Texture_Emoticon_Lantern",
         "GoodsTex_Emoticon_Wave_01", LocalizationDB::Dynamic("GoodsName/EMOTICON/EMO_WAVE_01"),
         LocalizationDB::Dynamic("GoodsDesc/EMOTICON/EMO_WAVE_01")},
        {GoodsType::AVATAR, "AVATAR_SD_00901", "Texture_Avatar", "Texture_Avatar", "GoodsTex_Avatar_SD_00901",
         LocalizationDB::Dynamic("GoodsName/AVATAR/00901"), LocalizationDB::Dynamic("GoodsDesc/AVATAR/00901"),
         false, true},
        {GoodsType::MONOLOGUE, "MONO_DAVRA_01", "VoiceTicket", "Texture_Voice", "GoodsTex_CharProfile_00401",
         "엘리의 독백", LocalizationDB::Dynamic("GoodsDesc/MONOLOGUE/MONO_DAVRA_01"), true},
        {GoodsType::RESEARCHER_TITLE, "TITLE_FIELD", "ResearchTitle", "", "",
         LocalizationDB::Dynamic("GoodsName/RESEARCHER_TITLE/TITLE_FIELD"),
         LocalizationDB::Dynamic("GoodsDesc/RESEARCHER_TITLE/TITLE_FIELD")},
        {GoodsType::OFFLINE, "ARTBOOK_01", "OfflineGoods", "Texture_OfflineGoods", "Shop_OfflineGoods",
         "연구소 아트북 제1권", LocalizationDB::Dynamic("GoodsDesc/OFFLINE/ARTBOOK_01")},
        // Goods of a kind without a view of its own: only the close button.
        {GoodsType::ASSET, "GOLD", "none", "", "", "", ""},
    };
    // One dialog serves all cases in turn, so the checks also cover what the previous goods left
    // behind: the Live2D tag of LIVE2D_SKIN has to be gone again for the ticket that follows it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.subType);
        Open(M::Goods(c.type, c.subType, 1));
        EXPECT_TRUE(root->ActiveSelf());
        EXPECT_EQ(ShownView(), c.view);
        // The researcher title and the asset have no texture to compare; the title's sprites are
        // checked after the loop.
        if (!c.texture.empty())
        {
            EXPECT_TRUE(Shown(c.texture));
            EXPECT_EQ(Picture(c.texture), c.picture);
        }
        EXPECT_EQ(Text("Label_Name"), c.name);
        EXPECT_EQ(Text("Label_Desc"), c.desc);
        EXPECT_EQ(Text("Label_Info"), "") << "goods shown alone are not offered";
        EXPECT_EQ(Shown("Button_Voice"), c.voice);
        EXPECT_EQ(Shown("Button_AvatarBuff"), c.avatarBonus);
        EXPECT_EQ(Shown("Sprite_Live2D"), c.live);
        EXPECT_FALSE(Shown("Sprite_AvatarBuffInfo")) << "the bonus panel waits for its button";
        EXPECT_TRUE(Shown("Button_Action"));
        EXPECT_EQ(Text("Button_Action/Label"), LocalizationDB::Dynamic("닫기"));
        EXPECT_FALSE(Shown("Button_Purchase"));
    }
    // The two tickets' marks and the title's pictures, in the text language.
    Open(M::Goods(GoodsType::CHARACTER_VOICE, "VOICE_ARDEN_02", 1));
    // Voice packs and monologues share the VoiceTicket view, and this mark is what tells them
    // apart.
    EXPECT_EQ(SpriteOf("Sprite_VoiceMark"), "Lobby_Icon_Voicepack");
    Open(M::Goods(GoodsType::MONOLOGUE, "MONO_DAVRA_01", 1));
    EXPECT_EQ(SpriteOf("Sprite_VoiceMark"), "Lobby_Icon_Monologue");
    Open(M::Goods(GoodsType::RESEARCHER_TITLE, "TITLE_FIELD", 1));
    EXPECT_EQ(SpriteOf("Sprite_TitleIcon"), "Title_Field");
    EXPECT_EQ(SpriteOf("Sprite_TitleLabel"), "Title_Field_KR");
}

TEST_F(PurchaseDialogViewsTest, GoodsWhoseRowIsMissingShowNoButton)
{
    // Skin 7777 is not in kSkins and VOICE_NOBODY has no row. Neither button shows for them,
    // unlike for goods of a kind without a view, which keep the close button.
    for (const M::Goods& goods : {M::Goods(GoodsType::CHARACTER_SKIN, "7777", 1),
                                  M::Goods(GoodsType::CHARACTER_VOICE, "VOICE_NOBODY", 1)})
    {
        SCOPED_TRACE(goods.subType());
        Open(goods);
        EXPECT_FALSE(Shown("Button_Action"));
        EXPECT_FALSE(Shown("Button_Purchase"));
    }
    EXPECT_TRUE(logs->Contains("[PerchaseView.SetGoods] characterVoiceType is null : VOICE_NOBODY"));
    // A monologue without its row still shows its ticket and closes.
    Open(M::Goods(GoodsType::MONOLOGUE, "MONO_NOBODY", 1));
    // The monologue is the exception among missing rows: view and close button stay, only the
    // voice button goes.
    EXPECT_EQ(ShownView(), "VoiceTicket");
    EXPECT_TRUE(Shown("Button_Action"));
    EXPECT_FALSE(Shown("Button_Voice")) << "no line to play";
}

TEST_F(PurchaseDialogViewsTest, PicturesKeepTheirShapeInTheirFrameAndLargeThemesAreScaledDown)
{
    // The frames of the template: a 300 x 300 theme, a 300 x 420 skin.
    Open(M::Goods(GoodsType::BACKGROUND, "BG_NIGHT_01", 1)); // 64 x 36
    auto* theme = Widget<engine::ui::UITexture>("Texture_Deco_Theme");
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->Width(), 300);
    // The wider side fills the frame and the other follows the picture: 300 * 36 / 64 = 168.75,
    // rounded to 169.
    EXPECT_EQ(theme->Height(), 169);
    Open(M::Goods(GoodsType::FURNITURE, "FURNITURE_LAMP_01", 1)); // square
    EXPECT_EQ(theme->Width(), 300);
    // The height has to grow from 169 back to 300, which works only if the size of the frame is
    // remembered apart from the widget's current size.
    EXPECT_EQ(theme->Height(), 300) << "a later picture is fitted into the frame, not into the last picture";
    Open(M::Goods(GoodsType::CHARACTER_SKIN, "102", 1)); // 32 x 48
    auto* skin = Widget<engine::ui::UITexture>("Texture_Skin");
    ASSERT_NE(skin, nullptr);
    // Here the height is the limit: at the full width of 300 the picture would need 300 * 48 / 32
    // = 450, more than 420, so it takes the height and 420 * 32 / 48 = 280 in width.
    EXPECT_EQ(skin->Width(), 280);
    EXPECT_EQ(skin->Height(), 420);

    // The lamp comes last on purpose of the check: its 1.0 shows that the scale set for a large
    // theme is taken back for the next furniture.
    const struct
    {
        const char* subType;
        float scale;
    } scales[] = {{"BIG_THEME", 0.2f}, {"WIDE_THEME", 0.3f}, {"FURNITURE_LAMP_01", 1.0f}};
    for (const auto& c : scales)
    {
        SCOPED_TRACE(c.subType);
        Open(M::Goods(GoodsType::FURNITURE, c.subType, 1));
        // The scale sits on the widget's object and is separate from the fitted width and height
        // checked above.
        EXPECT_FLOAT_EQ(theme->Owner()->LocalScale().x, c.scale);
        EXPECT_FLOAT_EQ(theme->Owner()->LocalScale().y, c.scale);
    }
}

TEST_F(PurchaseDialogViewsTest, TheAvatarBonusButtonTogglesItsPanel)
{
    Open(M::Goods(GoodsType::AVATAR, "AVATAR_SD_00901", 1));
    // The bonus is found under the number at the end of the sub type: AVATAR_SD_00901 leads to
    // GoodsBuff/AVATAR/00901.
    EXPECT_EQ(Text("Label_AvatarBuffInfoDesc"), "획득 포인트 +1%");
    EXPECT_EQ(Text("Label_AvatarBuffInfoTitle"), LocalizationDB::Dynamic("HV_AVATARBUFF_GRP_TITLE"));
    popup->OnClick_Btn_AvatarBuff();
    EXPECT_TRUE(Shown("Sprite_AvatarBuffInfo"));
    popup->OnClick_Btn_AvatarBuff();
    EXPECT_FALSE(Shown("Sprite_AvatarBuffInfo"));
    // An avatar without a bonus row shows an empty panel, and the next goods hides the panel.
    popup->OnClick_Btn_AvatarBuff();
    // The panel was left open by the third press, so this Open has to close it, not merely find it
    // closed.
    Open(M::Goods(GoodsType::AVATAR, "AVATAR_SD_00101", 1));
    EXPECT_FALSE(Shown("Sprite_AvatarBuffInfo"));
    EXPECT_EQ(Text("Label_AvatarBuffInfoDesc"), "");
    // The lookup of a bonus has to do without the log entry, since an avatar may have none.
    EXPECT_FALSE(logs->Contains("GoodsBuff/AVATAR/00101")) << "a missing bonus is no missing text";
}

TEST_F(PurchaseDialogViewsTest, TheAnnouncerAndTheMonologuePlayTheirLineOnTheVoiceButton)
{
    SoundRig sound(world);
    const std::string radio = "event:/Announce/ANNOUNCE_RADIO_01/alarm_game_select";
    // The event is made known to the recording engine before the button is pressed, as the check
    // below expects it to start.
    sound.Engine().AddEvent(radio);
    Open(M::Goods(GoodsType::ANNOUNCE, "ANNOUNCE_RADIO_01", 1));
    // Cleared after Open, so that what is recorded from here on comes from the button.
    sound.ClearLog();
    popup->OnClick_Btn_Voice();
    // Stops the test when nothing was started, since back() on an empty vector is undefined.
    ASSERT_FALSE(sound.Engine().Starts().empty());
    EXPECT_EQ(sound.Engine().Starts().back().path, radio);
    popup->OnClick_Btn_Voice();
    EXPECT_EQ(sound.Engine().Starts().back().path, radio) << "each press plays the line again";
    // The count belongs to the character voices, so two presses on an announcer leave it at 0.
    EXPECT_EQ(popup->p_playSoundCount(), 0) << "an announcer's line is no shuffled character voice";

    Open(M::Goods(GoodsType::MONOLOGUE, "MONO_DAVRA_01", 1));
    sound.ClearLog();
    popup->OnClick_Btn_Voice();
    // The monologue speaks as its character, from the character's folder of monologues.
    const std::vector<std::string>& log = sound.Engine().Log();
    // The path is matched in two pieces, its start and its end from the character's folder on, so
    // the folder in between is left open.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                            [](const std::string& line)
                            {
                                return line.find("create event:/Monologue/") != std::string::npos &&
                                       line.find("/Mono_Davra/alarm_game_select") != std::string::npos;
                            }))
        << (log.empty() ? std::string("(nothing)") : log.back());
}

TEST_F(PurchaseDialogViewsTest, TheKindsItSellsSayWhetherThePlayerMayBuyThem)
{
    // Owned goods of the room, the title and the others: their own line and the close button.
    Own({{GoodsType::FURNITURE, "FURNITURE_LAMP_01"},
         {GoodsType::BACKGROUND, "BG_NIGHT_01"},
         {GoodsType::RESEARCHER_TITLE, "TITLE_FIELD"},
         {GoodsType::EMOTICON, "EMO_WAVE_01"}});
    // Each kind is paired with its own line; the emoticon stands for the kinds that share the
    // general one.
    const std::vector<std::pair<M::Product, std::string>> owned = {
        {Sold(GoodsType::FURNITURE, "FURNITURE_LAMP_01"), "이미 보유중인 데코입니다."},
        {Sold(GoodsType::BACKGROUND, "BG_NIGHT_01"), "이미 보유중인 테마입니다."},
        {Sold(GoodsType::RESEARCHER_TITLE, "TITLE_FIELD"), "이미 보유중인 칭호입니다."},
        {Sold(GoodsType::EMOTICON, "EMO_WAVE_01"), "이미 보유하고 있습니다."},
    };
    // The goods are owned, so the refusal takes the place of the offer and the close button that
    // of the price.
    for (const auto& [product, line] : owned)
    {
        SCOPED_TRACE(line);
        Open(product);
        EXPECT_EQ(Text("Label_Info"), LocalizationDB::Dynamic(line));
        EXPECT_TRUE(Shown("Button_Action"));
        EXPECT_FALSE(Shown("Button_Purchase"));
    }
    // For sale: the offer and the price button with the currency's icon; offline goods are
    // reserved.
    Open(Sold(GoodsType::LANTERN, "LANTERN_MOON_01"));
    // The lantern is not among the owned goods, so it is offered. Only the end of the question is
    // compared, which leaves the lantern's name open.
    EXPECT_NE(Text("Label_Info").find("구매하시겠습니까?"), std::string::npos) << Text("Label_Info");
    EXPECT_TRUE(Shown("Button_Purchase"));
    EXPECT_FALSE(Shown("Button_Action"));
    // The price is the float 250.0f and is written without decimals.
    EXPECT_EQ(Text("Button_Purchase/Price/Label"), "250");
    EXPECT_EQ(SpriteOf("Button_Purchase/Price/Sprite_Icon"), "Common_Icon_Mileage");
    EXPECT_EQ(ShownView(), "Texture_Emoticon_Lantern") << "the goods' own view stays beside the offer";
    Open(Sold(GoodsType::OFFLINE, "ARTBOOK_01", M::PurchaseMethod::TOURNAMENT_POINT));
    // The text row holds "{0}(을)를", and the particle is chosen by the name put in: 권 ends in a
    // consonant, so 을 is used. A name ending in a vowel would take 를.
    EXPECT_EQ(Text("Label_Info"), "연구소 아트북 제1권을 예약하시겠습니까?");
    EXPECT_EQ(SpriteOf("Button_Purchase/Price/Sprite_Icon"), "Tp_Icon");

    // A monologue: its character first, then whether it is owned.
    OwnCharacters({1});
    Open(Sold(GoodsType::MONOLOGUE, "MONO_DAVRA_01"));
    const std::string refusal = Text("Label_Info");
    // rfind with position 0 finds a match only at the very start, so this asks whether the refusal
    // begins with the colour code.
    EXPECT_EQ(refusal.rfind("[FF0000]", 0), 0u) << refusal;
    EXPECT_NE(refusal.find("보유하고 있지 않아요.[-]"), std::string::npos) << refusal;
    // The same button that closes the dialog elsewhere here offers to go and buy the character, so
    // its label has to be checked and not just that it shows.
    EXPECT_EQ(Text("Button_Action/Label"), LocalizationDB::Dynamic("캐릭터 구매하러"));
    EXPECT_FALSE(Shown("Button_Purchase"));
    OwnCharacters({1, 4});
    Open(Sold(GoodsType::MONOLOGUE, "MONO_DAVRA_01"));
    // With the character owned the same product is offered. 백 ends in a consonant, so again 을 is
    // chosen.
    EXPECT_EQ(Text("Label_Info"), "엘리의 독백을 구매하시겠습니까?");
    EXPECT_TRUE(Shown("Button_Purchase"));
    // The character is still owned, so the dialog gets past the first check and is stopped by the
    // second, with the monologue's own line.
    Own({{GoodsType::MONOLOGUE, "MONO_DAVRA_01"}});
    Open(Sold(GoodsType::MONOLOGUE, "MONO_DAVRA_01"));
    EXPECT_EQ(Text("Label_Info"), LocalizationDB::Dynamic("이미 보유중인 모놀로그입니다."));
    EXPECT_FALSE(Shown("Button_Purchase"));
    // A monologue without its row: no line, only the close button.
    Open(Sold(GoodsType::MONOLOGUE, "MONO_NOBODY"));
    // Without a row there is no character to check, so neither a refusal nor an offer is written,
    // although characters and goods are owned at this point.
    EXPECT_EQ(Text("Label_Info"), "");
    EXPECT_TRUE(Shown("Button_Action"));
    EXPECT_FALSE(Shown("Button_Purchase"));
}

} // namespace
