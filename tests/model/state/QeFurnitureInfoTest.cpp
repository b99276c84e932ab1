// Furniture pieces over the widget kit's texture widget, with recording stand-ins for the
// decoration screens' holders and interaction behaviours, and a memory bundle holding the
// furniture pictures and the "Interaction" template.
#include "model/state/QeFurnitureInfo.h"

#include "data/GameDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UITexture.h"
#include "model/state/FurnitureHolders.h"
#include "model/state/SDInteraction.h"
#include "support/ResourceFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Varnholt::Model::LabType;

// The three holders of the decoration screens, counting which was asked for.
class RecordingHolders final : public IFurnitureHolders
{
public:
    // Three separate objects, so that a piece's parent can be told apart by address.
    RecordingHolders()
        : backward(engine::SceneObject::Create("BackwardFurniture")),
          forward(engine::SceneObject::Create("ForwardFurniture")),
          lobby(engine::SceneObject::Create("FurnitureHolder"))
    {
    }
    engine::SceneObject* BackwardFurniture() override
    {
        asked.push_back("backward");
        return backward;
    }
    engine::SceneObject* ForwardFurniture() override
    {
        asked.push_back("forward");
        return forward;
    }
    engine::SceneObject* LobbyFurnitureHolder() override
    {
        asked.push_back("lobby");
        return lobby;
    }

    engine::SceneObject* backward;
    engine::SceneObject* forward;
    engine::SceneObject* lobby;
    // Holds one entry per request in order of asking, so it shows repeated or needless requests as
    // well as the choice made.
    std::vector<std::string> asked;
};

// What the stand-in behaviours saw, across their lives.
struct Journal
{
    std::vector<std::string> lines;
};
// A global because the behaviours are created from their type alone and cannot be handed a
// journal. It must point to a live one whenever a behaviour is placed or destroyed, as neither
// checks for null.
Journal* g_journal = nullptr;

// An interaction behaviour as the decoration screens make it: it places its own object.
template <const char* kName> class StandInInteraction : public engine::Component, public SDInteraction
{
public:
    std::string Name() const override { return kName; }
    void SetPosition(float x, float y) override
    {
        // Sets a local position, so the meaning of the numbers depends on which object is the
        // parent at the time of the call.
        Owner()->SetLocalPosition(engine::Vector3(x, y, 0.0f));
        g_journal->lines.push_back(std::string(kName) + ".SetPosition(" +
                                   std::to_string(static_cast<int>(x)) + "," +
                                   std::to_string(static_cast<int>(y)) + ")");
    }
    float InteractPosX() const override
    {
        // Adds the parent's offset to the spot's own, giving the place in the coordinates of the
        // holder above the picture. It needs a parent and looks up just one level.
        return Owner()->LocalPosition().x + Owner()->Parent()->LocalPosition().x;
    }
    float InteractPosY() const override
    {
        return Owner()->LocalPosition().y + Owner()->Parent()->LocalPosition().y;
    }
    // The avatars' side of the interface plays no part in placing a piece.
    int32_t SortingOrder() const override { return 0; }
    std::string Falling() const override { return "falling"; }
    std::string Landing() const override { return "landing"; }
    void SetCollider(engine::physics2d::CapsuleCollider2D&) override {}
    void OnColliderEnter(int32_t) override {}
    void OnColliderExit(int32_t) override {}
    void Enqueue(SDCharacter*) override {}
    void Dequeue() override {}
    void ClearQueue() override {}
    void Remove(int32_t) override {}
    int32_t GetDepth(int32_t) const override { return 0; }

protected:
    // Records the actual destruction, which lets a test tell a behaviour that was let go from one
    // that is really gone.
    void OnDestroy() override { g_journal->lines.push_back(std::string(kName) + ".destroyed"); }
};
// Named arrays are needed because a string literal cannot be a template argument. Two different
// arrays also make two different component types, so GetComponent can tell a bed from a stool.
constexpr char kBed[] = "Bed";
constexpr char kStool[] = "Stool";
using BedStandIn = StandInInteraction<kBed>;
using StoolStandIn = StandInInteraction<kStool>;

// Keeps the place at (100, -20) and the interaction point at (130, -260) for each row, so the
// expected coordinates in the tests can be worked out from these numbers.
FurnitureType Row(int32_t code, int32_t panel, int32_t sorting, InteractType interact = InteractType::NONE)
{
    FurnitureType row;
    row.p_code = code;
    row.p_type = "F_" + std::to_string(code);
    row.p_panelNum = panel;
    row.p_sortingOrder = sorting;
    row.p_x = 100;
    row.p_y = -20;
    row.p_interactType = interact;
    row.p_interactPosX = 130.0f;
    row.p_interactPosY = -260.0f;
    return row;
}

// Holds one product row, code 1001, along with its picture, the placeholder and the spot template.
// Pieces made through the helper live until the test ends.
class QeFurnitureInfoTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        // Set before a piece can exist, since placing a behaviour writes to the journal straight
        // away.
        g_journal = &journal;
        AddTexture("Furniture/1001.png", 120, 80);
        AddTexture("rainbow.png", 14, 14);
        AddTemplate("Interaction.prefab", {{"children", nlohmann::json::array({{{"name", "Position"}}})}});
        Register();
        auto products = std::make_shared<ProductDB>();
        // Only 1001 gets a table entry; a row with another code therefore tests the fallback
        // picture.
        products->furniture.push_back(Row(1001, 0, 0));
        GameDB::product = products;
        holders = std::make_shared<RecordingHolders>();
        IFurnitureHolders::Install(holders);
        InteractTypeExtension::Register<BedStandIn>(InteractType::BED);
        InteractTypeExtension::Register<StoolStandIn>(InteractType::STOOL);
    }
    void TearDown() override
    {
        // Pieces go first, while the scene, holders and registrations they were built with are
        // still there.
        pieces.clear();
        ResourceFixture::TearDown();
        InteractTypeExtension::ResetForTests();
        IFurnitureHolders::Install(nullptr);
        GameDB::product.reset();
        // Cleared last, because a behaviour destroyed during the steps above would still write
        // through this pointer.
        g_journal = nullptr;
    }

    QeFurnitureInfo& Piece(LabType lab, const FurnitureType& row)
    {
        // Each piece is a separate heap object, so references returned earlier stay valid when the
        // vector grows. The lab number is 7 for all of them.
        pieces.push_back(std::make_shared<QeFurnitureInfo>(lab, 7, &row));
        return *pieces.back();
    }

    Journal journal;
    std::shared_ptr<RecordingHolders> holders;
    std::vector<std::shared_ptr<QeFurnitureInfo>> pieces;
};

TEST_F(QeFurnitureInfoTest, APictureGoesToItsHolderByLabAndPanel)
{
    const struct
    {
        LabType lab;
        int32_t panel;
        const char* holder;
    } cases[] = {
        {LabType::AVATAR, 0, "backward"}, {LabType::AVATAR, 39, "backward"}, {LabType::AVATAR, 40, "forward"},
        {LabType::AVATAR, 55, "forward"}, {LabType::NORMAL, 40, "lobby"},    {LabType::NONE, 10, "lobby"},
    };
    for (const auto& c : cases)
    {
        // Emptied for each case, so the comparison below also proves that a piece asks for one
        // holder and no other.
        holders->asked.clear();
        const FurnitureType row = Row(1001, c.panel, 0);
        QeFurnitureInfo& piece = Piece(c.lab, row);
        EXPECT_EQ(holders->asked, std::vector<std::string>{c.holder}) << c.panel;
        engine::SceneObject* expected = std::string(c.holder) == "backward"  ? holders->backward
                                        : std::string(c.holder) == "forward" ? holders->forward
                                                                             : holders->lobby;
        EXPECT_EQ(piece.instance().GetTransfrom()->Parent(), expected) << c.panel;
    }
}

TEST_F(QeFurnitureInfoTest, APictureShowsItsGoodsPictureWithItsTopLeftCornerAtTheRowsPlace)
{
    const FurnitureType row = Row(1001, 3, 0);
    QeFurnitureInfo& piece = Piece(LabType::NORMAL, row);
    const QeFurnitureInstnace& picture = piece.instance();
    engine::ui::UITexture* texture = picture.Texture();
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(texture->MainTexture(), nullptr);
    EXPECT_EQ(texture->TextureName(), "1001.png");
    EXPECT_EQ(picture.GetSize().x, 120.0f) << "native size";
    EXPECT_EQ(picture.GetSize().y, 80.0f);
    EXPECT_EQ(texture->GetPivot(), engine::ui::Pivot::Center);
    // The rectangle spans (100, -20) to (220, -100): its centre is where the picture stands.
    EXPECT_EQ(picture.GetTransfrom()->LocalPosition().x, 160.0f);
    EXPECT_EQ(picture.GetTransfrom()->LocalPosition().y, -60.0f);
    EXPECT_TRUE(texture->Enabled());
    EXPECT_EQ(texture->Alpha(), 1.0f);
    EXPECT_EQ(picture.GetTransfrom()->Name(), "FurnitureInstnace");

    // Release empties the piece but keeps its scene object and widget for the next load, so the
    // picture and texture references taken above remain usable here.
    piece.Release();
    EXPECT_EQ(piece.p_labType, LabType::NONE);
    EXPECT_EQ(piece.p_furnitureType(), nullptr);
    EXPECT_EQ(piece.p_labNum, 7) << "kept when released";
    EXPECT_EQ(texture->MainTexture(), nullptr);
    EXPECT_EQ(picture.GetTransfrom()->Name(), "Free");

    // A row without a table entry falls back to the placeholder picture.
    const FurnitureType unknown = Row(2002, 0, 0);
    // The same widget is filled again, and its size follows the new picture: from 120 wide to the
    // placeholder's 14.
    piece.LoadFurnitrue(LabType::NORMAL, 8, &unknown);
    EXPECT_EQ(texture->TextureName(), "rainbow.png");
    EXPECT_EQ(picture.GetSize().x, 14.0f);

    // No furniture: nothing changes.
    piece.instance().SetDepth(12);
    // An avatar lab would normally move the picture to another holder. With a null row it stays
    // under the lobby holder at depth 12, and the piece reports no furniture.
    piece.LoadFurnitrue(LabType::AVATAR, 9, nullptr);
    EXPECT_EQ(piece.p_furnitureType(), nullptr);
    EXPECT_EQ(picture.GetTransfrom()->Parent(), holders->lobby);
    EXPECT_EQ(picture.GetDepth(), 12);
}

TEST_F(QeFurnitureInfoTest, APictureUnderAScaledHolderKeepsItsOwnSizeThere)
{
    // The lobby's holder lies under the UI root, which scales its whole tree down.
    engine::SceneObject* root = engine::SceneObject::Create("UI_Root");
    // At this scale, moving the picture in while preserving its world size would leave it with a
    // local scale of 360, which the check for 1 would catch.
    root->SetLocalScale(engine::Vector3(1.0f / 360.0f, 1.0f / 360.0f, 1.0f));
    holders->lobby->SetParent(root, false);
    const FurnitureType row = Row(1001, 3, 0);
    QeFurnitureInfo& piece = Piece(LabType::NORMAL, row);
    const engine::SceneObject* picture = piece.instance().GetTransfrom();
    EXPECT_EQ(picture->Parent(), holders->lobby);
    EXPECT_EQ(picture->LocalScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(picture->LocalPosition().x, 160.0f);
    // Loaded again in the same holder: still its own size.
    piece.LoadFurnitrue(LabType::NORMAL, 7, &row);
    // The second load guards against a scale that is corrected on the first attachment only or
    // that builds up with repeated loads.
    EXPECT_EQ(picture->LocalScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(QeFurnitureInfoTest, OnlyAvatarRoomFurnitureWithAnInteractionGetsASpot)
{
    // Both conditions are tested apart: the first three rows have an interaction but the wrong
    // lab, the last has the right lab but no interaction.
    const struct
    {
        LabType lab;
        InteractType interact;
    } cases[] = {
        {LabType::NORMAL, InteractType::BED},
        {LabType::NORMAL, InteractType::STOOL},
        {LabType::NONE, InteractType::BED},
        {LabType::AVATAR, InteractType::NONE},
    };
    for (const auto& c : cases)
    {
        const FurnitureType row = Row(1001, 10, 0, c.interact);
        QeFurnitureInfo& piece = Piece(c.lab, row);
        EXPECT_EQ(piece.instance().InteractObject(), nullptr);
        EXPECT_EQ(piece.instance().InteractComponent(), nullptr);
    }
    // Nothing was recorded across all the cases, so no behaviour was placed and then removed
    // again.
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(QeFurnitureInfoTest, ARecycledPieceKeepsItsOneSpotAndChangesItsBehaviour)
{
    const FurnitureType bed = Row(1001, 10, 0, InteractType::BED);
    QeFurnitureInfo& piece = Piece(LabType::AVATAR, bed);
    engine::SceneObject* picture = piece.instance().GetTransfrom();
    // Kept for the whole test: later checks compare against this pointer to prove that the spot is
    // reused, not made again.
    engine::SceneObject* spot = piece.instance().InteractObject();
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->Name(), "Interaction");
    EXPECT_EQ(spot->Parent(), picture) << "moved under the picture at last";
    ASSERT_NE(spot->GetComponent<BedStandIn>(), nullptr);
    EXPECT_EQ(piece.instance().InteractComponent(), spot->GetComponent<BedStandIn>());
    // Comparing the whole list shows that the behaviour was placed exactly once.
    EXPECT_EQ(journal.lines, std::vector<std::string>{"Bed.SetPosition(130,-260)"});
    // Placed in the holder's (the room's) coordinates and kept there when moved under the picture.
    EXPECT_EQ(spot->GetComponent<BedStandIn>()->InteractPosX(), 130.0f);
    EXPECT_EQ(spot->GetComponent<BedStandIn>()->InteractPosY(), -260.0f);

    piece.Release();
    // Release takes effect in two stages. The spot is inactive and the component forgotten at
    // once, but the behaviour itself is checked as gone only after the next step.
    EXPECT_FALSE(spot->ActiveSelf());
    EXPECT_EQ(piece.instance().InteractComponent(), nullptr);
    Step();
    EXPECT_EQ(spot->GetComponent<BedStandIn>(), nullptr);
    EXPECT_EQ(journal.lines.back(), "Bed.destroyed");

    // Changes panel and kind together: panel 45 moves the picture to the front holder, and the
    // spot has to travel with it.
    const FurnitureType stool = Row(1001, 45, 0, InteractType::STOOL);
    piece.LoadFurnitrue(LabType::AVATAR, 8, &stool);
    EXPECT_EQ(piece.instance().InteractObject(), spot) << "the one spot, reused";
    EXPECT_TRUE(spot->ActiveSelf());
    EXPECT_EQ(picture->Parent(), holders->forward);
    EXPECT_EQ(spot->Parent(), picture);
    EXPECT_EQ(spot->GetComponent<BedStandIn>(), nullptr);
    ASSERT_NE(spot->GetComponent<StoolStandIn>(), nullptr);
    EXPECT_EQ(journal.lines.back(), "Stool.SetPosition(130,-260)");

    // Loading again while in use keeps one behaviour on the spot.
    piece.OnUpdateWebResource("Furniture");
    Step();
    // Counted after a step, so that a behaviour waiting to be destroyed is not mistaken for a
    // second one in use.
    EXPECT_EQ(spot->GetComponents<StoolStandIn>().size(), 1u);
    EXPECT_EQ(piece.instance().InteractComponent(), spot->GetComponent<StoolStandIn>());
    // Re-targeted in use to furniture without an interaction, the spot goes quiet at once.
    const FurnitureType lamp = Row(1001, 12, 0, InteractType::NONE);
    piece.LoadFurnitrue(LabType::AVATAR, 8, &lamp);
    // Checked before the step: the spot must not stay usable while the old stool behaviour waits
    // for its removal.
    EXPECT_FALSE(spot->ActiveSelf());
    Step();
    EXPECT_EQ(spot->GetComponent<StoolStandIn>(), nullptr);
    // Puts the stool back so that the next part starts from a spot with a behaviour and goes
    // through Release, unlike the direct change just above.
    piece.LoadFurnitrue(LabType::AVATAR, 8, &stool);

    piece.Release();
    Step();
    const FurnitureType plain = Row(1001, 10, 0, InteractType::NONE);
    // Loading does not wake the spot by itself; it becomes active again only for a row that has an
    // interaction.
    piece.LoadFurnitrue(LabType::AVATAR, 8, &plain);
    EXPECT_EQ(piece.instance().InteractObject(), spot);
    EXPECT_FALSE(spot->ActiveSelf()) << "a row without interaction leaves the spot inactive";
    EXPECT_EQ(spot->GetComponent<StoolStandIn>(), nullptr);
    EXPECT_EQ(piece.instance().InteractComponent(), nullptr);

    // A kind nobody registered: the spot comes, without a behaviour, and the gap is logged.
    InteractTypeExtension::Register(InteractType::BED, {});
    piece.Release();
    piece.LoadFurnitrue(LabType::AVATAR, 8, &bed);
    // An active spot is no proof of a behaviour: code using InteractComponent() still has to check
    // for null.
    EXPECT_TRUE(spot->ActiveSelf());
    EXPECT_EQ(piece.instance().InteractComponent(), nullptr);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "no interaction behaviour for kind 1"));
}

TEST_F(QeFurnitureInfoTest, CompareToKeepsItsAnswersAndTheSortPutsPiecesWithoutFurnitureLast)
{
    // The panel decides before the sorting order: c has order 9 but panel 0, so it comes before b
    // with order 2 on panel 1. Rows b and d are equal on both to give a tie.
    const FurnitureType a = Row(1001, 1, 5), b = Row(1001, 1, 2), c = Row(1001, 0, 9), d = Row(1001, 1, 2);
    QeFurnitureInfo& pa = Piece(LabType::NORMAL, a);
    QeFurnitureInfo& pb = Piece(LabType::NORMAL, b);
    QeFurnitureInfo& pc = Piece(LabType::NORMAL, c);
    QeFurnitureInfo& pd = Piece(LabType::NORMAL, d);
    QeFurnitureInfo& free1 = Piece(LabType::NORMAL, a);
    // Released pieces stay in the fixture's list, so the mixed list below contains entries without
    // furniture.
    free1.Release();
    QeFurnitureInfo& free2 = Piece(LabType::NORMAL, c);
    free2.Release();

    const struct
    {
        const QeFurnitureInfo* self;
        const QeFurnitureInfo* other;
        int answer;
    } cases[] = {
        {&pa, &pb, 1},     {&pb, &pa, -1},   {&pc, &pa, -1},   {&pa, &pc, 1},       {&pb, &pd, 0},
        {&pa, nullptr, 1}, {&pa, &free1, 1}, {&free1, &pa, 1}, {&free1, &free2, 1},
    };
    for (const auto& k : cases)
        EXPECT_EQ(k.self->CompareTo(k.other), k.answer);

    // A strict weak order over every pair, nulls included.
    std::vector<const QeFurnitureInfo*> all = {&pa, &pb, &pc, &pd, &free1, &free2, nullptr};
    const QeFurnitureInfo::DrawOrder before;
    for (const QeFurnitureInfo* x : all)
    {
        // An element must not come before itself; null is tried here too.
        EXPECT_FALSE(before(x, x));
        for (const QeFurnitureInfo* y : all)
        {
            EXPECT_FALSE(before(x, y) && before(y, x));
            for (const QeFurnitureInfo* z : all)
            {
                // Written as an implication: if x comes before y and y before z, then x must come
                // before z. Seven entries give 343 combinations.
                EXPECT_TRUE(!(before(x, y) && before(y, z)) || before(x, z));
            }
        }
    }

    // std::sort on a mixed list, many times over so the algorithm's comparisons cover it.
    std::vector<std::shared_ptr<QeFurnitureInfo>> mixed;
    // Eight copies of the six pieces make 48 entries, and the null added afterwards makes 49.
    for (int copy = 0; copy < 8; ++copy)
        for (const auto& piece : pieces)
            mixed.push_back(piece);
    mixed.push_back(nullptr);
    // Moves the null to the front, so the sort has to carry it all the way past the placed pieces.
    std::reverse(mixed.begin(), mixed.end());
    QeFurnitureInfo::Sort(mixed);
    // Four of the six pieces have furniture, so entries 0 to 31 must be placed ones. The 16
    // released copies and the null fill 32 to 48.
    const size_t placed = 8 * 4;
    for (size_t i = 0; i < mixed.size(); ++i)
    {
        const bool hasFurniture = mixed[i] && mixed[i]->p_furnitureType() != nullptr;
        EXPECT_EQ(hasFurniture, i < placed) << i;
    }
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(mixed[i].get(), &pc) << "panel 0 first";
    // Stops at the last placed pair, because CompareTo gives 1 against a released piece and would
    // fail at the border. Ties between copies and between b and d give 0, which is accepted.
    for (size_t i = 8; i + 1 < placed; ++i)
        EXPECT_LE(mixed[i]->CompareTo(mixed[i + 1].get()), 0) << i;
    EXPECT_EQ(mixed[placed - 1].get(), &pa) << "panel 1, sorting order 5 last of the placed";
}

} // namespace
