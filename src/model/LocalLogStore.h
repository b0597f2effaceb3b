#pragma once

#include <deque>
#include <vector>

#include "model/ILogStore.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerScope.h"

namespace qv {

class LocalDatabase;

// Log records in the course database's "log" table. The database announces
// each outcome by event, in the order the statements were queued, so each
// kind of operation keeps its callbacks in that order. Only this store may
// run the database's log operations, or the orders would mix.
class LocalLogStore : public ILogStore {
public:
    explicit LocalLogStore(LocalDatabase& database);
    ~LocalLogStore() override;
    LocalLogStore(const LocalLogStore&) = delete;
    LocalLogStore& operator=(const LocalLogStore&) = delete;

    void saveLog(const LogData& log, Done done) override;
    void getFirstLog(RowDone done) override;
    void deleteLog(const std::string& id, Done done) override;

private:
    void listen(std::string_view eventName, std::function<void()> handler);

    LocalDatabase& _database;
    std::deque<Done> _saves;
    std::deque<RowDone> _reads;
    std::deque<Done> _deletes;
    platform::ListenerScope _listeners; // on the database
};

} // namespace qv
