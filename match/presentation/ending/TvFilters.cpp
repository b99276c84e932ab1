/*
 * Loads the settings of the two picture filters by property name, writing straight into their
 * fields and ignoring what each read returns.
 */
#include "match/presentation/ending/TvFilters.h"

#include "engine/runtime/PropertyReader.h"

void OldTvTubeFilter::ReadProperties(const engine::PropertyReader& read)
{
    (void)read.Float("radialDistortion", radialDistortion);
}

void OldTvScreenFilter::ReadProperties(const engine::PropertyReader& read)
{
    (void)read.Float("noiseMagnitude", noiseMagnitude);
    (void)read.Float("staticOffsetY", staticOffsetY);
}
