/*
 * Sets up a lobby in which tests deriving from DrawFixture can open the draw screens, feed them
 * data and read them back. Free functions build single goods, products and draw rows;
 * UseDrawTables assembles these into a ProductDB and puts it in the static GameDB::product, while
 * Available hands the product manager the ids on sale. SetUp does both after the base fixture and
 * the component registration, and a test may call either again before it opens a screen. The other
 * helpers open the screen and read visibility, label texts and request paths.
 */
#pragma once

// The draw screen in the lobby of the offer fixture (a signed-in player with 10,000 gems, the wall
// clock standing at kNow, the test server's shop), with the draw screens' components and
// templates, and a product table of our own: the season draw on schedule for a month around kNow,
// the pass draw ended a month ago, draw products of one and eleven goods for each, mileage and
// credit products; only the ids `available` names are on sale.

#include "data/tables/ProductRows.h"
#include "engine/anim/AnimComponents.h"
#include "lobby/draw/DrawComponents.h"
#include "lobby/draw/QeUIL_Technology.h"
#include "lobby/draw/QeUIL_TechnologyGacha.h"
#include "lobby/draw/QeUIL_Technology_MileageAndCredit.h"
#include "lobby/draw/QeUIL_Technology_SeasonAndIlvenne.h"
#include "lobby/offer/OfferFixture.h"
#include "lobby/shell/LobbyShellComponents.h"
#include "lobby/shop/ShopComponents.h"
#include "model/records/Notice.h"
#include "ui/screens/QeUIScreenFit.h"

#include <string>
#include <vector>

namespace drawtest
{
using namespace offertest;
using Varnholt::Model::Goods;
using Varnholt::Model::GoodsType;
using Part = QeE_UI_PART;

// The goods code is the enum's number, a dash and the subtype, so CHARACTER_SKIN with "101"
// becomes "4-101", the form the reveal tests compare against. Renumbering GoodsType would change
// these codes.
inline RouletteGoods Drawn(GoodsType type, const std::string& subType, const char* grade, int32_t credit = 0,
                           bool seasonLimit = false, int32_t amount = 1)
{
    RouletteGoods goods;
    goods.goodsCode = std::to_string(static_cast<int>(type)) + "-" + subType;
    goods.amount = amount;
    goods.rouletteGoodsGrade.grade = grade;
    goods.rouletteGoodsGrade.credit = credit;
    goods.seasonLimit = seasonLimit;
    return goods;
}

// `amount` goes into the goods, not the price: for a ROULETTE product it is the number of goods
// drawn, 1 or 11 in the table below.
inline Product Sold(const std::string& id, PurchaseMethod method, float price, GoodsType type,
                    const std::string& subType, int32_t amount = 1)
{
    Product product = MakeProduct(id, method, price);
    product.goods = Goods(type, subType, amount);
    return product;
}

inline RouletteData Draw(const char* kind, engine::UtcTime start, engine::UtcTime end,
                         std::vector<RoulettePmf> pmf)
{
    RouletteData row;
    row.type = kind;
    row.startDtm = start;
    row.endDtm = end;
    row.pmf = std::move(pmf);
    return row;
}

// The six chances add up to 1: 0.005 + 0.015 + 0.08 + 0.4 + 0.3 + 0.2. By band that is 0.02 for SS
// and S, 0.08 for A and 0.9 for B to D. Keep the sum when changing a row.
inline std::vector<RoulettePmf> SeasonTable()
{
    // The one season-limited row. The credit of each row repeats the value its grade has in the
    // rouletteGrades list of UseDrawTables, so change both together.
    return {{Drawn(GoodsType::CHARACTER_SKIN, "102", "SS", 100, true), 0.005},
            {Drawn(GoodsType::CHARACTER_SKIN, "103", "S", 50), 0.015},
            {Drawn(GoodsType::AVATAR, "7", "A", 20), 0.08},
            {Drawn(GoodsType::ASSET, "GOLD", "B", 5, false, 300), 0.4},
            {Drawn(GoodsType::ASSET, "GOLD", "C", 3, false, 200), 0.3},
            {Drawn(GoodsType::ASSET, "GOLD", "D", 1, false, 100), 0.2}};
}

class DrawFixture : public OfferFixture
{
protected:
    void SetUp() override
    {
        OfferFixture::SetUp();
        RegisterLobbyShellComponents();
        RegisterShopComponents();
        engine::RegisterAnimComponents();
        RegisterDrawComponents();
        UseDrawTables(kNow - std::chrono::days(15), kNow + std::chrono::days(15));
        Available({"season_1", "season_11", "mileage_skin", "mileage_gold", "credit_skin", "credit_live"});
        server->Control("POST", "game/lobby", {{"remainFreeGrpRouletteTime", 3600}});
    }

    // The product table with the season draw running from `start` to `end`.
    static void UseDrawTables(engine::UtcTime start, engine::UtcTime end,
                              engine::UtcTime passStart = kNow - std::chrono::days(60),
                              engine::UtcTime passEnd = kNow - std::chrono::days(30))
    {
        // A whole new table is built on each call, so a second call replaces products, draws and
        // grades together, not just the dates.
        auto table = std::make_shared<ProductDB>();
        table->products = {
            Sold("season_1", PurchaseMethod::GEM, 300.7f, GoodsType::ROULETTE, "SEASON_ROULETTE", 1),
            Sold("season_11", PurchaseMethod::GEM, 3000.0f, GoodsType::ROULETTE, "SEASON_ROULETTE", 11),
            Sold("pass_1", PurchaseMethod::GEM, 250.0f, GoodsType::ROULETTE, "ILVENNE_ROULETTE", 1),
            Sold("pass_11", PurchaseMethod::GEM, 2500.0f, GoodsType::ROULETTE, "ILVENNE_ROULETTE", 11),
            Sold("mileage_skin", PurchaseMethod::MILEAGE, 500.0f, GoodsType::CHARACTER_SKIN, "103"),
            Sold("mileage_gold", PurchaseMethod::MILEAGE, 50.0f, GoodsType::ASSET, "GOLD", 1000),
            Sold("credit_skin", PurchaseMethod::CREDIT, 400.0f, GoodsType::CHARACTER_SKIN, "902"),
            Sold("credit_live", PurchaseMethod::CREDIT, 600.0f, GoodsType::LIVE2D_SKIN, "102"),
        };
        // The pass draw holds a single goods at chance 1.0, so its table too adds up to a whole.
        table->roulettes = {
            Draw("SEASON_ROULETTE", start, end, SeasonTable()),
            Draw("ILVENNE_ROULETTE", passStart, passEnd, {{Drawn(GoodsType::ASSET, "GOLD", "B", 5), 1.0}})};
        for (auto [grade, credit] : std::vector<std::pair<const char*, int32_t>>{
                 {"SS", 100}, {"S", 50}, {"A", 20}, {"B", 5}, {"C", 3}, {"D", 1}})
            table->rouletteGrades.push_back({grade, credit});
        GameDB::product = std::move(table);
    }
    // The list given replaces the former one: a test that passes only "mileage_gold" takes the
    // season draw off sale although its rows stay in the table.
    static void Available(std::vector<std::string> ids)
    {
        QeProductManager::Instance().UpdateAllProduct({}, {}, {}, {}, {}, {}, std::move(ids));
    }
    // The draw a notice belongs to is carried in subType, with the same text that names the draw's
    // row, such as "SEASON_ROULETTE".
    static Varnholt::Model::Notice DrawNotice(const char* kind)
    {
        Varnholt::Model::Notice notice;
        notice.id = 7;
        notice.type = Varnholt::Model::NoticeType::GACHA;
        notice.subType = kind;
        notice.locale = "en";
        notice.bigSizeImage = "season_draw.png";
        return notice;
    }
    // The draw screen opened as another screen asks for it; null (failing) when it did not open.
    QeUIL_Technology* Open(QeE_UI_PART part)
    {
        UI().ChangeScene(QeE_UI_SCENE::L_Technology, part);
        Step(0.0);
        QeUIL_Technology* screen = UI().p_technologyUI();
        // EXPECT and not ASSERT, because a gtest ASSERT cannot be used in a function that returns
        // a value. The caller still gets the null and has to stop by itself.
        EXPECT_NE(screen, nullptr) << logs->Text();
        return screen;
    }
    // Asks for the whole chain of parents, so an active object under a hidden panel counts as not
    // shown. Null counts as not shown too.
    static bool Shown(engine::SceneObject* object)
    {
        return object != nullptr && object->ActiveInHierarchy();
    }
    // Takes component pointers. For a plain SceneObject pointer overload resolution prefers the
    // non-template version above, which is also where this one ends.
    template <class T> static bool Shown(T* component)
    {
        return component != nullptr && Shown(component->Owner());
    }
    // A missing object or label gives a text naming the path, so a failed comparison says what was
    // not found, and an expected empty label cannot pass by the label being absent.
    static std::string LabelAt(engine::SceneObject* root, const std::string& path)
    {
        engine::SceneObject* object = root != nullptr ? root->Find(path) : nullptr;
        auto* label = object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
        return label != nullptr ? label->Text() : "<no label " + path + ">";
    }
    // Counts the paths that contain `part` anywhere; a path is counted once however often the text
    // occurs in it.
    static size_t Requested(const std::string& part)
    {
        size_t count = 0;
        for (const std::string& path : Paths())
            count += path.find(part) != std::string::npos ? 1 : 0;
        return count;
    }
};

} // namespace drawtest
