/*
 * Runs mail records from JSON and back, then checks what a mail shows the player: its labels,
 * title, body and icon. MailLookups and MailTypeExtension answer from text rows and atlas
 * templates that each test installs, so these must be in place before the first lookup. A last
 * test moves the period of a GameModeStatus around the current time to see when it counts as
 * expired.
 */
#include "data/lookups/MailLookups.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "model/RoundTrip.h"
#include "model/TextRows.h"
#include "model/records/LobbyStatus.h"
#include "model/records/Mail.h"
#include "resources/ResourceComponents.h"
#include "support/ResourceFixture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>

using namespace Varnholt::Model;
using namespace std::chrono_literals;

namespace
{

TEST(MailRecords, RoundTripEveryKey)
{
    // The mail number 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold;
    // read through a double it would come back as 9007199254740992.
    ExpectRoundTrip<Mail>(
        R"({"mnm":9007199254740993,"typ":1,"tit":"T","ctt":"C","sts":2,"snm":5,"snk":"Mira","enm":3,)"
        R"("cdt":1718000000000,"rdt":1718000500000,)"
        R"("attachement":{"man":77,"mnm":9007199254740993,"gs":{"c":"1-GOLD","a":500,"goodsType":1,"subType":"GOLD"}},)"
        R"("epd":1718900000000,"lnk":"0","sbt":"S","wlnk":"https://example.invalid/w"})");
    // A mail without its attachment keeps it absent.
    ExpectRoundTrip<Mail>(R"({"mnm":1,"typ":2,"tit":"","ctt":"","sts":1,"snm":0,"snk":"","enm":0,"cdt":null,)"
                          R"("rdt":null,"attachement":null,"epd":null,"lnk":"","sbt":"","wlnk":""})");
    ExpectRoundTrip<Setting>(R"({"bgm":true,"sef":false,"rvp":true})");
    ExpectRoundTrip<DisplayCutoutInfo>(R"({"dvm":"Phone X"})");
    ExpectRoundTrip<GameModeStatus>(R"({"bmd":41,"gst":2,"bdtm":1718000000000,"edtm":1718100000000})");
}

TEST(MailRecords, NoticeTypeAndLabels)
{
    engine::ScopedFakeServices services;
    ScopedTextRows texts({{"Lobby_LUI/Mail/Reward", "Rewards"},
                          {"Lobby_LUI/Mail/GM", "From the team"},
                          {"상세보기", "Details"},
                          {"확인", "OK"},
                          {"메일공지", "Notice"}});
    Mail mail;
    mail.type = MailType::PATCH_NOTICE;
    mail.publishId = "12";
    mail.SetMailNoticeType();
    EXPECT_EQ(mail.type, MailType::PATCH_NOTICE);
    // The publish id decides what becomes of a notice: 12 leaves PATCH_NOTICE alone, while 0 turns
    // it into ETC_NOTICE, which takes its label from the GM row.
    mail.publishId = "0";
    mail.SetMailNoticeType();
    EXPECT_EQ(mail.type, MailType::ETC_NOTICE);
    EXPECT_EQ(MailTypeExtension::GetMailTypeLabel(mail.type), "From the team");
    EXPECT_EQ(MailLookups::GetMailTypeDesc(mail), "Notice"); // no attachment

    EXPECT_EQ(MailTypeExtension::GetMailTypeLabel(MailType::REWARD), "Rewards");
    EXPECT_EQ(MailTypeExtension::GetMailTypeLabel(MailType::NONE), "");
    EXPECT_EQ(MailTypeExtension::GetMailTypeLabel(static_cast<MailType>(9)), "");
    EXPECT_EQ(MailTypeExtension::GetMailTypeButtonLabel(MailType::PATCH_NOTICE), "Details");
    EXPECT_EQ(MailTypeExtension::GetMailTypeButtonLabel(MailType::REWARD), "OK");
}

TEST(MailRecords, SenderLetters)
{
    engine::ScopedFakeServices services;
    engine::ScopedLogCapture logs;
    // The number in the content is padded to three digits to form the key, so LTR_7 reads row 007.
    // Split at "_", that row gives WELCOME as the key of the title row and the next part as the
    // body; the third part, signed, is not shown.
    ScopedTextRows texts({{"Mail/Mail_Sender_Letter/007", "WELCOME_Thanks for playing_signed"},
                          {"Mail/Mail_Sender_Letter/123", "NOSPLIT"},
                          {"Mail/Mail_Title/WELCOME", "Welcome!"}});
    struct Case
    {
        std::string title;
        std::string content;
        std::string shownTitle;
        std::string shownContent;
    };
    // The second sample splits its literal before 7 because a hex escape takes in every hex digit
    // that follows, so \xAC7 would be read as one escape. Where no letter can be resolved, the
    // mail's own title and content are shown unchanged.
    const Case cases[] = {
        {"GRP001", "LTR_7", "Welcome!", "Thanks for playing"},
        // Four characters, not bytes, come before the number.
        {"GRP001",
         "\xED\x8E\xB8\xEC\xA7\x80\xEC\x9D\xB8\xEC\x82\xAC"
         "7",
         "Welcome!", "Thanks for playing"},
        {"GRP002", "LTR_7", "GRP002", "LTR_7"},     // only GRP001 is a letter
        {"GRP001", "LTR", "GRP001", "LTR"},         // no number
        {"GRP001", "LTR_7x", "GRP001", "LTR_7x"},   // not a number
        {"GRP001", "LTR_123", "GRP001", "LTR_123"}, // letter text without "_"
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title + " " + c.content);
        Mail mail;
        mail.title = c.title;
        mail.content = c.content;
        EXPECT_EQ(MailLookups::GetTitle(mail), c.shownTitle);
        EXPECT_EQ(MailLookups::GetContent(mail), c.shownContent);
    }
    // This line comes from the last case: row 123 exists, but its text has no "_" to split on.
    EXPECT_TRUE(logs->Contains("[Mail] sender letter 123 has no title and body"));
}

// Icons come from three atlases; each is told apart by its own object.
class MailIcons : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        RegisterResourceComponents();
        for (const char* atlas : {"Common", "LobbyUI", "LobbyUI_4th"})
            AddTemplate(std::string(atlas) + ".prefab",
                        {{"components",
                          {{{"type", "QeUIAtlas"},
                            {"atlas", {{"name", atlas}, {"sprites", nlohmann::json::array()}}}}}}});
        Register();
    }
    engine::ScopedFakeServices services;
};

TEST_F(MailIcons, ByAttachmentAndKind)
{
    IAtlas* common = Resources().LoadAtlas(QeE_ATLAS_TYPE::Common);
    IAtlas* lobby = Resources().LoadAtlas(QeE_ATLAS_TYPE::LobbyUI);
    ASSERT_NE(common, nullptr);
    ASSERT_NE(lobby, nullptr);
    // If both types led to one object, the checks below could not tell which atlas was chosen.
    ASSERT_NE(common, lobby);

    Mail mail;
    mail.type = MailType::REWARD;
    EXPECT_EQ(MailLookups::GetAtlas(mail), lobby);
    EXPECT_EQ(MailLookups::GetSpriteName(mail), "Common_Mail_Icon_01");
    EXPECT_FALSE(mail.IsExistDimension());

    mail.attachment = MailAttachment{1, 2, Goods(GoodsType::ASSET, "GOLD", 300)};
    EXPECT_EQ(MailLookups::GetAtlas(mail), common); // gold's own atlas
    EXPECT_EQ(MailLookups::GetSpriteName(mail), "Common_Icon_Gold");
    EXPECT_TRUE(mail.IsExistDimension());

    // A skin has an atlas of its own, which the mail does not use.
    mail.attachment->goods = Goods(GoodsType::CHARACTER_SKIN, "90101", 1);
    // Guards the premise of the next check: only while the skin's own atlas is a different one
    // does getting Common show that the mail ignores it.
    ASSERT_EQ(mail.attachment->goods.GetSpriteAtlasType(), QeE_ATLAS_TYPE::LobbyUI_4th);
    EXPECT_EQ(MailLookups::GetAtlas(mail), common);
    EXPECT_EQ(MailLookups::GetSpriteName(mail), "Lobby_Mail_Icon_Giftbox");
    EXPECT_FALSE(mail.IsExistDimension());

    // An attachment on a notice mail is not shown as a reward.
    mail.type = MailType::ETC_NOTICE;
    // Gold is put back so that only the mail type differs from the earlier case that gave the
    // Common atlas.
    mail.attachment->goods = Goods(GoodsType::ASSET, "GOLD", 300);
    EXPECT_EQ(MailLookups::GetAtlas(mail), lobby);
    EXPECT_EQ(MailLookups::GetSpriteName(mail), "Common_Mail_Icon_01");
    EXPECT_FALSE(mail.IsExistDimension());
}

TEST(GameModeStatus, OpenOnlyInsideItsPeriod)
{
    engine::ScopedFakeServices services;
    // The period includes its start and excludes its end: begin == now is open, end == now is
    // closed. Both exact checks need the clock to stand still between this read and the call to
    // IsExpired.
    const auto now = services.WallClock().UtcNow();
    GameModeStatus status;
    EXPECT_TRUE(status.IsExpired()); // no period
    status.beginDtm = now + 1s;
    status.endDtm = now + 1h;
    EXPECT_TRUE(status.IsExpired()); // one second before the start
    status.beginDtm = now;
    EXPECT_FALSE(status.IsExpired());
    status.endDtm = now;
    EXPECT_TRUE(status.IsExpired()); // at the end itself
}

} // namespace
