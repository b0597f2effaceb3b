#pragma once

#include <memory>
#include <string>

#include "platform/events/ListenerScope.h"
#include "views/screens/HeaderAndBodyScreen.h"

namespace qv {

class AssetContainer;
class StudentPageHeader;
namespace mail {
class Mail;
}

// The messages panel: the student page header over the mailbox module. It
// starts the module, feeds it and turns the module's reports into events;
// what the module shows is decided inside it.
class MessagesForm2 : public HeaderAndBodyScreen {
public:
    static constexpr const char* INBOX_TITLE = "Messages";
    static constexpr const char* STORAGE_TITLE = "Storage";
    static constexpr const char* STORAGE_LABEL = "Storage";
    static constexpr int DEMO_MESSAGES = 500;

    // demo: the mailbox is fed the demonstration messages (the developer
    // switch); otherwise it starts empty.
    MessagesForm2(std::shared_ptr<AssetContainer> holder, bool demo);
    ~MessagesForm2() override;

    void layout() override;
    void initAssets();
    void enable();
    void disable();
    void shade();
    void unshade();
    void exit();

    const std::shared_ptr<mail::Mail>& mail() const { return _mail; }
    const std::shared_ptr<StudentPageHeader>& header() const { return _header; }
    bool onStoragePage() const { return _storagePage; }

protected:
    double bodyHeight() const override;

private:
    void send(std::string_view event);
    void showInboxHeader();
    void onBack();
    void onStorage();
    void watchSize();
    void endWatch();

    std::shared_ptr<AssetContainer> _holder;
    std::shared_ptr<mail::Mail> _mail;
    std::shared_ptr<StudentPageHeader> _header;
    bool _demo = false;
    bool _storagePage = false;
    bool _started = false;
    int _countdown = 1;
    double _lastWidth = 0, _lastHeight = 0;
    uint64_t _frameListener = 0;
    bool _watching = false;
    platform::ListenerScope _holderListeners;
};

} // namespace qv
