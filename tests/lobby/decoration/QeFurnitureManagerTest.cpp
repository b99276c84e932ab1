// The furniture manager over real pieces: texture widgets of the widget kit under one holder; each
// piece's overlap box is 70 % of its picture around the centre of its rectangle.
#include "lobby/decoration/QeFurnitureManager.h"

#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "engine/runtime/SceneObject.h"
#include "model/state/FurnitureHolders.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "support/ResourceFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Varnholt::Model::GoodsType;
using Varnholt::Model::LabType;

// Places furniture pieces through the manager and checks which remain, in what order and at what
// depth. OneHolder stands in for the game's furniture holders and returns one object from all its
// accessors, so pieces of different labs and panels share a parent and only the manager's own
// rules separate them. The fixture installs the holders and a product table before each test; Row
// builds the table's entries, Find fetches them, and Placed and Depths read the manager's list
// back in its order.
class OneHolder final : public IFurnitureHolders
{
public:
    OneHolder() : holder(engine::SceneObject::Create("Furnitures")) {}
    engine::SceneObject* BackwardFurniture() override { return holder; }
    engine::SceneObject* ForwardFurniture() override { return holder; }
    engine::SceneObject* LobbyFurnitureHolder() override { return holder; }
    engine::SceneObject* holder;
};

// The y is fixed at 0, so whether two pieces on one panel overlap depends on x alone. The type
// "F_" plus the code is the key that Find and the lab components use.
FurnitureType Row(int32_t code, int32_t panel, int32_t sorting, int32_t x)
{
    FurnitureType row;
    row.p_code = code;
    row.p_type = "F_" + std::to_string(code);
    row.p_panelNum = panel;
    row.p_sortingOrder = sorting;
    row.p_x = x;
    row.p_y = 0;
    return row;
}

class QeFurnitureManagerTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        for (int code : {1001, 1002, 1003, 1004, 1005, 1006})
            AddTexture("Furniture/" + std::to_string(code) + ".png", 120, 80);
        // 100 wide: a box of exactly 70.
        for (int code : {9001, 9002})
            AddTexture("Furniture/" + std::to_string(code) + ".png", 100, 80);
        Register();
        auto products = std::make_shared<ProductDB>();
        // Panels 0 and 1; far apart along x unless a case says otherwise.
        products->furniture = {Row(1001, 0, 0, 0),    Row(1002, 0, 1, 400),  Row(1003, 1, 0, 800),
                               Row(1004, 1, 1, 1200), Row(1005, 2, 0, 1600), Row(1006, 2, 1, 2000)};
        BackgroundType withFurniture;
        withFurniture.p_type = "BG_ROOM";
        withFurniture.p_hasFurniture = true;
        BackgroundType bare;
        bare.p_type = "BG_BARE";
        bare.p_hasFurniture = false;
        products->background = {withFurniture, bare};
        GameDB::product = products;
        holders = std::make_shared<OneHolder>();
        IFurnitureHolders::Install(holders);
    }
    void TearDown() override
    {
        // The manager goes before the base fixture is torn down, as its pieces use the objects and
        // textures set up there.
        manager.reset();
        ResourceFixture::TearDown();
        IFurnitureHolders::Install(nullptr);
        GameDB::product.reset();
        QePlayerInfo::ResetInstanceForTests();
    }
    const FurnitureType* Find(int32_t code) const
    {
        return GameDB::TableOf(GameDB::product).FindFurniture("F_" + std::to_string(code));
    }
    // The codes come in the manager's list order, which tests compare as the drawing order. Depths
    // walks the same list, so equal indexes mean the same piece.
    std::vector<int32_t> Placed() const
    {
        std::vector<int32_t> codes;
        for (const auto& piece : manager->p_usingFurnitureList())
            codes.push_back(piece->p_furnitureType()->p_code);
        return codes;
    }
    std::vector<int> Depths() const
    {
        std::vector<int> depths;
        for (const auto& piece : manager->p_usingFurnitureList())
            depths.push_back(piece->instance().GetDepth());
        return depths;
    }

    std::shared_ptr<OneHolder> holders;
    std::shared_ptr<QeFurnitureManager> manager = std::make_shared<QeFurnitureManager>();
};

TEST_F(QeFurnitureManagerTest, APieceRemovesWhatItsBoxTouchesOnItsOwnPanelOnly)
{
    struct Case
    {
        int32_t panel;
        int32_t x;
        std::vector<int32_t> placed;
    };
    // The first piece's box spans x 15 .. 85 around 50; a second one at x 70 touches it.
    const std::vector<Case> cases = {
        {0, 70, {9002}},       // same panel, edges touch: the earlier piece goes
        {0, 71, {9001, 9002}}, // one pixel apart
        {1, 70, {9001, 9002}}, // another panel
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        // Each case gets a manager of its own, so neither pieces nor update counts carry over.
        manager = std::make_shared<QeFurnitureManager>();
        const FurnitureType first = Row(9001, 0, 0, 0);
        // With x 70 the second box spans 85 .. 155 and shares the edge at 85 with the first; with
        // x 71 it begins at 86 and is clear of it.
        const FurnitureType second = Row(9002, c.panel, 1, c.x);
        int updates = 0;
        const engine::Subscription counting = manager->AddOnFurnitureListUpdate([&] { ++updates; });
        manager->AddFurniture(LabType::NORMAL, 5, &first);
        manager->AddFurniture(LabType::NORMAL, 5, &second);
        std::vector<int32_t> placed = Placed();
        // Only the set of remaining pieces matters here, so the order is taken out of the
        // comparison.
        std::sort(placed.begin(), placed.end());
        EXPECT_EQ(placed, c.placed);
        // One update per addition and one per removal.
        EXPECT_EQ(updates, 2 + (c.placed.size() == 1 ? 1 : 0));
    }
}

TEST_F(QeFurnitureManagerTest, DepthsRunFromOneHundredToFourHundredInDrawingOrder)
{
    manager->AddFurniture(LabType::NORMAL, 5, Find(1003));
    EXPECT_EQ(Depths(), (std::vector<int>{100}));
    // 1001 lies on panel 0 and 1003 on panel 1, so the later addition comes first in the list. It
    // takes 100, and the piece that had 100 moves up to 250.
    manager->AddFurniture(LabType::NORMAL, 5, Find(1001));
    EXPECT_EQ(Placed(), (std::vector<int32_t>{1001, 1003}));
    EXPECT_EQ(Depths(), (std::vector<int>{100, 250}));
    // The middle piece keeps its 250: it lies strictly between 100 and 400.
    manager->AddFurniture(LabType::NORMAL, 5, Find(1005));
    EXPECT_EQ(Placed(), (std::vector<int32_t>{1001, 1003, 1005}));
    EXPECT_EQ(Depths(), (std::vector<int>{100, 250, 400}));
    // A new second piece (depth 0 when made again) moves to the midpoint of 100 and 250.
    manager->AddFurniture(LabType::NORMAL, 5, Find(1002));
    EXPECT_EQ(Placed(), (std::vector<int32_t>{1001, 1002, 1003, 1005}));
    EXPECT_EQ(Depths(), (std::vector<int>{100, 175, 250, 400}));

    // The same piece again in the same lab changes nothing; in another lab it is placed too.
    manager->AddFurniture(LabType::NORMAL, 5, Find(1002));
    EXPECT_EQ(Placed().size(), 4u);
    // Both copies of 1002 have the same panel and position, yet all five pieces stay, so the
    // overlap rule does not reach from one lab into another.
    manager->AddFurniture(LabType::AVATAR, 6, Find(1002));
    EXPECT_EQ(Placed().size(), 5u);
    EXPECT_TRUE(manager->Exist(6, Find(1002)));
}

TEST_F(QeFurnitureManagerTest, NeighboursOneApartSpreadTheWholeLabEvenly)
{
    // Added in drawing order, so lab[0] to lab[3] below are the codes 1001 to 1004.
    for (int code : {1001, 1002, 1003, 1004})
        manager->AddFurniture(LabType::NORMAL, 5, Find(code));
    std::vector<QeFurnitureInfo*> lab;
    for (const auto& piece : manager->p_usingFurnitureList())
        lab.push_back(piece.get());
    lab[0]->instance().SetDepth(100);
    lab[1]->instance().SetDepth(100);
    lab[2]->instance().SetDepth(101);
    // A depth has to lie strictly between its neighbours, and no whole number does between 100 and
    // 101. AutoDepth reports this by throwing; RefreshDepth must deal with the same case without
    // letting the exception out.
    EXPECT_THROW(QeFurnitureManager::AutoDepth(lab[1]->instance(), 100, 101),
                 QeFurnitureManager::UnableDepthException);
    lab[3]->instance().SetDepth(101);
    // The second piece sits at 100 between 100 and 101: no depth fits, so all four are spread.
    manager->RefreshDepth(5);
    // The range of 300 is divided by the number of pieces: 300 / 4 = 75 between neighbours,
    // starting at 100. The last piece ends at 325, short of 400.
    EXPECT_EQ(Depths(), (std::vector<int>{100, 175, 250, 325}));

    // Three pieces get steps of 300 / 3 = 100. The fourth is not passed in and keeps its 325.
    QeFurnitureManager::FullDepthRefresh({lab[0], lab[1], lab[2]});
    EXPECT_EQ(Depths(), (std::vector<int>{100, 200, 300, 325}));
}

TEST_F(QeFurnitureManagerTest, ARemovedPieceIsReusedByTheNextAddition)
{
    manager->AddFurniture(LabType::NORMAL, 5, Find(1001));
    // The address is kept to recognise the object later. It stays valid because a removed piece is
    // held in the free list and not destroyed.
    const QeFurnitureInfo* first = manager->p_usingFurnitureList().front().get();
    manager->RemoveFurniture(5, Find(1001));
    EXPECT_TRUE(Placed().empty());
    EXPECT_EQ(manager->FreeCount(), 1u);
    manager->AddFurniture(LabType::NORMAL, 5, Find(1004));
    EXPECT_EQ(manager->FreeCount(), 0u);
    // The same object now carries another code, so a reused piece must take over everything from
    // its new row.
    EXPECT_EQ(manager->p_usingFurnitureList().front().get(), first);
    EXPECT_EQ(Placed(), (std::vector<int32_t>{1004}));
}

TEST_F(QeFurnitureManagerTest, TheThemeFurnitureComesFromTheThemeLabUnlessItsBackgroundTakesNone)
{
    auto user = std::make_shared<Varnholt::Model::User>();
    user->userNum = 11;
    QePlayerInfo::Instance().Initialize(UserApi::UserIdentity{11, AuthProvider::NONE, "", ""}, user);
    // The lab lists 1003 before 1001 with an avatar in between. The result must skip the avatar
    // and follow the drawing order, not the order of this list.
    const auto themeLab = [](const std::string& background)
    {
        Varnholt::Model::LabGoods lab;
        lab.labNum = 5;
        lab.labType = LabType::NORMAL;
        lab.bgSubType = background;
        lab.labComponentList =
            std::vector<Varnholt::Model::LabComponentGoods>{{5, GoodsType::FURNITURE, "F_1003"},
                                                            {5, GoodsType::AVATAR, "A_7"},
                                                            {5, GoodsType::FURNITURE, "F_1001"}};
        return lab;
    };

    // Without a theme lab: nothing placed, and what was there is dropped.
    manager->AddFurniture(LabType::AVATAR, 6, Find(1006));
    manager->InitThemeFurniture();
    EXPECT_TRUE(manager->IsEmpty());

    QePlayerInfo::Instance().p_invenManager()->UpdateLabList({themeLab("BG_ROOM")});
    manager->InitThemeFurniture();
    EXPECT_EQ(Placed(), (std::vector<int32_t>{1001, 1003}));

    // The components are the same as before; only the background differs, and its row has
    // p_hasFurniture false. The two pieces placed by the previous call must go as well.
    QePlayerInfo::Instance().p_invenManager()->UpdateLabList({themeLab("BG_BARE")});
    manager->InitThemeFurniture();
    EXPECT_TRUE(Placed().empty());
}

} // namespace
