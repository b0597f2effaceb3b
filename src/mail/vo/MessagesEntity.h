#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "mail/vo/interfaces/IMessagesEntity.h"
#include "platform/codec/Json.h"
#include "utils/SlicedTask.h"

namespace qv::mail {

class DataFactory;
class MessagesSorter;

// The message store: parses the messages input in timer slices into an inbox
// and a storage list with lookups by id, sorts the lists in slices, and moves
// messages between them. A list in place is only ever swapped for a sorted
// copy once that sort has completed, so the shown order is never half sorted.
class MessagesEntity : public IMessagesEntity {
public:
    static constexpr unsigned MESSAGES_PER_TICK = 400;
    static constexpr int64_t TICK_MS = 1000 / 24;

    // input: {"mails": [...]} or its JSON text; anything else is an empty mailbox.
    // The records are made by the factory that made the store.
    MessagesEntity(const DataFactory& records, const Json& input, std::string inboxSorting, std::string archiveSorting,
                   bool headquarters = false);
    ~MessagesEntity() override;

    void init(std::function<void()> callback) override;
    bool isEmpty(bool storage = false) const override;
    bool hasInbox() const override { return !_inbox.empty(); }
    bool hasArchive() const override { return !_archive.empty(); }
    std::shared_ptr<MessageEntity> getMessage(int32_t id, bool storage = false) const override;
    std::shared_ptr<MessageEntity> getMessageAt(int32_t id, int listIndex, bool storage = false) const override;
    void sortList(const std::string& key, bool storage, ListCallback callback = nullptr) override;
    void archiveMessage(int32_t id, ListCallback callback = nullptr,
                        std::shared_ptr<MessageEntity> record = nullptr) override;
    void restoreMessage(int32_t id, ListCallback callback = nullptr,
                        std::shared_ptr<MessageEntity> record = nullptr) override;
    void dispose() override;

    std::string getInboxSorting() const override { return _inboxSorting; }
    std::string getArchiveSorting() const override { return _archiveSorting; }
    const MessageList& getInbox() const override { return _inbox; }
    const MessageList& getArchive() const override { return _archive; }
    bool isParsed() const override { return _parsed; }
    // The running action's tag, "" when none.
    const std::string& tag() const { return _tag; }
    unsigned parseTicks() const { return _parsing.ticks(); }

private:
    using Lookup = std::unordered_map<int32_t, MessageList>;

    bool parseStep();
    void firstSort();
    void firstSortDone();
    void move(bool archive, int32_t id, ListCallback callback, std::shared_ptr<MessageEntity> record);
    static void enter(Lookup& lookup, const std::shared_ptr<MessageEntity>& record);
    static void leave(Lookup& lookup, const std::shared_ptr<MessageEntity>& record);

    Json _mails = Json::array();
    const DataFactory& _records;
    bool _headquarters = false;
    std::string _inboxSorting;
    std::string _archiveSorting;
    MessageList _inbox;
    MessageList _archive;
    Lookup _inboxLookup;
    Lookup _archiveLookup;
    std::string _tag;
    std::unique_ptr<MessagesSorter> _inboxSorter;
    std::unique_ptr<MessagesSorter> _archiveSorter;
    std::unique_ptr<MessagesSorter> _actionSorter;
    std::unique_ptr<MessageList> _sortedInbox;
    std::unique_ptr<MessageList> _sortedArchive;
    int _sortsRunning = 0;
    std::function<void()> _initCallback;
    SlicedTask _parsing;
    size_t _position = 0;
    bool _inited = false;
    bool _parsed = false;
    bool _disposed = false;
};

} // namespace qv::mail
