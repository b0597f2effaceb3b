#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace qv::platform {
class DisplayItem;
}

namespace qv {

// The developer's keyboard shortcuts, for the whole program: a key code or a
// character, with or without Shift, runs its handler when the key is
// released. Only developer code registers any (a test-mode switch, the
// manual movement of an item); shortcuts are replaced, never removed.
class KBDDebug {
public:
    using Handler = std::function<void()>;

    KBDDebug() = delete;

    static bool inited();
    // The first call with an item counts: the registry listens on its stage,
    // now or once the item is added to one. Later calls change nothing.
    static void init(const std::shared_ptr<platform::DisplayItem>& object);

    // Registers (or replaces) the shortcut of that key code and Shift state;
    // the further arguments are handed to the handler.
    template <typename F, typename... Args>
    static void setCode(int keyCode, F handler, bool shift = false, Args... args)
    {
        store(codeKey(keyCode, shift), bind(std::move(handler), std::move(args)...));
    }
    // The same for the character a key types ("a", "A", "+").
    template <typename F, typename... Args>
    static void setChar(std::string_view character, F handler, bool shift = false, Args... args)
    {
        store(charKey(character, shift), bind(std::move(handler), std::move(args)...));
    }

    // Forgets the shortcuts and stops listening, as before the first init (tests).
    static void reset();

private:
    template <typename F, typename... Args>
    static Handler bind(F handler, Args... args)
    {
        return [handler = std::move(handler), ... args = std::move(args)]() mutable { handler(args...); };
    }
    static std::string codeKey(int keyCode, bool shift);
    static std::string charKey(std::string_view character, bool shift);
    static void store(std::string key, Handler handler);
};

} // namespace qv
