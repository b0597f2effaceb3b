/*
 * Builds the JSON of each server command, sends it and brings the answer back to the caller's
 * callback. The command builders at the end only fill in parameters; createHTTPService adds the
 * common fields, stores the callback and either posts the request or, while offline, answers on
 * the spot. A loader's report arrives in onLoaded or onError, which take the request out of the
 * shared State, record its size and history, and run a stored callback through callStored. State
 * keeps one callback per command but one entry per request in flight, so two sends of the same
 * command share the later callback. Anything meant for traces, history or error texts goes through
 * redacted first, while the wire gets the full parameters.
 */
#include "model/Communications.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "constants/Config.h"
#include "model/ICommunicationsModel.h"
#include "model/LoaderEvents.h"
#include "model/TextLoader.h"
#include "model/data/AnswerData.h"
#include "model/data/LogData.h"
#include "model/data/NumberText.h"
#include "model/data/Sketch.h"
#include "model/data/ViewsData.h"
#include "platform/codec/Json.h"
#include "platform/codec/JsonText.h"
#include "platform/core/RunLoop.h"
#include "platform/device/DeviceInfo.h"
#include "testing/CommTrace.h"
#include "testing/ServerResponseTimes.h"
#include "utils/Compress.h"

namespace qv {

namespace {

constexpr std::string_view CLASS_NAME = "Communications";
// Counted in UTF-8 characters, not bytes, because firstCharacters does the cutting.
constexpr size_t RESULT_QUOTE_LENGTH = 90;
// Keys are compared exactly, case included. A builder that sends a password under a new key needs
// that key here too, or its value shows up in traces, history and error texts.
constexpr std::array<std::string_view, 3> PASSWORD_KEYS = {"password", "currentParentPass", "newParentPass"};

// One request on the wire. The shared pointer keeps the loader alive until it reports, and the
// redacted text is kept so that an error detail can quote the request without its passwords.
struct InFlight {
    std::shared_ptr<TextLoader> loader;
    std::string command;
    std::string redactedJson;
};

// Everything the gateway remembers between calls. reset() replaces it as a whole, so a new member
// returns to its default there without further code.
struct State {
    int64_t timeoutMs = TextLoader::DEFAULT_TIMEOUT_MS;
    // The last callback given for each command. An entry stays after its reply has been delivered
    // and is replaced only by the next send of that command or by reset().
    std::map<std::string, Communications::Callback, std::less<>> cbFunctions;
    // Keyed by the loader's address, which is what the event listeners capture; an entry exists
    // exactly as long as the request is unanswered.
    std::map<TextLoader*, InFlight> paramsHash;
    std::string lastRequest;
    std::string prevRequest;
    std::string lastResponse;
    std::string prevResponse;
};

State& state()
{
    // Built on first use, so callers need no particular initialisation order among source files.
    static State s;
    return s;
}

// JSON text that never throws on text that is not UTF-8.
std::string jsonText(const Json& object)
{
    // The indent of -1 gives one line without padding. The replace handler puts U+FFFD where bytes
    // are not valid UTF-8; the library's default handler would throw instead.
    return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string idText(int id) { return std::to_string(id); }

// Milliseconds as decimal digits without fraction.
std::string msText(double ms) { return std::isfinite(ms) ? std::to_string(std::llround(ms)) : "0"; }

// The same rounding as msText, for commands that take the time as a JSON number: 1499.5 gives
// 1500, and NaN or infinity gives 0.
long long msNumber(double ms) { return std::isfinite(ms) ? std::llround(ms) : 0; }

// A one-line summary of the device for the account download.
std::string systemInfo()
{
    using platform::DeviceInfo;
    return "os=" + DeviceInfo::osName() + ",cpu=" + DeviceInfo::cpuArchitecture() + ","
        + std::to_string(DeviceInfo::addressSize()) + "bit,screen=" + std::to_string(DeviceInfo::screenWidth()) + "x"
        + std::to_string(DeviceInfo::screenHeight()) + "@" + NumberText::format(DeviceInfo::screenDpi()) + "dpi";
}

// Hands a reply to the command's stored callback. A command that was never sent, or was sent with
// an empty callback, is passed over silently, which is why builders may be given an empty
// Callback.
void callStored(const std::string& command, const Json& reply)
{
    auto it = state().cbFunctions.find(command);
    if (it == state().cbFunctions.end() || !it->second)
        return;
    // A copy: the callback may send the same command and replace itself.
    Communications::Callback callback = it->second;
    callback(reply);
}

// Takes the request of a loader that reported; the loader itself goes at the
// loop's next turn, since its own send is still running.
std::optional<InFlight> takeRequest(TextLoader* loader)
{
    // Extracting the entry before any callback runs means requestsInFlight() no longer counts this
    // request, and a second report from the same loader finds nothing and is ignored.
    auto node = state().paramsHash.extract(loader);
    if (node.empty())
        return std::nullopt;
    InFlight request = std::move(node.mapped());
    request.loader->removeAllEventListeners();
    platform::RunLoop::current().post([keep = request.loader] {});
    return request;
}

void relayError(const std::string& command, const std::string& detail, const std::string& shortDetail)
{
    // Without a model the error has no receiver and is dropped; the callback is still served by
    // the caller of this function.
    if (auto* model = Communications::model())
        model->dispatchCommError(command, detail, shortDetail);
}

// Handles a transfer that completed, whether or not its content is usable. The order is: take the
// request, record size and history, then run the callback, so a callback that reads lastResponse()
// finds its own reply there.
void onLoaded(TextLoader* loader)
{
    auto request = takeRequest(loader);
    if (!request)
        return;
    State& s = state();
    // The raw loader pointer is still valid here because request now owns a share of it.
    const std::string raw = loader->getText().value_or("");
    if (auto* times = Communications::responseTimes().peek())
        times->saveResponse(request->command, raw.size());
    const std::string decoded = raw.empty() ? std::string() : Compress::decodeGZDecompressString(raw);
    // A parse failure comes back as a discarded value, not an exception, so the check below covers
    // broken JSON as well as valid JSON that is an array, number or text.
    Json reply = platform::parseJson(decoded);
    const bool usable = !reply.is_discarded() && reply.is_object();

    s.prevResponse = std::move(s.lastResponse);
    s.lastResponse = usable ? Communications::redactedText(reply) : std::string();

    // Nothing in an unusable reply can name a command, so the command of the request itself
    // selects the callback. The offline list is not consulted: even "gettable" gets
    // CONDITION_COMM_ERROR here, whereas a transport failure would give it CONDITION_OFFLINE.
    if (!usable) {
        std::string detail = "Error in server response! request: " + request->redactedJson + " result: "
            + (raw.empty() ? std::string("no result string") : Communications::firstCharacters(raw, RESULT_QUOTE_LENGTH));
        relayError(request->command, detail, loader->getErrorShortMessage());
        callStored(request->command, Communications::COMM_FAILURE_RESPONSE());
        return;
    }
    CommTrace::report(CLASS_NAME, "onLoaded", true, request->command, Communications::redacted(reply));

    // A usable reply is routed by the command it names, not by the one that was sent. The type
    // check comes first because get<std::string>() throws on any other JSON type.
    auto command = reply.find("command");
    const bool named = command != reply.end() && command->is_string();
    const std::string replyCommand = named ? command->get<std::string>() : std::string();
    if (named)
        callStored(replyCommand, reply);

    auto success = reply.find("success");
    const bool succeeded = success != reply.end() && success->is_boolean() && success->get<bool>();
    // A failed reply to the log command is left out, since logging it could send another log that
    // fails in turn, without end. A missing or non-boolean "success" counts as failure.
    if (!succeeded && replyCommand != Communications::CALL_SEND_LOG_TO_SERVER) {
        if (auto* model = Communications::model())
            model->sendLog("comm not success", s.lastResponse);
    }
}

// Handles a transfer that failed. A command with an offline reply gets that reply and no error is
// relayed; any other has its error relayed first and then receives the failure reply. So
// "gettable" ends with CONDITION_OFFLINE, while "save_sketch" ends with a relayed error and
// CONDITION_COMM_ERROR.
void onError(TextLoader* loader)
{
    auto request = takeRequest(loader);
    if (!request)
        return;
    // A failed request is recorded with length 0, so that the saveRequest made at sending is still
    // matched by a response.
    if (auto* times = Communications::responseTimes().peek())
        times->saveResponse(request->command, 0);
    if (Communications::hasOfflineReply(request->command)) {
        callStored(request->command, Communications::OFFLINE_CALL_RESPONSE());
        return;
    }
    relayError(request->command, loader->getErrorMessage(), loader->getErrorShortMessage());
    callStored(request->command, Communications::COMM_FAILURE_RESPONSE());
}

// Walks objects and arrays to any depth. A password value of any type becomes the empty string,
// nested content included, but null stays null, so the text still shows that no password was
// given.
void redactInPlace(Json& value)
{
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            bool secret = std::find(PASSWORD_KEYS.begin(), PASSWORD_KEYS.end(), it.key()) != PASSWORD_KEYS.end();
            if (secret && !it.value().is_null())
                it.value() = "";
            else
                redactInPlace(it.value());
        }
    } else if (value.is_array()) {
        for (auto& element : value)
            redactInPlace(element);
    }
}

} // namespace

// The length is part of the type, in the header too. Adding an entry without raising it does not
// compile; removing one without lowering it leaves an empty text at the end, which
// hasOfflineReply("") would then match.
const std::array<std::string_view, 13> Communications::OFFLINE_CALLS = {
    CALL_GET_TABLE,
    CALL_GET_LESSON_GRADES,
    CALL_GET_QUIZ_GRADES,
    CALL_GET_SKETCH,
    CALL_SYNC_SKETCH_DATA,
    CALL_LOGIN_PARENT,
    CALL_LESSONS_TO_DOWNLOAD,
    CALL_VERIFY_WALLPAPERS,
    CALL_SAVE_PREFERENCES,
    CALL_GET_ENROLLMENTS,
    CALL_DELETE_LESSON,
    CALL_PROBLEM_DELETE,
    CALL_PROBLEM_UPDATE,
};

const std::vector<std::pair<std::string_view, std::string_view>>& Communications::publicCommands()
{
    // Kept by hand: a new public constant must be entered here as well, or constantNameOf returns
    // none for its command.
    static const std::vector<std::pair<std::string_view, std::string_view>> table = {
        {"CALL_GET_TABLE", CALL_GET_TABLE},
        {"CALL_GET_APP_INFO", CALL_GET_APP_INFO},
        {"CALL_GET_ENROLLMENTS", CALL_GET_ENROLLMENTS},
        {"CALL_LOGIN_PARENT", CALL_LOGIN_PARENT},
        {"CALL_CHANGE_STUDENT_PASSWORD", CALL_CHANGE_STUDENT_PASSWORD},
        {"CALL_CHANGE_PARENT_PASSWORD", CALL_CHANGE_PARENT_PASSWORD},
        {"CALL_FORGOT_PARENT_PASSWORD", CALL_FORGOT_PARENT_PASSWORD},
        {"CALL_CLEAR_LESSONS", CALL_CLEAR_LESSONS},
        {"CALL_SAVE_PREFERENCES", CALL_SAVE_PREFERENCES},
        {"CALL_SEND_LOG_TO_SERVER", CALL_SEND_LOG_TO_SERVER},
        {"CALL_GET_LESSON_GRADES", CALL_GET_LESSON_GRADES},
        {"CALL_GET_QUIZ_GRADES", CALL_GET_QUIZ_GRADES},
        {"CALL_SYNC_SKETCH_DATA", CALL_SYNC_SKETCH_DATA},
        {"CALL_GET_SKETCH", CALL_GET_SKETCH},
        {"CALL_SAVE_SKETCH", CALL_SAVE_SKETCH},
        {"CALL_SUBMIT_STUDENT_ANSWER", CALL_SUBMIT_STUDENT_ANSWER},
        {"CALL_SUBMIT_STUDENT_VIEW", CALL_SUBMIT_STUDENT_VIEW},
        {"CALL_SUBMIT_BONUS_ROUND", CALL_SUBMIT_BONUS_ROUND},
        {"CALL_RESET_BONUS_GRADE", CALL_RESET_BONUS_GRADE},
        {"CALL_DELETE_LESSON", CALL_DELETE_LESSON},
        {"CALL_PROBLEM_UPDATE", CALL_PROBLEM_UPDATE},
        {"CALL_PROBLEM_DELETE", CALL_PROBLEM_DELETE},
        {"CALL_LESSONS_TO_DOWNLOAD", CALL_LESSONS_TO_DOWNLOAD},
        {"CALL_VERIFY_ETAGS", CALL_VERIFY_ETAGS},
        {"CALL_VERIFY_WALLPAPERS", CALL_VERIFY_WALLPAPERS},
        {"CALL_GET_SUBACCESS", CALL_GET_SUBACCESS},
        {"CALL_MAY_ASSIGN", CALL_MAY_ASSIGN},
        {"CALL_ASSIGN_SUB_NEW_STUDENT", CALL_ASSIGN_SUB_NEW_STUDENT},
        {"CALL_ASSIGN_SUBSCRIPTION", CALL_ASSIGN_SUBSCRIPTION},
        {"CALL_GET_LESSONS", CALL_GET_LESSONS},
    };
    return table;
}

// A linear search by value, so "gettable" gives "CALL_GET_TABLE". The returned view points at a
// string literal and stays valid for the whole run.
std::optional<std::string_view> Communications::constantNameOf(std::string_view command)
{
    for (const auto& [name, value] : publicCommands()) {
        if (value == command)
            return name;
    }
    return std::nullopt;
}

bool Communications::replySucceeded(const Json& reply) { return isTrue(reply, "success"); }

// Strict on purpose of type: the text "true" and the number 1 both give false, as do a missing key
// and a value that is not an object.
bool Communications::isTrue(const Json& object, std::string_view key)
{
    if (!object.is_object())
        return false;
    auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

bool Communications::hasOfflineReply(std::string_view command)
{
    return std::find(OFFLINE_CALLS.begin(), OFFLINE_CALLS.end(), command) != OFFLINE_CALLS.end();
}

const Json& Communications::OFFLINE_CALL_RESPONSE()
{
    // Built once and shared, so the reference stays valid after the call; callbacks receive this
    // same object and must copy it to change it.
    static const Json reply = {{"success", false}, {"status", CONDITION_OFFLINE}};
    return reply;
}

const Json& Communications::COMM_FAILURE_RESPONSE()
{
    static const Json reply = {{"success", false}, {"status", CONDITION_COMM_ERROR}};
    return reply;
}

Seam<ICommunicationsModel>& Communications::links()
{
    static Seam<ICommunicationsModel> seam("Communications::links");
    return seam;
}

Seam<ServerResponseTimes>& Communications::responseTimes()
{
    static Seam<ServerResponseTimes> seam("Communications::responseTimes");
    return seam;
}


// Read when a request is created, so a change applies to later sends and not to those in flight.
void Communications::setRequestTimeout(int64_t ms) { state().timeoutMs = ms; }

int64_t Communications::requestTimeout() { return state().timeoutMs; }

const std::string& Communications::lastRequest() { return state().lastRequest; }
const std::string& Communications::prevRequest() { return state().prevRequest; }
const std::string& Communications::lastResponse() { return state().lastResponse; }
const std::string& Communications::prevResponse() { return state().prevResponse; }

size_t Communications::requestsInFlight() { return state().paramsHash.size(); }

Json Communications::redacted(const Json& object)
{
    // Works on a copy because createHTTPService still has to send the original with its password
    // values.
    Json copy = object;
    redactInPlace(copy);
    return copy;
}

std::string Communications::redactedText(const Json& object) { return jsonText(redacted(object)); }

// Counts lead bytes only: a UTF-8 continuation byte has the top bits 10 and belongs to the
// character before it. For "aé" (61 C3 A9) and n = 1, the byte C3 starts a second character, so
// the text is cut there and "a" remains; with n = 2 the loop runs out and the whole text is
// returned.
std::string Communications::firstCharacters(std::string_view text, size_t n)
{
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (count == n)
                return std::string(text.substr(0, i));
            ++count;
        }
    }
    return std::string(text);
}

void Communications::reset()
{
    State& s = state();
    // Listeners go first, so that a loader kept alive elsewhere cannot report into the fresh
    // state. The time-out returns to its default as well.
    for (auto& [loader, request] : s.paramsHash)
        request.loader->removeAllEventListeners();
    s = State{};
}

// The single way out for all builders. The callback may run before this returns, when the offline
// reply applies, so callers must have their own state ready before they call.
void Communications::createHTTPService(std::string_view command, Json params, Callback callback)
{
    State& s = state();
    // Indexing a JSON array, text or number by key throws, so anything but an object is replaced
    // by an empty one.
    if (!params.is_object())
        params = Json::object();
    // These two overwrite values a builder gave under the same names.
    params["cmd"] = command;
    params["productcode"] = Config::COURSE_ID;
    const std::string cmd(command);
    // Stored before the connection check, because the offline reply is delivered through this map
    // too. An earlier callback for the same command is lost, even if its request is still in
    // flight.
    s.cbFunctions[cmd] = std::move(callback);

    const Json shown = redacted(params);
    CommTrace::report(CLASS_NAME, "createHTTPService", false, Config::SERVER_IP, shown);

    // No model counts as not connected. A command outside OFFLINE_CALLS is then neither sent nor
    // answered, and the history stays as it was, since it covers only requests put on the wire.
    if (!model() || !model()->isConnected()) {
        createOfflineRequest(cmd);
        return;
    }

    auto loader = std::make_shared<TextLoader>();
    loader->setTimeout(s.timeoutMs);
    TextLoader* key = loader.get();
    // The listeners capture the bare address. Capturing the shared pointer would make the loader
    // own itself through its listeners and keep it alive until they were removed.
    loader->addEventListener(std::string(LoaderEvents::EVENT_LOADED), [key](platform::Event&) { onLoaded(key); });
    loader->addEventListener(std::string(LoaderEvents::EVENT_ERROR), [key](platform::Event&) { onError(key); });

    std::string shownText = jsonText(shown);
    s.prevRequest = std::move(s.lastRequest);
    s.lastRequest = shownText;
    // Encodes params, not the redacted copy: the server needs the real password values.
    const std::string encoded = Compress::compressGZEncodeString(jsonText(params));
    if (auto* times = responseTimes().peek())
        times->saveRequest(cmd, encoded.size());

    // Entered before posting, so that a loader reporting during its own send still finds its
    // request; otherwise the report would be ignored and the callback never run.
    s.paramsHash[key] = InFlight{loader, cmd, std::move(shownText)};
    loader->postWithData(Config::SERVER_IP, {{"req", encoded}});
}

bool Communications::createOfflineRequest(const std::string& command)
{
    // The false result tells that no reply was given; the stored callback stays in place.
    if (!hasOfflineReply(command))
        return false;
    callStored(command, OFFLINE_CALL_RESPONSE());
    return true;
}

// ---- Course tables and start-up

void Communications::getTable(const std::string& tableName, int courseNumber, Callback callback, int startID,
    int endID)
{
    // Numbers travel as text in this command. A negative bound is left out altogether while 0 is
    // sent: startID 0 with endID -1 adds "startID":"0" and no "endID".
    Json p = {{"courseNumber", std::to_string(courseNumber)}, {"tableName", tableName}};
    if (startID > -1)
        p["startID"] = std::to_string(startID);
    if (endID > -1)
        p["endID"] = std::to_string(endID);
    createHTTPService(CALL_GET_TABLE, std::move(p), std::move(callback));
}

void Communications::getAppInfo(Callback callback)
{
    createHTTPService(CALL_GET_APP_INFO, Json::object(), std::move(callback));
}

void Communications::verifyWallpapers(const std::string& idcsv, Callback callback)
{
    // The key is all lower case here, unlike "courseNumber" in getTable.
    createHTTPService(CALL_VERIFY_WALLPAPERS, {{"idcsv", idcsv}, {"coursenumber", Config::COURSE_NUMBER}},
        std::move(callback));
}

void Communications::verifyEtags(const std::string& etags, Callback callback)
{
    createHTTPService(CALL_VERIFY_ETAGS, {{"etags", etags}}, std::move(callback));
}

void Communications::getLessonDownloadPriorities(const std::string& parentEmail, const std::vector<int>& studentIds,
    Callback callback)
{
    std::string ids;
    // The comma goes before every id but the first: 7 and 12 give "7,12", and an empty list gives
    // an empty text.
    for (int id : studentIds)
        ids += (ids.empty() ? "" : ",") + idText(id);
    createHTTPService(CALL_LESSONS_TO_DOWNLOAD, {{"parentEmail", parentEmail}, {"studentIDCol", ids}},
        std::move(callback));
}

// ---- Accounts and passwords

void Communications::getAllSubscriptions(const std::string& parentEmail, Callback callback)
{
    createHTTPService(CALL_GET_ENROLLMENTS,
        {{"parentEmail", parentEmail}, {"appVersion", Config::VERSION_BUILD}, {"systemInfo", systemInfo()}},
        std::move(callback));
}

void Communications::checkParentEmail(int parentId, Callback callback)
{
    // The parent id is a JSON number here and in changeParentPassword, but text in
    // getSubscriptionAccess.
    createHTTPService(CALL_CHECK_PARENT_EMAIL, {{"parentId", parentId}}, std::move(callback));
}

void Communications::loginParentByEmail(const std::string& username, const std::string& password, Callback callback)
{
    createHTTPService(CALL_LOGIN_PARENT, {{"username", username}, {"password", password}}, std::move(callback));
}

void Communications::changeStudentPassword(const std::string& password, int userkey, Callback callback)
{
    createHTTPService(CALL_CHANGE_STUDENT_PASSWORD, {{"password", password}, {"userkey", idText(userkey)}},
        std::move(callback));
}

void Communications::changeParentPassword(const std::string& currentParentPass, const std::string& newParentPass,
    int parentId, Callback callback)
{
    createHTTPService(CALL_CHANGE_PARENT_PASSWORD,
        {{"parentId", parentId}, {"currentParentPass", currentParentPass}, {"newParentPass", newParentPass}},
        std::move(callback));
}

void Communications::forgotParentPassword(const std::string& parentEmail, Callback callback)
{
    createHTTPService(CALL_FORGOT_PARENT_PASSWORD, {{"parentEmail", parentEmail}}, std::move(callback));
}

void Communications::mayAssignStudent(int subscriptionID, const std::string& sfirstName,
    const std::string& studentNickname, Callback callback)
{
    createHTTPService(CALL_MAY_ASSIGN,
        {{"sfirstName", sfirstName}, {"studentNickname", studentNickname}, {"subscriptionID", idText(subscriptionID)}},
        std::move(callback));
}

void Communications::createStudent(const std::string& parentEmail, int subscriptionID, const std::string& sfirstName,
    const std::string& sLastName, const std::string& studentNickname, const std::string& dob,
    const std::string& password, int gender, Callback callback)
{
    createHTTPService(CALL_ASSIGN_SUB_NEW_STUDENT,
        {{"parentEmail", parentEmail}, {"subscriptionID", idText(subscriptionID)}, {"sfirstName", sfirstName},
            {"sLastName", sLastName}, {"studentNickname", studentNickname}, {"dob", dob}, {"password", password},
            {"gender", std::to_string(gender)}},
        std::move(callback));
}

void Communications::assignSubscription(const std::string& parentEmail, int studentID, int subscriptionID,
    const std::string& studentNickname, const std::optional<std::string>& password, Callback callback)
{
    Json params = {{"parentEmail", parentEmail}, {"studentID", idText(studentID)},
        {"subscriptionID", idText(subscriptionID)}, {"studentNickname", studentNickname}};
    // Without a password the key is absent, which differs from sending an empty one.
    if (password)
        params["password"] = *password;
    createHTTPService(CALL_ASSIGN_SUBSCRIPTION, params, std::move(callback));
}

void Communications::getSubscriptionAccess(int parentId, int subscriptionID, Callback callback)
{
    createHTTPService(CALL_GET_SUBACCESS, {{"parentId", idText(parentId)}, {"subscriptionID", idText(subscriptionID)}},
        std::move(callback));
}

// ---- Grades, answers and sketches

void Communications::getLessonGrades(int studentID, int subscriptionID, const std::string& lessonSyncData,
    Callback callback)
{
    // The two grade commands send their ids as JSON numbers, while the sketch commands below send
    // them as text.
    createHTTPService(CALL_GET_LESSON_GRADES,
        {{"studentID", studentID}, {"subscriptionID", subscriptionID}, {"lessonSyncData", lessonSyncData}},
        std::move(callback));
}

void Communications::getQuizGrades(int studentID, int subscriptionID, const std::string& quizSyncData,
    Callback callback)
{
    // The server reads the test list under the lesson list's key.
    createHTTPService(CALL_GET_QUIZ_GRADES,
        {{"studentID", studentID}, {"subscriptionID", subscriptionID}, {"lessonSyncData", quizSyncData}},
        std::move(callback));
}

void Communications::syncSketches(int studentID, int subscriptionID, const std::string& sketchSaveData,
    Callback callback)
{
    createHTTPService(CALL_SYNC_SKETCH_DATA,
        {{"studentID", idText(studentID)}, {"subscriptionID", idText(subscriptionID)},
            {"productcode", Config::COURSE_ID}, {"sketchSaveData", sketchSaveData}},
        std::move(callback));
}

void Communications::getDataForSketch(int studentID, int subscriptionID, const std::string& lti, Callback callback)
{
    createHTTPService(CALL_GET_SKETCH,
        {{"studentID", idText(studentID)}, {"subscriptionID", idText(subscriptionID)},
            {"productcode", Config::COURSE_ID}, {"lti", lti}},
        std::move(callback));
}

void Communications::saveSketch(const Sketch& sketch, Callback callback)
{
    // The sketch's time goes out as rounded decimal text; submitBonusRound sends its time under
    // the same key as a number.
    createHTTPService(CALL_SAVE_SKETCH,
        {{"studentID", idText(sketch.student_id)}, {"subscriptionID", idText(sketch.sub_id)},
            {"productcode", Config::COURSE_ID}, {"lti", sketch.lti}, {"sketchSaveData", sketch.sketchdata},
            {"flashTimestamp", msText(sketch.as_time)}},
        std::move(callback));
}

void Communications::submitStudentAnswer(const AnswerData& answer, Callback callback)
{
    // "correctAnswer" carries the verdict on the user's answer as the text "true" or "false", not
    // the expected answer. A missing answer time becomes an empty text.
    Json p = {{"studentID", idText(answer.student_id())}, {"subscriptionID", idText(answer.sub_id())},
        {"problemSetID", answer.problem_set()}, {"problemID", answer.problem()}, {"userAnswer", answer.answer()},
        {"correctAnswer", answer.correct() ? "true" : "false"}, {"tryNumber", std::to_string(answer.trynumber())},
        {"timeAnswered", answer.time_answered().value_or("")}};
    // A missing start date is sent as an explicit null, so the key is present in every request.
    p["startdate"] = answer.datestarted() ? Json(*answer.datestarted()) : Json(nullptr);
    createHTTPService(CALL_SUBMIT_STUDENT_ANSWER, std::move(p), std::move(callback));
}

void Communications::submitStudentView(const ViewsData& view, Callback callback)
{
    createHTTPService(CALL_SUBMIT_STUDENT_VIEW,
        {{"studentID", idText(view.student_id)}, {"subscriptionID", idText(view.sub_id)}, {"type", view.type},
            {"problemSetID", view.problem_set}, {"problemID", view.problem},
            {"timeViewed", view.time_viewed.value_or("")}},
        std::move(callback));
}

void Communications::submitBonusRound(int studentID, int subscriptionID, int bonusRound, int problemsCorrect,
    double flashTimestamp, Callback callback)
{
    createHTTPService(CALL_SUBMIT_BONUS_ROUND,
        {{"studentID", studentID}, {"subscriptionID", subscriptionID}, {"bonusRound", bonusRound},
            {"problemsCorrect", problemsCorrect}, {"flashTimestamp", msNumber(flashTimestamp)}},
        std::move(callback));
}

void Communications::resetBonusGrade(const std::string& parentEmail, int studentID, int subscriptionID, int bonusRound,
    Callback callback)
{
    // The parent named goes with it: the server checks that the enrolment is theirs.
    createHTTPService(CALL_RESET_BONUS_GRADE,
        {{"parentEmail", parentEmail}, {"studentID", idText(studentID)}, {"subscriptionID", idText(subscriptionID)}, {"bonusRound", bonusRound}},
        std::move(callback));
}

void Communications::deleteLesson(const std::string& parentEmail, int studentID, int subscriptionID,
    const std::string& problemSetID, Callback callback)
{
    // This command and the two score commands below are in OFFLINE_CALLS, so while offline their
    // callbacks get the offline reply at once and nothing is queued for later.
    createHTTPService(CALL_DELETE_LESSON,
        {{"parentEmail", parentEmail}, {"studentID", idText(studentID)}, {"subscriptionID", idText(subscriptionID)},
            {"problemSetID", problemSetID}},
        std::move(callback));
}

void Communications::changeProblemScore(const std::string& parentEmail, int studentID, int subscriptionID,
    const std::string& problemSetID, const std::string& problemID, const std::string& grade, Callback callback)
{
    createHTTPService(CALL_PROBLEM_UPDATE,
        {{"parentEmail", parentEmail}, {"studentID", idText(studentID)}, {"subscriptionID", idText(subscriptionID)},
            {"problemSetID", problemSetID}, {"problemID", problemID}, {"grade", grade}},
        std::move(callback));
}

void Communications::deleteProblemScore(const std::string& parentEmail, int studentID, int subscriptionID,
    const std::string& problemSetID, const std::string& problemID, Callback callback)
{
    createHTTPService(CALL_PROBLEM_DELETE,
        {{"parentEmail", parentEmail}, {"studentID", idText(studentID)}, {"subscriptionID", idText(subscriptionID)},
            {"problemSetID", problemSetID}, {"problemID", problemID}},
        std::move(callback));
}

void Communications::getLessons(int studentID, int subscriptionID, Callback callback)
{
    createHTTPService(CALL_GET_LESSONS, {{"studentID", studentID}, {"subscriptionID", subscriptionID}},
        std::move(callback));
}

// ---- Preferences, logs and developer actions

void Communications::savePreferences(int subscriptionID, const std::string& pref, double flashTimestamp,
    Callback callback)
{
    // A non-finite timestamp is sent as "0", since msText guards the rounding.
    createHTTPService(CALL_SAVE_PREFERENCES,
        {{"subscriptionID", idText(subscriptionID)}, {"pref", pref}, {"flashTimestamp", msText(flashTimestamp)}},
        std::move(callback));
}

void Communications::sendLogToServer(const LogData& log, Callback callback)
{
    // If the server rejects this one, onLoaded runs the callback but logs nothing further.
    createHTTPService(CALL_SEND_LOG_TO_SERVER,
        {{"logCode", log.logCode}, {"logDescription", log.logDescription}, {"username", log.username},
            {"parentEmail", log.parentEmail}, {"studentID", log.studentID}, {"subscriptionID", log.subscriptionID},
            {"lti", log.lti}, {"eventDate", log.eventDate}, {"client", log.client()}},
        std::move(callback));
}

void Communications::clearLessons(int userkey, Callback callback)
{
    createHTTPService(CALL_CLEAR_LESSONS, {{"userkey", idText(userkey)}}, std::move(callback));
}

} // namespace qv
