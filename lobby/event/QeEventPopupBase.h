#pragma once

#include "engine/runtime/Component.h"
#include "model/records/AttendanceEventRecord.h"

#include <cstdint>
#include <optional>

// Base of the event popup's tab panels. A panel gets its record (or, for the gem-use tab, only its
// id) once, when its tab is made; UpdateData runs each time its tab is chosen. The five virtual
// steps are empty here. Main thread only.
class QeEventPopupBase : public engine::Component
{
public:
    using AttendanceEventRecord = Varnholt::Model::AttendanceEventRecord;
    using EventID = AttendanceEventRecord::EventID;

    // Keeps the record and its event id, then _SetData(record).
    void SetData(const AttendanceEventRecord& data);
    // Keeps the id (no record), then _SetData(id).
    void SetData(int32_t id);
    // With a record only: shows the panel and runs _UpdateData.
    void UpdateData();
    void OnBack() { _OnBack(); }
    void Close() { _Close(); }

    [[nodiscard]] const std::optional<AttendanceEventRecord>& p_data() const { return _data; }
    [[nodiscard]] int32_t p_id() const { return _id; }

protected:
    virtual void _SetData(const AttendanceEventRecord& data) { (void)data; }
    virtual void _SetData(int32_t id) { (void)id; }
    virtual void _UpdateData() {}
    virtual void _OnBack() {}
    virtual void _Close() {}

private:
    std::optional<AttendanceEventRecord> _data;
    int32_t _id = 0;
};
