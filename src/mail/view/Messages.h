#pragma once

#include <memory>
#include <string>

#include "mail/view/ViewAbstract.h"
#include "mail/vo/MessagesConfig.h"
#include "platform/events/ListenerScope.h"

namespace qv {
class Scroller;
}

namespace qv::platform {
class Shape;
}

namespace qv::mail {

class DataFactory;
class MailsList;
class NoMails;
class SortingsEntity;
class UIFactory;

// The mailbox page: the ring binder with the three sort headers, the inbox
// and the storage list in their scroll panes, and the "no messages" and
// "blocked" notices. Taps become actions; the page follows the model's state.
class Messages : public ViewAbstract {
public:
    static constexpr double PANE_WIDTH = 1740;
    static constexpr double PANE_HEIGHT = 710;
    static constexpr int ROW_GAP = 15;

    // Its parts come from the module's factories, handed by the facade.
    Messages(MessagesConfig config, const UIFactory& widgets, const DataFactory& records);
    ~Messages() override;

    void update(std::string_view key) override;
    void enable();
    void disable();
    void resize(const platform::Rect& area);
    void dispose() override;

    const std::shared_ptr<platform::Container>& page() const { return _page; }
    const std::shared_ptr<MailsList>& inboxList() const { return _inboxList; }
    const std::shared_ptr<MailsList>& storageList() const { return _storageList; }
    const std::shared_ptr<Scroller>& inboxPane() const { return _inboxPane; }
    const std::shared_ptr<Scroller>& storagePane() const { return _storagePane; }
    const std::shared_ptr<NoMails>& emptyIcon() const { return _emptyIcon; }
    const std::shared_ptr<NoMails>& blockIcon() const { return _blockIcon; }
    const std::shared_ptr<SortingsEntity>& sorting() const { return _sorting; }

protected:
    void init() override;

private:
    void build();
    void listsReady();
    void updateState();
    void raiseCovers();
    void reSorted();
    std::shared_ptr<Scroller> makePane();
    void wire(const std::shared_ptr<Scroller>& pane, const std::shared_ptr<MailsList>& list, bool storage);

    MessagesConfig _config;
    const UIFactory& _widgets;
    const DataFactory& _records;
    std::shared_ptr<platform::Container> _page;
    std::shared_ptr<platform::Shape> _fitArea;
    std::shared_ptr<NoMails> _blockIcon;
    std::shared_ptr<NoMails> _emptyIcon;
    std::shared_ptr<Scroller> _inboxPane;
    std::shared_ptr<Scroller> _storagePane;
    std::shared_ptr<MailsList> _inboxList;
    std::shared_ptr<MailsList> _storageList;
    std::shared_ptr<SortingsEntity> _sorting;
    bool _pendingEnable = false;
    bool _pendingDisable = false;
    bool _ready = false;
    bool _pageBuilt = false;
    platform::ListenerScope _listeners; // on the panes, the lists and the sorting
};

} // namespace qv::mail
