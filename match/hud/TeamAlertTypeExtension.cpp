#include "match/hud/TeamAlertTypeExtension.h"

#include "data/text/LocalizationDB.h"
#include "engine/reflect/Enum.h"
#include "engine/text/Format.h"

std::string TeamAlertTypeExtension::GetDesc(Varnholt::Model::TeamAlertType alertType, int32_t option1,
                                            const std::string& option2)
{
    using Varnholt::Model::TeamAlertType;
    const std::string_view name = engine::Enum<TeamAlertType>::Name(alertType);
    if (alertType == TeamAlertType::None || name.empty())
        return {};
    const std::string text = LocalizationDB::Dynamic("TeamAlert/" + std::string(name));
    return engine::TryFormat(text, option1, option2).value_or(text);
}
