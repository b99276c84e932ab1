/*
 * Pins down how broadcast languages, app languages, their names, codes and numbers turn into one
 * another. In the conversions unknown input falls back instead of failing, and the fallback
 * differs by function: "etc", Etc, English, or the input itself.
 */
#include "model/records/BroadcastType.h"

#include <gtest/gtest.h>

namespace
{

using Varnholt::Model::BroadcastTypeExtension;
using BL = QeE_BROADCAST_LANGUAGE;

TEST(BroadcastTypeExtension, BroadcastAndAppLanguagesConvertByName)
{
    struct ToApp
    {
        BL language;
        const char* code;
    };
    // All and the number 42 share "etc" with Etc, so that code cannot be turned back into the
    // value it came from.
    for (const ToApp& c : {ToApp{BL::Korean, "ko"}, ToApp{BL::ChineseTraditional, "zh_TW"},
                           ToApp{BL::ChineseSimplified, "zh_CN"}, ToApp{BL::Vietnamese, "vi"},
                           ToApp{BL::All, "etc"}, ToApp{BL::Etc, "etc"}, ToApp{static_cast<BL>(42), "etc"}})
        EXPECT_EQ(BroadcastTypeExtension::ToAppLanguage(c.language), c.code) << c.code;

    struct ToBroadcast
    {
        SupportLanguage app;
        BL language;
    };
    // Spanish and Polish exist as app languages but arrive at Etc here.
    for (const ToBroadcast& c :
         {ToBroadcast{SupportLanguage::Spanish, BL::Etc}, ToBroadcast{SupportLanguage::Thai, BL::Thai},
          ToBroadcast{SupportLanguage::Polish, BL::Etc},
          ToBroadcast{SupportLanguage::ChineseSimplified, BL::ChineseSimplified}})
        EXPECT_EQ(BroadcastTypeExtension::ToBroadCastLanguage(c.app), c.language);
}

TEST(BroadcastTypeExtension, NamesAndCodesAreComparedExactly)
{
    EXPECT_EQ(BroadcastTypeExtension::ConvertBroadCastLanguage("Korean"), BL::Korean);
    EXPECT_EQ(BroadcastTypeExtension::ConvertBroadCastLanguage("ko"), BL::Etc) << "a code is not a name";
    EXPECT_EQ(BroadcastTypeExtension::ConvertBroadCastLanguage("korean"), BL::Etc);
    EXPECT_TRUE(BroadcastTypeExtension::IsConceptType("Cam"));
    EXPECT_FALSE(BroadcastTypeExtension::IsConceptType("cam"));
    EXPECT_FALSE(BroadcastTypeExtension::IsConceptType(""));
    // Either form passes, a code such as zh_TW or a name such as Spanish, while the app code es
    // does not.
    EXPECT_TRUE(BroadcastTypeExtension::IsBroadcastLanguage("zh_TW"));
    EXPECT_TRUE(BroadcastTypeExtension::IsBroadcastLanguage("Spanish"));
    EXPECT_FALSE(BroadcastTypeExtension::IsBroadcastLanguage("es"));
}

TEST(BroadcastTypeExtension, RoomCodesReadAsAppLanguagesWithEtcApart)
{
    // 99 is kept for "etc" and reads back as "etc" below, as does 0.
    EXPECT_EQ(BroadcastTypeExtension::ConvertAppLanguageCode("etc"), 99);
    EXPECT_EQ(BroadcastTypeExtension::ConvertAppLanguageCode("ja"), 3);
    EXPECT_EQ(BroadcastTypeExtension::ConvertAppLanguageCode("xx"), 2) << "unknown codes read as English";
    EXPECT_EQ(BroadcastTypeExtension::ConvertAppLanguage(9), "zh_TW");
    EXPECT_EQ(BroadcastTypeExtension::ConvertAppLanguage(99), "etc");
    EXPECT_EQ(BroadcastTypeExtension::ConvertAppLanguage(0), "etc");
    // Filtering reads "etc" as English, like any code the app does not know.
    EXPECT_EQ(BroadcastTypeExtension::OfRoomCode("etc"), BL::English);
    EXPECT_EQ(BroadcastTypeExtension::OfRoomCode("th"), BL::Thai);
    // es is a known app code without a broadcast language, so it ends at Etc, while "etc" itself
    // is read as English first.
    EXPECT_EQ(BroadcastTypeExtension::OfRoomCode("es"), BL::Etc);

    // App numbers go in and broadcast numbers come out.
    EXPECT_EQ(BroadcastTypeExtension::ConvertBroadcastLanguage(3), 2) << "Japanese's code is ja, 2";
    EXPECT_EQ(BroadcastTypeExtension::ConvertBroadcastLanguage(5), 99) << "es is no broadcast code";
    EXPECT_EQ(BroadcastTypeExtension::ConvertBroadcastLanguage(77), 77) << "unknown numbers stay";
    // This overload takes the code itself. ConvertBroadCastLanguage, with a capital C, is another
    // function and takes names.
    EXPECT_EQ(BroadcastTypeExtension::ConvertBroadcastLanguage(std::string_view("th")), 6);
}

} // namespace
