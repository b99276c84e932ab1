// The research room and its character components: the entry state, the background list's keys,
// the two furniture boxes, the back key with the motion viewer open, the character built once per
// skin, the parts toggle of an animated skin, the idle draw and the hit flash.
#include "RoomScreensFixture.h"
#include "core/QeUserConfig.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Preferences.h"
#include "lobby/decoration/RoomCharacter.h"
#include "lobby/decoration/RoomEditing.h"
#include "match/presentation/Live2DScripts.h"
#include "match/presentation/SkinRenderer.h"
#include "model/records/Character.h"
#include "model/state/QeProductManager.h"

#include <gtest/gtest.h>
#include <set>

namespace
{

using namespace roomtest;

// EnterWith has to run before the room is opened, so that the screen finds the entry character and
// the owned skin in place.
class ResearchRoomTest : public RoomScreensFixture
{
protected:
    // The entry character of that skin; its animated form owned and switched on when asked.
    static void EnterWith(int32_t skin, bool animated)
    {
        Varnholt::Model::Character entry;
        // The class is the skin code without its last two digits: 902 gives 9 and 101 gives 1.
        entry.characterClass = skin / 100;
        entry.activeCharacterSkinType = skin;
        QePlayerInfo::Instance().p_enterCharacter = entry;
        Varnholt::Model::CharacterSkin owned;
        owned.characterSkinType = skin;
        owned.owned = true;
        owned.activeLive2D = animated;
        // The owned list holds this skin alone, so no other skin can influence the model button.
        QeProductManager::Instance().SetOwnSkinList({owned});
    }
};

TEST_F(ResearchRoomTest, EnteringShowsTheRoomWithoutTheCharacterAndAGreyModelButton)
{
    // An animated skin is chosen on purpose: the model button is then unusable because the
    // character is hidden, not because the skin lacks an animated form.
    EnterWith(902, true);
    QeUIL_ResearchRoom* room = OpenResearchRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->CharacterLabel(), "off");
    EXPECT_FALSE(room->p_isShowCharacter());
    EXPECT_FALSE(room->p_roomCharacter()->Owner()->ActiveSelf());
    EXPECT_FALSE(room->IsModelButtonUsable());
    EXPECT_FALSE(room->IsPartsToggleShown());
    EXPECT_TRUE(room->IsNaviShown());
    EXPECT_FALSE(room->p_itemViewer()->Owner()->ActiveSelf());
    // The method is reached through its name as text, so the compiler would not notice a rename;
    // the returned true shows that the name was found.
    EXPECT_TRUE(room->CallNamed("HideNavigationBar"));
    EXPECT_FALSE(room->IsNaviShown());
    Click(room->Owner(), "Btn_BackgroundTouch");
    EXPECT_TRUE(room->IsNaviShown()) << "a touch on the room brings the bar back";
}

TEST_F(ResearchRoomTest, TheModelButtonNeedsAShownAnimatedSkinAndTheOptionOn)
{
    struct Case
    {
        bool animated;
        bool option;
        bool usable;
    };
    // The first row meets both conditions and each of the others drops one of them, so the button
    // needs both at once. The character is shown in every row when this is checked.
    for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}})
    {
        EnterWith(902, c.animated);
        // Set before the room opens, like the skin, so that the row's values are in place from the
        // start.
        QeUserConfig::Instance().SetLive2DOption(c.option);
        QeUIL_ResearchRoom* room = OpenResearchRoom();
        ASSERT_NE(room, nullptr);
        room->OnClickShowCharacter();
        EXPECT_EQ(room->CharacterLabel(), "on");
        EXPECT_EQ(room->IsModelButtonUsable(), c.usable) << c.animated << c.option;
        room->OnClickShowCharacter();
        EXPECT_EQ(room->CharacterLabel(), "off");
        EXPECT_FALSE(room->IsModelButtonUsable());
        // Leaving for the lobby makes the next row enter the room anew with its own skin and
        // option.
        UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
        Step(0.0);
    }
}

TEST_F(ResearchRoomTest, ThePartsToggleStoresOffAndOnForTheAnimatedModel)
{
    EnterWith(902, true);
    QeUserConfig::Instance().SetLive2DOption(true);
    QeUIL_ResearchRoom* room = OpenResearchRoom();
    ASSERT_NE(room, nullptr);
    room->OnClickShowCharacter();
    Step(0.0);
    // Asked for only after the character has been shown and a frame has run, since the model is
    // made on showing.
    SkinRenderer* renderer = room->p_roomCharacter()->p_characterRenderer();
    ASSERT_NE(renderer, nullptr);
    engine::SceneObject* model = renderer->Live2DSkin();
    Live2D_Effect* effect = model != nullptr ? model->GetComponentInChildren<Live2D_Effect>(false) : nullptr;
    // Whether parts can be switched depends on the model's own data, so a model without them skips
    // the test instead of failing it. The null check has to come first.
    if (effect == nullptr || !effect->parts_check)
        GTEST_SKIP() << "the shipped model of skin 902 has no switchable parts";
    // Shown again so that the screen reads the model now made.
    room->ShowCharacter(true);
    ASSERT_TRUE(room->IsPartsToggleShown());
    EXPECT_FALSE(room->IsPartsOffMarkShown());
    room->OnClickModelParts();
    EXPECT_TRUE(room->IsPartsOffMarkShown());
    // The choice is stored under the model's cha_num as the text "Off" or "On", so it is kept per
    // model and not for the screen as a whole.
    EXPECT_EQ(engine::Services::Preferences()->GetString(effect->cha_num), "Off");
    room->OnClickModelParts();
    EXPECT_FALSE(room->IsPartsOffMarkShown());
    EXPECT_EQ(engine::Services::Preferences()->GetString(effect->cha_num), "On");
}

TEST_F(ResearchRoomTest, TheBackKeyWithTheMotionViewerOpenClosesOnlyTheViewer)
{
    EnterWith(902, true);
    QeUIL_ResearchRoom* room = OpenResearchRoom();
    ASSERT_NE(room, nullptr);
    room->OpenMotionViewer();
    ASSERT_TRUE(room->p_motionViewer()->Owner()->ActiveSelf());
    // This flag is static and shared by all skin renderers. Closing the viewer has to lower it
    // again, or it would stay raised after the viewer is gone.
    EXPECT_TRUE(SkinRenderer::clickCallbackBlock);
    EXPECT_FALSE(room->IsNaviShown());
    // True means the room has used up the key press. With the viewer closed it returns false and
    // leaves the key to its caller.
    EXPECT_TRUE(room->_OnBack());
    EXPECT_FALSE(room->p_motionViewer()->Owner()->ActiveSelf());
    EXPECT_FALSE(SkinRenderer::clickCallbackBlock);
    EXPECT_TRUE(room->IsNaviShown());
    EXPECT_FALSE(room->_OnBack()) << "the next back key is the screen manager's";
}

TEST_F(ResearchRoomTest, TheFurnitureButtonRefusesABackgroundWithoutFurnitureAndAnEmptyInventory)
{
    struct Case
    {
        std::string background;
        std::vector<std::string> owned;
        std::string box;
    };
    // The first row owns a sofa, so its refusal can only come from the background. The second has
    // a background that allows furniture but owns none. In the third nothing stands in the way and
    // the viewer opens without a box.
    const Case cases[] = {
        {"BG_NIGHT_01",
         {"17-BG_NIGHT_01", "16-FURNITURE_SOFA_01"},
         "Furniture cannot be placed on this background."},
        {"BG_LAB_01", {"17-BG_LAB_01"}, "You have no furniture to place"},
        {"BG_LAB_01", {"17-BG_LAB_01", "16-FURNITURE_SOFA_01"}, ""},
    };
    for (const Case& c : cases)
    {
        Own(c.owned);
        UseLabs({Lab(kTheme, LabType::NORMAL, c.background, {})}, 120);
        // The background does not follow a new lab list by itself, so it is initialised again
        // before the room opens; otherwise the row would be checked against the previous theme.
        QeUIL_LobbyBackground::Current()->InitBackground();
        QeUIL_ResearchRoom* room = OpenResearchRoom();
        ASSERT_NE(room, nullptr);
        room->OnClickBackgroundFurnitureButton(QeE_VIEWER_TYPE::FURNITURE);
        Step(0.0);
        EXPECT_EQ(BoxText(), c.box) << c.background;
        // Either the box or the viewer appears, never both: an empty expected text means the
        // viewer must be open.
        EXPECT_EQ(room->p_itemViewer()->Owner()->ActiveSelf(), c.box.empty()) << c.background;
        if (BoxShown())
            BoxOK();
        room->p_itemViewer()->Close();
        UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
        Step(0.0);
    }
}

TEST_F(ResearchRoomTest, TheBackgroundListPutsOwnedThenFurnishedFirstAndKeepsTheNoneRow)
{
    QeUIL_ResearchRoom* room = OpenResearchRoom();
    ASSERT_NE(room, nullptr);
    const std::vector<const BackgroundType*>& list = room->p_cacheBackgroundTypeList();
    ASSERT_EQ(list.size(), 4u);
    // Rows equal in both keys may come in any order: only the keys are checked.
    std::vector<std::pair<bool, bool>> keys;
    std::set<std::string> types;
    for (const BackgroundType* row : list)
    {
        keys.emplace_back(RoomEditing::OwnsBackground(row->p_type), row->p_hasFurniture);
        types.insert(row->p_type);
    }
    // Pairs compare by their first value and then by their second. Sorting downwards puts owned
    // rows with furniture first, owned without next, then unowned with and unowned without.
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end(), [](auto a, auto b) { return a > b; }));
    // With the size of 4 checked above, four different types also prove that no row is missing or
    // listed twice.
    EXPECT_EQ(types, (std::set<std::string>{"BG_LAB_01", "BG_GARDEN_01", "BG_NIGHT_01", "NONE"}));
}

TEST_F(ResearchRoomTest, TheRoomCharacterIsBuiltOncePerSkinAndAgainAfterClear)
{
    EnterWith(101, false);
    QeUIL_ResearchRoom* room = OpenResearchRoom();
    ASSERT_NE(room, nullptr);
    LobbyRoomCharacter* character = room->p_roomCharacter();
    ASSERT_NE(character, nullptr);
    character->Show(true);
    character->Show(true);
    // The second Show finds the character already built for this skin and only shows it.
    EXPECT_EQ(character->BuildCount(), 1);
    EXPECT_EQ(character->p_currentSkinCode(), 101);
    character->Clear();
    character->Show(true);
    EXPECT_EQ(character->BuildCount(), 2);
    // IsSameSkin is more than a question: the code passed in becomes the current one. Asking about
    // 102 answers false and leaves 102 behind, as the next check shows, so the order of these
    // lines matters.
    EXPECT_TRUE(character->IsSameSkin(101));
    EXPECT_FALSE(character->IsSameSkin(102));
    EXPECT_EQ(character->p_currentSkinCode(), 102);
}

TEST_F(ResearchRoomTest, TheIdleDrawNeverTakesTheCountAndTheHitFlashEndsAfterTheLaterCall)
{
    engine::SceneObject* root = engine::SceneObject::Create("Char");
    engine::SceneObject* anim = engine::SceneObject::Create("Char_Anim", root);
    auto states = std::make_shared<engine::AnimatorController>();
    std::string error;
    ASSERT_TRUE(engine::AnimatorController::FromJson(
        json::parse(R"({"parameters": [{"name": "IdleType", "type": "Int"}, {"name": "Hit", "type": "Bool"}],
                        "layers": [{"name": "Base Layer", "default": "Idle", "states": {"Idle": 1}}]})"),
        *states, error))
        << error;
    engine::Animator* animator = anim->AddComponent<engine::Animator>();
    animator->SetController(states);
    auto* control = root->AddComponent<CharAnimationControl>();
    // Initialize looks for the animator below its own object, so the child and its animator must
    // exist by then.
    control->Initialize();
    ASSERT_EQ(control->AniController.Get(), animator);

    struct Case
    {
        int32_t count;
        std::set<int32_t> drawn;
    };
    // The draw runs from 1 to one below the count, with 1 as the least: a count of 4 gives 1, 2 or
    // 3, a count of 2 gives only 1, and a count of 1 still gives 1.
    for (const Case& c : {Case{1, {1}}, Case{2, {1}}, Case{4, {1, 2, 3}}})
    {
        control->MaxIdleCount = c.count;
        std::set<int32_t> seen;
        // With at most three possible values, 200 draws make it practically certain that each one
        // turns up.
        for (int i = 0; i < 200; ++i)
            seen.insert(control->MakeRandomIdle());
        EXPECT_EQ(seen, c.drawn) << c.count;
    }
    control->SetNextIdle();
    // MaxIdleCount is still 4 from the last row, so the value is random and only its lower bound
    // can be checked.
    EXPECT_GE(animator->GetInteger("IdleType"), 1);

    control->SetHit();
    EXPECT_TRUE(animator->GetBool("Hit"));
    // The second hit comes 0.05 after the first, and the wait of 0.2 after it is long enough for
    // both flashes to end.
    RunFor(0.05);
    control->SetHit();
    EXPECT_TRUE(animator->GetBool("Hit"));
    // The earlier flash's end lowers the flag under the later one; the later end leaves it down.
    RunFor(0.2);
    EXPECT_FALSE(animator->GetBool("Hit"));
}

} // namespace
