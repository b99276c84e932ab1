#include "ui/kit/GoogleUILabel.h"

#include "data/text/LocalizationDB.h"

void GoogleUILabel::OnEnable()
{
    UILabel::OnEnable();
    // Localize repeats the key step; the language font it may set is replaced right after.
    Localize();
    SetFont(LocalizationDB::googleFont);
}
