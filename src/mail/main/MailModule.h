#pragma once

namespace qv::mail {

// Fills the messages module's seam: the factories the facade builds with.
class MailModule {
public:
    static void registerWith();
};

} // namespace qv::mail
