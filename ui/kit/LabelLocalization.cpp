/*
 * Hands UILabel two lambdas, a text lookup and a font provider, that ask LocalizationDB when
 * called.
 */
#include "ui/kit/LabelLocalization.h"

#include "data/text/LocalizationDB.h"
#include "engine/ui/UILabel.h"

void InstallLabelLocalization()
{
    engine::ui::UILabel::SetTextKeyLookup([](std::string_view key) { return LocalizationDB::Label(key); });
    engine::ui::UILabel::SetLanguageFontProvider([] { return LocalizationDB::AppLanguageFont(); });
}
