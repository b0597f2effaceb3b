#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qv::mail {

class MessageEntity;
using MessageList = std::vector<std::shared_ptr<MessageEntity>>;

// The message store as the views read it. A completed sort puts a new list in
// place of the old one, so a reader takes the list anew after each change.
class IMessagesData {
public:
    virtual ~IMessagesData() = default;
    virtual std::string getInboxSorting() const = 0;
    virtual std::string getArchiveSorting() const = 0;
    virtual const MessageList& getInbox() const = 0;
    virtual const MessageList& getArchive() const = 0;
    virtual bool isParsed() const = 0;
};

} // namespace qv::mail
