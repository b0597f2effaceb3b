#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "mail/vo/interfaces/IMessagesData.h"

namespace qv::mail {

// The message store as the model drives it. One action at a time: a sort,
// archive or restore starts only after the previous one has called back.
class IMessagesEntity : public IMessagesData {
public:
    // (storage list replaced, after a sort)
    using ListCallback = std::function<void(bool storage, bool sort)>;

    virtual void init(std::function<void()> callback) = 0;
    virtual bool isEmpty(bool storage = false) const = 0;
    virtual bool hasInbox() const = 0;
    virtual bool hasArchive() const = 0;
    virtual std::shared_ptr<MessageEntity> getMessage(int32_t id, bool storage = false) const = 0;
    // The record at that place of the list when it carries the id, else the
    // one the id finds: messages that share an id are told apart by place.
    virtual std::shared_ptr<MessageEntity> getMessageAt(int32_t id, int listIndex, bool storage = false) const = 0;
    virtual void sortList(const std::string& key, bool storage, ListCallback callback = nullptr) = 0;
    // record, when given, is the one meant among messages that share the id.
    virtual void archiveMessage(int32_t id, ListCallback callback = nullptr,
                                std::shared_ptr<MessageEntity> record = nullptr) = 0;
    virtual void restoreMessage(int32_t id, ListCallback callback = nullptr,
                                std::shared_ptr<MessageEntity> record = nullptr) = 0;
    virtual void dispose() = 0;
};

} // namespace qv::mail
