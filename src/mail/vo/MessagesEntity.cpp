/*
 * Keeps the mailbox as two lists, inbox and archive, each paired with a lookup by id. init starts
 * the sliced parsing that fills both; firstSort then orders each list whose key asks for it, and
 * firstSortDone puts the results in place and calls the host back. Later sorts and moves share
 * _actionSorter and _tag, so a new one may start only after the last has called back. After
 * dispose, init, sorts and moves do nothing.
 */
#include "mail/vo/MessagesEntity.h"

#include <algorithm>

#include "mail/constants/ActionsKeys.h"
#include "mail/constants/MailStatuses.h"
#include "mail/constants/SortingTypes.h"
#include "mail/factories/DataFactory.h"
#include "mail/vo/MessageEntity.h"
#include "mail/vo/MessagesSorter.h"
#include "platform/codec/JsonText.h"
#include "platform/core/RunLoop.h"
#include "testing/Debug.h"

namespace qv::mail {

MessagesEntity::MessagesEntity(const DataFactory& records, const Json& input, std::string inboxSorting,
                               std::string archiveSorting, bool headquarters)
    : _records(records), _headquarters(headquarters), _inboxSorting(std::move(inboxSorting)), _archiveSorting(std::move(archiveSorting))
{
    // One copy of the messages, parsed into records a slice a tick; a text
    // round trip of them all here held the loop 120 ms at 10 000.
    Json parsed;
    const Json* data = &input;
    if (input.is_string()) {
        parsed = platform::parseJson(input.get<std::string>());
        data = &parsed;
    }
    if (data->is_object()) {
        auto it = data->find("mails");
        if (it != data->end() && it->is_array())
            _mails = *it;
    }
}

MessagesEntity::~MessagesEntity() { dispose(); }

void MessagesEntity::init(std::function<void()> callback)
{
    // Parsing runs once: a second call returns without using its callback.
    if (_inited || _disposed)
        return;
    _inited = true;
    _initCallback = std::move(callback);
    // parseStep takes one message a call; at 400 a tick, 1000 messages need three ticks, set 41 ms
    // apart (1000 / 24 in whole numbers).
    _parsing.start({TICK_MS, MESSAGES_PER_TICK}, [this] { return parseStep(); }, [this] { firstSort(); });
}

// An id can occur more than once, so each id keeps a list of its records in order of entry.
void MessagesEntity::enter(Lookup& lookup, const std::shared_ptr<MessageEntity>& record)
{
    lookup[record->id()].push_back(record);
}

// Removes this very record by pointer; others with the same id stay, and an id left without
// records loses its entry.
void MessagesEntity::leave(Lookup& lookup, const std::shared_ptr<MessageEntity>& record)
{
    auto it = lookup.find(record->id());
    if (it == lookup.end())
        return;
    auto& same = it->second;
    same.erase(std::remove(same.begin(), same.end(), record), same.end());
    if (same.empty())
        lookup.erase(it);
}

bool MessagesEntity::parseStep()
{
    if (_position >= _mails.size())
        return false;
    auto record = _records.getMessageEntity(_mails[_position++], _headquarters);
    if (record->status() == MailStatuses::STORED) {
        _archive.push_back(record);
        enter(_archiveLookup, record);
    } else {
        _inbox.push_back(record);
        enter(_inboxLookup, record);
    }
    return _position < _mails.size();
}

void MessagesEntity::firstSort()
{
    // Both sorts are counted before either starts; otherwise the first to finish inside start
    // would bring the count to 0 and end the phase with the other list unsorted.
    _sortsRunning = 0;
    const bool sortInbox = _inboxSorting != SortingTypes::NONE;
    const bool sortArchive = _archiveSorting != SortingTypes::NONE;
    if (sortInbox)
        ++_sortsRunning;
    if (sortArchive)
        ++_sortsRunning;
    if (!_sortsRunning)
        return firstSortDone();
    // Both sorters exist before either starts: a short list completes inside start.
    if (sortInbox)
        _inboxSorter = std::make_unique<MessagesSorter>(_inbox, _inboxSorting, [this](MessageList sorted) {
            // Held aside until the other sort is done too, so both lists change together in
            // firstSortDone.
            _sortedInbox = std::make_unique<MessageList>(std::move(sorted));
            if (--_sortsRunning == 0)
                firstSortDone();
        });
    if (sortArchive)
        _archiveSorter = std::make_unique<MessagesSorter>(_archive, _archiveSorting, [this](MessageList sorted) {
            _sortedArchive = std::make_unique<MessageList>(std::move(sorted));
            if (--_sortsRunning == 0)
                firstSortDone();
        });
    if (_inboxSorter)
        _inboxSorter->start();
    if (_archiveSorter)
        _archiveSorter->start();
}

void MessagesEntity::firstSortDone()
{
    if (_sortedInbox)
        _inbox = std::move(*_sortedInbox);
    if (_sortedArchive)
        _archive = std::move(*_sortedArchive);
    _sortedInbox.reset();
    _sortedArchive.reset();
    // Released on a later turn: this runs inside their callbacks.
    if (auto* loop = platform::RunLoop::currentOrNull()) {
        // Shared pointers let the lambda be copied; the empty timeout then frees the sorters after
        // their callbacks have returned.
        std::shared_ptr<MessagesSorter> a(std::move(_inboxSorter)), b(std::move(_archiveSorter));
        loop->setTimeout(0, [a, b] {});
    }
    _parsed = true;
    // Taken out of the member first, so a dispose during the call, which clears the member, does
    // not destroy the running function.
    auto callback = std::move(_initCallback);
    _initCallback = nullptr;
    if (callback)
        callback();
}

bool MessagesEntity::isEmpty(bool storage) const { return storage ? _archive.empty() : _inbox.empty(); }

std::shared_ptr<MessageEntity> MessagesEntity::getMessage(int32_t id, bool storage) const
{
    const Lookup& lookup = storage ? _archiveLookup : _inboxLookup;
    auto it = lookup.find(id);
    // Among records that share the id, the one entered last wins.
    return it == lookup.end() || it->second.empty() ? nullptr : it->second.back();
}

std::shared_ptr<MessageEntity> MessagesEntity::getMessageAt(int32_t id, int listIndex, bool storage) const
{
    const MessageList& list = storage ? _archive : _inbox;
    // An index of -1, a place past the end or a place now held by another id falls back to the
    // lookup.
    if (listIndex >= 0 && static_cast<size_t>(listIndex) < list.size() && list[listIndex]->id() == id)
        return list[listIndex];
    return getMessage(id, storage);
}

void MessagesEntity::sortList(const std::string& key, bool storage, ListCallback callback)
{
    if (_disposed)
        return;
    (storage ? _archiveSorting : _inboxSorting) = key;
    MessageList& list = storage ? _archive : _inbox;
    // The key is already stored, so messages moved into the empty list later are sorted by it. The
    // callback runs before this call returns.
    if (list.empty()) {
        if (callback)
            callback(storage, true);
        return;
    }
    _tag = std::string(storage ? ActionsKeys::SORT_ARCHIVE : ActionsKeys::SORT_INBOX);
    // Replacing the sorter destroys the previous one, and with it any callback still due; hence
    // one action at a time.
    _actionSorter = std::make_unique<MessagesSorter>(list, key, [this, storage, callback](MessageList sorted) {
        (storage ? _archive : _inbox) = std::move(sorted);
        _tag.clear();
        if (callback)
            callback(storage, true);
    });
    _actionSorter->start();
}

void MessagesEntity::archiveMessage(int32_t id, ListCallback callback, std::shared_ptr<MessageEntity> record)
{
    move(true, id, std::move(callback), std::move(record));
}

void MessagesEntity::restoreMessage(int32_t id, ListCallback callback, std::shared_ptr<MessageEntity> record)
{
    move(false, id, std::move(callback), std::move(record));
}

void MessagesEntity::move(bool archive, int32_t id, ListCallback callback, std::shared_ptr<MessageEntity> record)
{
    if (_disposed)
        return;
    MessageList& source = archive ? _inbox : _archive;
    MessageList& destination = archive ? _archive : _inbox;
    Lookup& sourceLookup = archive ? _inboxLookup : _archiveLookup;
    Lookup& destinationLookup = archive ? _archiveLookup : _inboxLookup;
    _tag = std::string(archive ? ActionsKeys::ARCHIVE_MESSAGE : ActionsKeys::RESTORE_MESSAGE);
    if (!record || record->id() != id)
        record = getMessage(id, !archive);
    // The place recorded at the last selection first; a stale one is found again.
    auto at = source.end();
    if (record) {
        const int index = record->getIndex();
        // Compares the pointer, not the id, since another message may share the id.
        if (index >= 0 && static_cast<size_t>(index) < source.size() && source[index] == record)
            at = source.begin() + index;
        else
            at = std::find(source.begin(), source.end(), record);
    }
    if (at == source.end()) {
        // Nothing to move: end like a sort that changed nothing, so the host is
        // never left waiting and no success is claimed.
        Debug::msg("messages: no message " + std::to_string(id) + (archive ? " to archive" : " to restore"));
        _tag.clear();
        if (callback)
            callback(!archive, true);
        return;
    }
    if (archive)
        record->setStored();
    else
        record->setRestored();
    // Lookups and lists change together, so a message found by id is in the matching list. The
    // local record keeps it alive through the erase.
    leave(sourceLookup, record);
    enter(destinationLookup, record);
    source.erase(at);
    destination.push_back(record);
    const std::string key = archive ? _archiveSorting : _inboxSorting;
    _actionSorter = std::make_unique<MessagesSorter>(destination, key, [this, archive, callback](MessageList sorted) {
        (archive ? _archive : _inbox) = std::move(sorted);
        _tag.clear();
        // Names the destination as the changed list: archiving reports (true, false), restoring
        // (false, false).
        if (callback)
            callback(archive, false);
    });
    _actionSorter->start();
}

void MessagesEntity::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    // Parsing and sorters stop before the records are reset, so no late step adds a record or
    // swaps a list.
    _parsing.stop();
    for (auto* sorter : {&_inboxSorter, &_archiveSorter, &_actionSorter})
        if (*sorter)
            (*sorter)->dispose();
    for (auto* list : {&_inbox, &_archive})
        for (auto& m : *list)
            m->dispose();
    // These can hold the same records as the lists above; a second dispose of a record only resets
    // it again.
    for (auto* list : {&_sortedInbox, &_sortedArchive})
        if (*list)
            for (auto& m : **list)
                m->dispose();
    _initCallback = nullptr;
}

} // namespace qv::mail
