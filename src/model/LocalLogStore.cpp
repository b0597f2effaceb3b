/*
 * Turns the database's broadcast events into one answer per call. Each operation queues its
 * callback and then starts the database statement; the matching success or failure event takes the
 * oldest callback of that queue and runs it. Saves, reads and deletes have separate queues, so
 * different kinds may interleave.
 */
#include "model/LocalLogStore.h"

#include "model/sqlite/LocalDatabase.h"
#include "platform/codec/Json.h"

namespace qv {

namespace {

// Removes the callback before it runs, so one that starts another operation of the same kind finds
// the queue already advanced. An empty queue gives an empty function, which the handlers test for.
template <typename Queue>
typename Queue::value_type takeFront(Queue& queue)
{
    if (queue.empty())
        return {};
    auto front = std::move(queue.front());
    queue.pop_front();
    return front;
}

} // namespace

LocalLogStore::LocalLogStore(LocalDatabase& database) : _database(database)
{
    auto saved = [this](bool ok) {
        if (auto done = takeFront(_saves))
            done(ok);
    };
    listen(LocalDatabase::EVENT_LOG_SAVE, [saved] { saved(true); });
    listen(LocalDatabase::EVENT_LOG_SAVE_FAIL, [saved] { saved(false); });

    listen(LocalDatabase::EVENT_GET_FIRST_LOG, [this] {
        auto done = takeFront(_reads);
        if (!done)
            return;
        auto rows = _database.getQueryResult();
        // A missing, non-array or empty result still counts as a successful read, with a null row.
        const Json* row = rows && rows->is_array() && !rows->empty() ? &rows->front() : nullptr;
        done(true, row);
    });
    listen(LocalDatabase::EVENT_GET_FIRST_LOG_FAIL, [this] {
        if (auto done = takeFront(_reads))
            done(false, nullptr);
    });

    auto deleted = [this](bool ok) {
        if (auto done = takeFront(_deletes))
            done(ok);
    };
    listen(LocalDatabase::EVENT_DELETE_LOG, [deleted] { deleted(true); });
    listen(LocalDatabase::EVENT_DELETE_LOG_FAIL, [deleted] { deleted(false); });
}

LocalLogStore::~LocalLogStore() = default;

void LocalLogStore::listen(std::string_view eventName, std::function<void()> handler)
{
    _listeners.listen(_database, std::string(eventName),
                      [handler = std::move(handler)](platform::Event&) { handler(); });
}

void LocalLogStore::saveLog(const LogData& log, Done done)
{
    // Queued before the statement starts, so the callback is in place however soon the event
    // comes.
    _saves.push_back(std::move(done));
    _database.saveLog(log);
}

void LocalLogStore::getFirstLog(RowDone done)
{
    _reads.push_back(std::move(done));
    _database.getFirstLog();
}

void LocalLogStore::deleteLog(const std::string& id, Done done)
{
    _deletes.push_back(std::move(done));
    _database.deleteLog(id);
}

} // namespace qv
