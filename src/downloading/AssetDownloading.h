#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "downloading/DownloadPriorityLesson.h"
#include "model/QVSubModel.h"
#include "platform/codec/JsonFwd.h"
#include "platform/core/LifeToken.h"

namespace qv {

class Parent;
class StudentSubscriptionData;

// The lesson download priorities of the students on this device, asked of
// the core server in one command. Every caller gets its own answer: a second
// request does not take over the first one's callback.
class AssetDownloading : public QVSubModel {
public:
    using Callback = std::function<void(const Json& answer)>;
    // Sends one command with its parameters and hands the reply back; the
    // default goes through the core server's endpoint.
    using Sender = std::function<void(const Json& params, Callback reply)>;

    static std::shared_ptr<AssetDownloading> getInstance();
    static bool exists();
    static void destroyInstance();

    void getLessonDownloadPriorities(Callback callback);
    const std::optional<std::vector<DownloadPriorityLesson>>& downloadLessonPriorities() const
    {
        return _downloadLessonPriorities;
    }
    std::optional<DownloadPriorityLesson> getStudentBookmark(std::int32_t studentId) const;

    const std::shared_ptr<Parent>& parent() const { return _parent; }
    const std::vector<std::int32_t>& studentIDs() const { return _studentIDs; }

    void setSender(Sender sender) { _sender = std::move(sender); }
    // Where the parent and the students come from; none until given.
    void setAccounts(std::function<std::shared_ptr<Parent>()> parent,
        std::function<std::vector<std::int32_t>()> students);
    // The parent and the subscribed students on this device, of the accounts
    // submodel the lookup gives at each ask (none once its model went).
    void setAccounts(std::function<std::shared_ptr<StudentSubscriptionData>()> accounts);

    // Builds the list from a successful answer.
    void readAnswer(const Json& answer);

    AssetDownloading(const AssetDownloading&) = delete;
    AssetDownloading& operator=(const AssetDownloading&) = delete;
    ~AssetDownloading() override;

private:
    struct Token {};

public:
    explicit AssetDownloading(Token);

private:
    static void sendToServer(const Json& params, Callback reply);

    std::shared_ptr<Parent> _parent;
    std::vector<std::int32_t> _studentIDs;
    std::optional<std::vector<DownloadPriorityLesson>> _downloadLessonPriorities;
    Sender _sender;
    std::function<std::shared_ptr<Parent>()> _parentSource;
    std::function<std::vector<std::int32_t>()> _studentsSource;
    LifeToken _life;
};

} // namespace qv
