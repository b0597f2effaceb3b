#pragma once

#include <memory>

namespace qv {

// The life of an object as its late callbacks see it: a callback keeps a
// watch and does nothing once the object, and the token with it, is gone.
// Watches are checked on the user-interface thread, where the object ends.
class LifeToken {
public:
    using Watch = std::weak_ptr<const void>;

    LifeToken() = default;
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    Watch watch() const { return _token; }
    // Ends the life at the start of the owner's destructor, so that nothing
    // its members still do calls back into it.
    void end() { _token.reset(); }
    bool alive() const { return _token != nullptr; }

private:
    std::shared_ptr<const int> _token = std::make_shared<const int>(0);
};

} // namespace qv
