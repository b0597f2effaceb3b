#pragma once

#include <functional>
#include <memory>
#include <string>

#include "mail/vo/interfaces/IMessagesData.h"

namespace qv {
class AsyncQuickSorter;
}

namespace qv::mail {

// Sorts a list of messages by a sort key in the toolkit's timer slices, into
// a new list; records of equal value keep their order. The first slice runs
// inside start, so a short list is sorted before start returns.
class MessagesSorter {
public:
    // Field and direction of a key: dates for "by-date*", senders for
    // "by-sender*", subjects for any other; descending only for "*-descend".
    static bool descending(const std::string& key);

    MessagesSorter(MessageList source, std::string key, std::function<void(MessageList)> done);
    ~MessagesSorter();
    MessagesSorter(const MessagesSorter&) = delete;
    MessagesSorter& operator=(const MessagesSorter&) = delete;

    void start();
    // A sort in progress never calls back.
    void dispose();

private:
    MessageList _source;
    std::string _key;
    std::function<void(MessageList)> _done;
    std::unique_ptr<AsyncQuickSorter> _sorter;
};

} // namespace qv::mail
