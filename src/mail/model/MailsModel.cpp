/*
 * Moves the mailbox through its states and tells listeners of each step. Data makes the store,
 * whose completion callback leads to INITIALIZED; appReady then passes through LAUNCHED to the
 * inbox, its empty form or the blocked state. Sorting and moving messages announce a start, leave
 * the work to the store and end in listUpdated, which announces the result. The id of the message
 * concerned is held only from the start of such a step to its end.
 */
#include "mail/model/MailsModel.h"

#include "mail/constants/ActionsKeys.h"
#include "mail/constants/AppStates.h"
#include "mail/constants/MailStatuses.h"
#include "mail/events/ModelEvent.h"
#include "mail/factories/DataFactory.h"
#include "mail/vo/MessageEntity.h"
#include "mail/vo/interfaces/IMessagesEntity.h"

namespace qv::mail {

MailsModel::MailsModel(MailConfig config, const DataFactory& records)
    : _config(std::move(config)), _records(records), _state(AppStates::NONE), _overlay(AppStates::NONE)
{
}

MailsModel::~MailsModel() = default;

void MailsModel::announce(std::string_view key)
{
    ModelEvent e{std::string(key)};
    dispatchEvent(e);
}

// Setting the current state again announces nothing, and a disposed model keeps its last state.
void MailsModel::setState(std::string_view state)
{
    if (_disposed || _state == state)
        return;
    _state = std::string(state);
    announce(ActionsKeys::APP_STATE_CHANGED);
}

void MailsModel::setOverlay(std::string_view overlay, std::shared_ptr<MessageEntity> data)
{
    // State and message are compared together, so opening another message while details are
    // showing is still announced. There is no check for disposal, because dispose closes the
    // overlay through here.
    if (_overlay == overlay && _overlayData == data)
        return;
    _overlay = std::string(overlay);
    _overlayData = std::move(data);
    announce(ActionsKeys::OVERLAY_STATE_CHANGED);
}

void MailsModel::closeOverlay() { setOverlay(AppStates::NONE, nullptr); }

std::string MailsModel::defaultState() const
{
    if (_config.blocked())
        return std::string(AppStates::BLOCKED);
    return std::string(isEmptyList(false) ? AppStates::INBOX_EMPTY : AppStates::INBOX);
}

// Having no store counts as empty, so a launch without data shows the empty inbox.
bool MailsModel::isEmptyList(bool storage) const { return !_store || _store->isEmpty(storage); }

// Every state but the two archive ones counts as the start page, NONE and HIDDEN included.
bool MailsModel::isStartPage() const { return _state != AppStates::ARCHIVED && _state != AppStates::ARCHIVED_EMPTY; }

std::shared_ptr<IMessagesData> MailsModel::mailsEntity() const { return _store; }

void MailsModel::init()
{
    if (_inited || _disposed)
        return;
    _inited = true;
    // A blocked module needs no data and is initialized at once.
    if (_config.blocked()) {
        setState(AppStates::INITIALIZED);
        return;
    }
    if (!_config.mailData().is_null()) {
        setMailData(_config.mailData());
        return;
    }
    // Data handed over earlier is being parsed, or is ready: the state it
    // called for stands.
    if (!_store)
        setState(AppStates::PENDING_DATA);
}

void MailsModel::setMailData(const Json& input)
{
    // The first data wins; later calls are ignored.
    if (_store || _disposed)
        return;
    // Must come before the store's init, whose callback accepts just this state or PENDING_DATA as
    // a start in progress.
    setState(AppStates::INITIALIZING);
    _store = _records.getMessagesEntity(input, _config.inboxSorting(), _config.archiveSorting(),
                                                          _config.headquarters());
    _store->init([this] {
        // A start that has moved on (a blocked module launched meanwhile) keeps its state.
        if (_state == AppStates::INITIALIZING || _state == AppStates::PENDING_DATA)
            setState(AppStates::INITIALIZED);
    });
}

void MailsModel::appReady()
{
    if (_disposed)
        return;
    setState(AppStates::LAUNCHED);
    setState(defaultState());
}

void MailsModel::changeList(bool storage)
{
    if (storage)
        setState(isEmptyList(true) ? AppStates::ARCHIVED_EMPTY : AppStates::ARCHIVED);
    else
        setState(isEmptyList(false) ? AppStates::INBOX_EMPTY : AppStates::INBOX);
}

void MailsModel::listSelect(const ListSelectVO& selection, bool storage)
{
    if (!_store || _disposed)
        return;
    auto record = _store->getMessageAt(selection.mailID, selection.listIndex, storage);
    if (!record)
        return;
    // A row outside the visible table reports -1: the record keeps its place then.
    if (selection.listIndex >= 0)
        record->setIndex(selection.listIndex);
    setOverlay(AppStates::MAIL_DETAILS, record);
    if (record->status() == MailStatuses::UNREAD) {
        // Marked before the announcement, so listeners find the message already read. With id 42,
        // getStateData gives 42 during the announcement and is empty afterwards.
        record->setRead();
        _stateData = record->id();
        announce(ActionsKeys::MAIL_READ);
        _stateData.reset();
    }
}

void MailsModel::changeSorting(const std::string& key)
{
    if (_disposed)
        return;
    announce(ActionsKeys::MAILS_SORTING);
    // With no store the sorting ends at once, so whoever heard it start also hears it end.
    if (!_store) {
        listUpdated(!isStartPage(), true);
        return;
    }
    _store->sortList(key, !isStartPage(), [this](bool storage, bool sort) { listUpdated(storage, sort); });
}

void MailsModel::archiveRestore(bool archive, int32_t id)
{
    if (_disposed)
        return;
    // The open message is the one meant when several share its id.
    auto record = _overlayData;
    closeOverlay();
    // Stays set after this call returns if the store finishes later; listUpdated clears it.
    _stateData = id;
    announce(archive ? ActionsKeys::MAIL_ARCHIVE : ActionsKeys::MAIL_RESTORE);
    auto done = [this](bool storage, bool sort) { listUpdated(storage, sort); };
    if (!_store) {
        listUpdated(archive, true);
        return;
    }
    if (archive)
        _store->archiveMessage(id, done, record);
    else
        _store->restoreMessage(id, done, record);
}

// With sort false, storage tells archived from restored. If message 7 was the last in the open
// inbox and is archived, the order is ARCHIVE_CHANGED, then the state INBOX_EMPTY, then
// MAIL_ARCHIVED with 7 still readable.
void MailsModel::listUpdated(bool storage, bool sort)
{
    if (_disposed)
        return;
    announce(storage ? ActionsKeys::ARCHIVE_CHANGED : ActionsKeys::INBOX_CHANGED);
    if (_state == AppStates::INBOX && isEmptyList(false))
        setState(AppStates::INBOX_EMPTY);
    if (_state == AppStates::ARCHIVED && isEmptyList(true))
        setState(AppStates::ARCHIVED_EMPTY);
    if (sort) {
        // A move that found nothing ends here too: the wait ends, no success claimed.
        _stateData.reset();
        announce(ActionsKeys::MAILS_SORTED);
        return;
    }
    announce(storage ? ActionsKeys::MAIL_ARCHIVED : ActionsKeys::MAIL_RESTORED);
    _stateData.reset();
}

void MailsModel::hide()
{
    closeOverlay();
    setState(AppStates::HIDDEN);
}

void MailsModel::dispose()
{
    if (_disposed)
        return;
    // Set first, so that a store callback arriving from here on is ignored by listUpdated and
    // setState.
    _disposed = true;
    closeOverlay();
    announce(ActionsKeys::APP_DISPOSED);
    if (_store)
        _store->dispose();
}

} // namespace qv::mail
