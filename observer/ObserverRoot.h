#pragma once

#include "model/records/MatchStartRecords.h"

#include <memory>

// The root of a watched match: what the observer's screens read. This form keeps the last
// start-of-match data it was given and whether it came from the title screen. One current root
// (`inst`), none outside a watched match. Main thread only.
class ObserverRoot
{
public:
    static inline std::shared_ptr<ObserverRoot> inst;

    // Makes a fresh current root, replacing any earlier one.
    static void Init() { inst = std::make_shared<ObserverRoot>(); }
    static void Destroy() { inst.reset(); }

    void Update(const Varnholt::Model::MyInfoData& data, bool fromTitle)
    {
        _data = data;
        _fromTitle = fromTitle;
        ++_updateCount;
    }

    [[nodiscard]] const Varnholt::Model::MyInfoData& p_data() const { return _data; }
    [[nodiscard]] bool p_fromTitle() const { return _fromTitle; }
    [[nodiscard]] int32_t p_updateCount() const { return _updateCount; }

private:
    Varnholt::Model::MyInfoData _data;
    bool _fromTitle = false;
    int32_t _updateCount = 0;
};
