#pragma once

namespace qv {
class ButtonsFactory;
}

namespace qv::mail {

class DataFactory;
class UIFactory;

// The factories the mailbox builds its parts with: its widgets, its records
// and the toolkit's buttons. The messages module hands them to the facade's
// seam at start-up; each lives as long as the application.
struct MailFactories {
    const UIFactory& widgets;
    const DataFactory& records;
    ButtonsFactory& buttons;
};

} // namespace qv::mail
