/*
 * Asks the server which lessons to download first for an account's students and keeps the answer
 * as one flat list of per-student records. The account comes from two suppliers, so setAccounts()
 * must run before getLessonDownloadPriorities(). That call builds the parameters, _sender posts
 * them, readAnswer() stores a successful reply, and getStudentBookmark() then searches the stored
 * list.
 */
#include "downloading/AssetDownloading.h"

#include "constants/Config.h"
#include "model/Communications.h"
#include "model/LoaderEvents.h"
#include "model/QVModel.h"
#include "model/TextLoader.h"
#include "model/data/Parent.h"
#include "model/data/StudentSubscription.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "platform/codec/Json.h"
#include "platform/codec/JsonText.h"
#include "platform/core/RunLoop.h"
#include "testing/Debug.h"
#include "utils/Compress.h"
#include "utils/FirstCall.h"
#include "utils/JsonNumber.h"

namespace qv {

namespace {

std::shared_ptr<AssetDownloading>& slot()
{
    // Built at first use, so it does not depend on the order in which other statics are set up.
    static std::shared_ptr<AssetDownloading> instance;
    return instance;
}

} // namespace

std::shared_ptr<AssetDownloading> AssetDownloading::getInstance()
{
    if (!slot())
        slot() = std::make_shared<AssetDownloading>(Token{});
    return slot();
}

bool AssetDownloading::exists() { return slot() != nullptr; }

// Only the slot's share is dropped: another holder keeps the old object alive, while the next
// getInstance() makes a new one with no accounts set.
void AssetDownloading::destroyInstance() { slot().reset(); }

AssetDownloading::AssetDownloading(Token) { _sender = &AssetDownloading::sendToServer; }

// Ends the token, so that a reply arriving later finds its watch expired and leaves the members
// alone.
AssetDownloading::~AssetDownloading() { _life.end(); }

void AssetDownloading::setAccounts(std::function<std::shared_ptr<Parent>()> parent,
    std::function<std::vector<std::int32_t>()> students)
{
    _parentSource = std::move(parent);
    _studentsSource = std::move(students);
}

void AssetDownloading::setAccounts(std::function<std::shared_ptr<StudentSubscriptionData>()> accounts)
{
    // An empty supplier clears both sources, and the next request then ends with NO_ACCOUNTS.
    if (!accounts) {
        setAccounts(nullptr, nullptr);
        return;
    }
    // The lambdas keep the supplier, not its data, so each request sees the account as it is then.
    _parentSource = [accounts] {
        auto held = accounts();
        return held ? held->getParentData() : nullptr;
    };
    _studentsSource = [accounts] {
        std::vector<std::int32_t> ids;
        if (auto held = accounts())
            for (const auto& student : held->getSubscribedStudentsOnDevice())
                if (student)
                    ids.push_back(student->id);
        return ids;
    };
}

void AssetDownloading::getLessonDownloadPriorities(Callback callback)
{
    _parent = _parentSource ? _parentSource() : nullptr;
    _studentIDs = _studentsSource ? _studentsSource() : std::vector<std::int32_t>{};
    if (!_parent || _studentIDs.empty()) {
        Debug::msg("The 'parent' and 'studentIDs' properties must be set to use the 'getLessonDownloadPriories' call");
        // The caller is told, so that a waiting queue goes on.
        if (callback)
            platform::RunLoop::current().setTimeout(0, [callback] {
                callback(Json{{"success", false}, {"status", "NO_ACCOUNTS"}});
            });
        return;
    }
    std::string ids;
    // The comma goes before each id but the first: ids 7 and 12 give "7,12".
    for (size_t i = 0; i < _studentIDs.size(); ++i)
        ids += (i ? "," : "") + std::to_string(_studentIDs[i]);
    Json params = {{"parentEmail", _parent->email}, {"studentIDCol", ids}};
    LifeToken::Watch alive = _life.watch();
    _sender(params, [this, alive, callback](const Json& answer) {
        // A destroyed object skips only the storing; the callback still gets the answer, as it
        // does when the reply reports failure.
        if (!alive.expired())
            if (Communications::replySucceeded(answer))
                readAnswer(answer);
        if (callback)
            callback(answer);
    });
}

void AssetDownloading::readAnswer(const Json& answer)
{
    std::vector<DownloadPriorityLesson> list;
    const Json* data = answer.contains("data") ? &answer["data"] : nullptr;
    if (data && data->is_object() && data->contains("lessonCheckData") && (*data)["lessonCheckData"].is_array()) {
        for (const auto& student : (*data)["lessonCheckData"]) {
            if (!student.is_object())
                continue;
            // A missing, non-integer or out-of-range id leaves 0, and the records are still kept
            // under it.
            std::int32_t studentId = 0;
            if (auto it = student.find("studentId"); it != student.end() && it->is_number_integer())
                studentId = JsonNumber::inRange(*it).value_or(0);
            auto records = student.find("lessonCheckData");
            if (records == student.end() || !records->is_array())
                continue;
            for (const auto& record : *records) {
                DownloadPriorityLesson lesson;
                lesson.studentId = studentId;
                lesson.setFieldsFromObject(record);
                list.push_back(std::move(lesson));
            }
        }
    }
    // The list is replaced whole, not merged. A successful reply without lesson data stores an
    // empty list and still counts as having data.
    _downloadLessonPriorities = std::move(list);
    setHasData(true);
}

std::optional<DownloadPriorityLesson> AssetDownloading::getStudentBookmark(std::int32_t studentId) const
{
    if (!_downloadLessonPriorities)
        return std::nullopt;
    // The first record of priority 1 wins; no match gives the same empty result as no data.
    for (const auto& record : *_downloadLessonPriorities)
        if (record.studentId == studentId && record.priority == 1)
            return record;
    return std::nullopt;
}

void AssetDownloading::sendToServer(const Json& params, Callback reply)
{
    auto& loop = platform::RunLoop::current();
    Json request = params;
    request["cmd"] = std::string(Communications::CALL_LESSONS_TO_DOWNLOAD);
    request["productcode"] = Config::COURSE_ID;
    if (!QVModel::isConnected()) {
        // Answered on a later turn of the loop, so the callback does not run before the caller's
        // own call has returned.
        loop.setTimeout(0, [reply] { reply(Communications::OFFLINE_CALL_RESPONSE()); });
        return;
    }
    auto loader = std::make_shared<TextLoader>(loop);
    // Loaded and error share this one finisher, and only the first to arrive is answered.
    auto finish = firstCallOnly([loader, reply, &loop](const Json& answer) {
        // The loaded listener holds the loader that holds it; removing the listeners breaks that
        // circle so the loader can be freed.
        loader->removeAllEventListeners();
        // Keeps the loader alive until a later turn, because this code runs inside the loader's
        // own event.
        loop.post([keep = loader] {});
        reply(answer);
    });
    loader->addEventListener(std::string(LoaderEvents::EVENT_LOADED), [loader, finish](platform::Event&) {
        std::string raw = loader->getText().value_or("");
        std::string decoded = raw.empty() ? std::string() : Compress::decodeGZDecompressString(raw);
        Json answer = platform::parseJson(decoded);
        // A body that does not parse to a JSON object becomes the failure response, so the reply
        // callback gets an object it can examine.
        if (answer.is_discarded() || !answer.is_object())
            answer = Communications::COMM_FAILURE_RESPONSE();
        finish(answer);
    });
    loader->addEventListener(std::string(LoaderEvents::EVENT_ERROR),
        [finish](platform::Event&) { finish(Communications::OFFLINE_CALL_RESPONSE()); });
    loader->postWithData(Config::SERVER_IP, {{"req", Compress::compressGZEncodeString(request.dump())}});
}

} // namespace qv
