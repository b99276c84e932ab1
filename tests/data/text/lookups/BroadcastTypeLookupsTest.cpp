/*
 * Checks how broadcast languages and tags become display text. All, Etc and the tags come from the
 * text rows, while named languages share the texts of SupportLanguageExtension. Rows are therefore
 * set up before the first call.
 */
#include "data/text/lookups/BroadcastTypeLookups.h"

#include "engine/platform/FakeServices.h"
#include "model/TextRows.h"

#include <gtest/gtest.h>

namespace
{

using BL = QeE_BROADCAST_LANGUAGE;

TEST(BroadcastTypeLookups, LanguageAndTagTexts)
{
    engine::ScopedFakeServices services;
    ScopedTextRows texts({{"전체", "All"},
                          {"VHBC_VHLive_List_Language_etc", "Other"},
                          {"VHBC_VHLive_BCSetting_Tag_6", "Gacha"},
                          {"VHBC_VHLive_BCSetting_Tag_8", "Cam"}});
    EXPECT_EQ(BroadcastTypeLookups::FromDesc(QeE_VHLIVE_CONCEPT_TYPE::Gacha), "Gacha");
    EXPECT_EQ(BroadcastTypeLookups::FromDesc(QeE_VHLIVE_CONCEPT_TYPE::Cam), "Cam");

    struct Case
    {
        BL language;
        std::string text;
    };
    // The value 12 has no text here and comes out as its decimal number.
    for (const Case& c :
         {Case{BL::All, "All"}, Case{BL::Etc, "Other"},
          Case{BL::Korean, std::string(SupportLanguageExtension::FromDesc(SupportLanguage::Korean))},
          Case{BL::Thai, std::string(SupportLanguageExtension::FromDesc(SupportLanguage::Thai))},
          Case{static_cast<BL>(12), "12"}})
        EXPECT_EQ(BroadcastTypeLookups::FromDesc(c.language), c.text) << c.text;

    const std::string english(SupportLanguageExtension::FromDesc(SupportLanguage::English));
    EXPECT_EQ(BroadcastTypeLookups::ConvertLanguageDesc(std::string_view("etc")), "Other");
    // The fallback depends on the argument type: an unknown string code gives English, while an
    // unknown number such as 99 gives the text for Etc.
    EXPECT_EQ(BroadcastTypeLookups::ConvertLanguageDesc(std::string_view("xx")), english);
    EXPECT_EQ(BroadcastTypeLookups::ConvertLanguageDesc(std::string_view("ja")),
              SupportLanguageExtension::FromDesc(SupportLanguage::Japanese));
    EXPECT_EQ(BroadcastTypeLookups::ConvertLanguageDesc(0), "All");
    EXPECT_EQ(BroadcastTypeLookups::ConvertLanguageDesc(99), "Other");
}

} // namespace
