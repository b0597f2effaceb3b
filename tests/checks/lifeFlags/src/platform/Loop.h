#pragma once
// The platform keeps the rule too: reported.
struct Loop {
    std::shared_ptr<bool> _stopped;
};
