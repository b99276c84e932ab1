#pragma once

#include "model/records/LabGoods.h"

#include <cstdint>
#include <functional>
#include <string>

class QeInvenManager;

// Saving a room: the loading overlay while POST "/lab/set/{labNum}" carries the whole lab record;
// on success the inventory stores its record of the lab again (last in its list). A failure is
// logged under the caller's tag (the central error handling has shown what it shows). Main thread
// only.
class SavedLab
{
public:
    // The answer: true when the server stored the lab.
    using Done = std::function<void(bool saved)>;

    // The inventory's own record of that lab (the one screens edit), or null.
    [[nodiscard]] static Varnholt::Model::LabGoods* Find(QeInvenManager& inven, int64_t labNum);
    // Sends a copy of the lab as it is now; `done` runs on the answer.
    static void Save(const Varnholt::Model::LabGoods& lab, const std::string& tag, Done done = nullptr);
};
