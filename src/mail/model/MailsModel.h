/*
 * Declares a model that listeners read back: an announcement carries just a key, and the getters
 * supply the state, overlay or message id behind it. The setters are private, so state changes
 * pass through the public steps, which keep value and announcement together.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mail/main/MailConfig.h"
#include "mail/vo/ListSelectVO.h"
#include "platform/events/EventDispatcher.h"

namespace qv::mail {

class DataFactory;
class IMessagesData;
class IMessagesEntity;
class MessageEntity;

// The module's state, the open message and the message store; every change
// is announced as a ModelEvent with its update key.
class MailsModel : public platform::EventDispatcher {
public:
    // The store is made by the module's record factory, handed by the facade.
    MailsModel(MailConfig config, const DataFactory& records);
    ~MailsModel() override;

    const std::string& getState() const { return _state; }
    const std::string& getOverlay() const { return _overlay; }
    const std::shared_ptr<MessageEntity>& getOverlayData() const { return _overlayData; }
    // Empty except while a message is being read, archived or restored.
    std::optional<int32_t> getStateData() const { return _stateData; }
    std::string defaultState() const;
    bool isEmptyList(bool storage = false) const;
    bool isStartPage() const;
    // The same object as store gives, seen through the narrower interface; null before data
    // arrives.
    std::shared_ptr<IMessagesData> mailsEntity() const;
    const std::shared_ptr<IMessagesEntity>& store() const { return _store; }
    const MailConfig& config() const { return _config; }

    void init();
    void setMailData(const Json& input);
    void appReady();
    // true means the archive and false the inbox, here and in the other storage flags.
    void changeList(bool storage);
    void listSelect(const ListSelectVO& selection, bool storage);
    void changeSorting(const std::string& key);
    void archiveRestore(bool archive, int32_t id);
    void closeOverlay();
    void show() {}
    void hide();
    void dispose();
    bool isDisposed() const { return _disposed; }

private:
    void setState(std::string_view state);
    void setOverlay(std::string_view overlay, std::shared_ptr<MessageEntity> data);
    void announce(std::string_view key);
    void listUpdated(bool storage, bool sort);

    MailConfig _config;
    // Held by reference, so the factory must outlive the model.
    const DataFactory& _records;
    std::string _state;
    std::string _overlay;
    std::shared_ptr<MessageEntity> _overlayData;
    std::optional<int32_t> _stateData;
    // Made once by setMailData and kept after dispose, when it is disposed but not released.
    std::shared_ptr<IMessagesEntity> _store;
    bool _inited = false;
    bool _disposed = false;
};

} // namespace qv::mail
