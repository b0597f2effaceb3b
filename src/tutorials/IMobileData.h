#pragma once

namespace qv {

// Whether the device has a mobile-data connection, as the tour manager reads
// it when it is made (some tours differ on mobile data).
class IMobileData {
public:
    virtual ~IMobileData() = default;
    virtual bool present() = 0;
};

} // namespace qv
