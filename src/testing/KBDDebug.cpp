/*
 * Keeps one program-wide table of shortcuts and runs the matching handler when a key is released
 * on the stage. init hooks the key listener to a stage, or waits for its item to reach one; store
 * fills the table, before or after that. Both work on the single Registry, which reset returns to
 * its starting state.
 */
#include "testing/KBDDebug.h"

#include <map>

#include "platform/display/DisplayItem.h"
#include "platform/display/Stage.h"
#include "platform/events/ListenerScope.h"
#include "platform/input/InputEvents.h"
#include "platform/input/KeyEvent.h"
#include "platform/text/Utf8.h"

namespace qv {

namespace {

struct Registry {
    bool listening = false;
    std::weak_ptr<platform::DisplayItem> object;
    // Keys "37_0" (code 37 without Shift) and "a_1" (the character a with Shift).
    std::map<std::string, KBDDebug::Handler, std::less<>> shortcuts;
    platform::ListenerScope listeners;
};

std::string mapKey(std::string name, bool shift)
{
    return name + (shift ? "_1" : "_0");
}

Registry& registry()
{
    static Registry instance;
    return instance;
}

void onKeyUp(platform::Event& e)
{
    auto& key = static_cast<platform::KeyEvent&>(e);
    auto& shortcuts = registry().shortcuts;
    const bool shift = key.shiftKey();
    // The key code is tried first, so a shortcut on the code wins over one on the character: code
    // 65 without Shift looks up "65_0", and only if that is absent "a_0".
    auto it = shortcuts.find(mapKey(std::to_string(key.keyCode()), shift));
    if (it == shortcuts.end() && key.charCode() != 0) {
        std::string character;
        platform::Utf8::append(character, key.charCode());
        it = shortcuts.find(mapKey(character, shift));
    }
    if (it == shortcuts.end())
        return;
    // A copy: the handler may replace its own shortcut.
    KBDDebug::Handler handler = it->second;
    // A developer's handler that fails must not take the program with it.
    try {
        handler();
    } catch (...) {
    }
}

void listenOn(platform::Stage& stage)
{
    registry().listeners.listen(stage, platform::InputEvents::KEY_UP, onKeyUp);
}

} // namespace

bool KBDDebug::inited()
{
    return registry().listening;
}

void KBDDebug::init(const std::shared_ptr<platform::DisplayItem>& object)
{
    auto& r = registry();
    if (!object || r.listening)
        return;
    // Set even while the item still waits for a stage, so inited() can be true before any key is
    // heard.
    r.listening = true;
    r.object = object;
    if (auto* stage = dynamic_cast<platform::Stage*>(object.get()))
        listenOn(*stage);
    else if (auto* stage = object->stage())
        listenOn(*stage);
    else {
        // The listener must remove itself, but its id exists only once listen has returned; the
        // shared cell lets the lambda read it later.
        auto waiting = std::make_shared<platform::EventDispatcher::ListenerId>(0);
        *waiting = r.listeners.listen(*object, platform::DisplayEvents::ADDED_TO_STAGE, [waiting](platform::Event& e) {
            // Items below the object announce their own arrival too.
            auto& r = registry();
            auto item = r.object.lock();
            if (!item || e.target() != item.get() || !item->stage())
                return;
            // Without this, adding the item to a stage again would call listenOn a second time.
            r.listeners.remove(*waiting);
            listenOn(*item->stage());
        });
    }
}

void KBDDebug::reset()
{
    auto& r = registry();
    r.listeners.clear();
    r.shortcuts.clear();
    r.object.reset();
    r.listening = false;
}

std::string KBDDebug::codeKey(int keyCode, bool shift)
{
    return mapKey(std::to_string(keyCode), shift);
}

std::string KBDDebug::charKey(std::string_view character, bool shift)
{
    return mapKey(std::string(character), shift);
}

void KBDDebug::store(std::string key, Handler handler)
{
    registry().shortcuts[std::move(key)] = std::move(handler);
}

} // namespace qv
