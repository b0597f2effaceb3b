#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "components/ui/BinaryListSearcher.h"
#include "components/ui/IScrollContent.h"
#include "components/ui/UIAbstract.h"
#include "mail/vo/interfaces/IMessagesData.h"
#include "platform/display/Geometry.h"
#include "platform/events/ListenerScope.h"
#include "utils/SlicedTask.h"

namespace qv::platform {
class Shape;
}

namespace qv::mail {

class DataFactory;
class IMailItem;
class MailItem;

// Settings of one message list.
struct MailsListConfig {
    std::shared_ptr<IMessagesData> messages;
    std::function<std::shared_ptr<MailItem>()> itemGenerator;
    // The factory of the records the list sends; the one that made these settings.
    const DataFactory* records = nullptr;
    platform::Rect area{0, 0, 500, 400};
    std::string align = "center";
    int gap = 1;
    bool isArchive = false;
    unsigned perTick = 500;
    unsigned fps = 24;
};

// One of the store's two lists as a tall column of rows in a scroll pane.
// Every message's place is computed in timer slices; only the rows that meet
// the pane's view exist, taken from a pool of reusable rows. A tap on a row
// sends "list-click" with a ListSelectVO.
class MailsList : public UIAbstract, public IScrollContent {
public:
    // Missing messages or generator: std::invalid_argument with the settings' error text.
    explicit MailsList(MailsListConfig config);
    ~MailsList() override;

    std::shared_ptr<MessageEntity> getMailByID(int32_t id) const;
    bool isResorted() const { return _resorted; }
    // The first layout has ended.
    bool created() const { return _created; }
    void reSort(std::function<void()> callback);
    void setEnabled(bool on);
    void updateContent() override;
    void dispose() override;

    size_t rowsOnShow() const { return _visible.size(); }
    size_t pooledRows() const { return _pool.size(); }
    bool sliceRunning() const { return _slices.running(); }
    // The rows on show with their message's index.
    std::vector<std::pair<int, std::shared_ptr<MailItem>>> shownRows() const;

protected:
    void init() override;

private:
    const MessageList& sequence() const;
    void startSlices(bool layout);
    bool place();
    void finish();
    std::shared_ptr<MailItem> makeRow();
    void getMovie(MessageEntity& m);
    void removeMovie(MessageEntity& m, bool full);
    void onTapped(MailItem* row);
    void drawBacking();

    MailsListConfig _config;
    std::unique_ptr<BinaryListSearcher<platform::Rect>> _finder;
    MessageList _finderList;
    std::unordered_map<int32_t, std::shared_ptr<MessageEntity>> _ids;
    std::map<MessageEntity*, std::pair<std::shared_ptr<MessageEntity>, int>> _visible;
    std::vector<std::shared_ptr<MailItem>> _pool;
    std::shared_ptr<MailItem> _pattern;
    std::shared_ptr<platform::Shape> _backing;
    SlicedTask _slices;
    long _position = -1;
    double _runningY = 0;
    double _rowW = 0, _rowH = 0; // the pattern row's size, read at each tick's start
    bool _layout = true;
    std::function<void()> _resortCallback;
    bool _created = false;
    bool _resorted = false;
    bool _enabled = true;
    platform::ListenerScope _rowListeners; // on every row made, pooled or shown
};

} // namespace qv::mail
