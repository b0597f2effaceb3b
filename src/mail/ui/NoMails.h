#pragma once

#include <memory>

#include "components/ui/UIAbstract.h"

namespace qv::mail {

// The "no messages" and "blocked" notices: one design clip that fades in.
class NoMails : public UIAbstract {
public:
    explicit NoMails(std::shared_ptr<platform::DisplayItem> clip);
    double show(double delay = 0) override;
    double hide(double delay = 0) override;
    const std::shared_ptr<platform::DisplayItem>& clip() const { return _clip; }

private:
    std::shared_ptr<platform::DisplayItem> _clip;
};

} // namespace qv::mail
