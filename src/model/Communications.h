#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/codec/JsonFwd.h"
#include "utils/Seam.h"

namespace qv {

class ServerResponseTimes;

class AnswerData;
class ICommunicationsModel;
class LogData;
class Sketch;
class ViewsData;

// The server gateway: every command goes to the one endpoint Config::SERVER_IP
// as a form field `req` holding base64 of gzip of the request's JSON, and the
// reply is routed by the command it names to the callback of the last send of
// that command. While the model is offline, and after a transport failure,
// the commands of OFFLINE_CALLS receive OFFLINE_CALL_RESPONSE instead.
//
// A caller is never left waiting: when a request ends without a usable reply
// (a transport failure of a command without an offline reply, or a reply that
// does not decode to a JSON object) the error goes to the model's relay and
// the command's callback receives COMM_FAILURE_RESPONSE.
//
// Passwords never leave the wire: the history texts, traces, log messages and
// error details hold copies with their values emptied (see redacted).
class Communications {
public:
    using Callback = std::function<void(const Json& reply)>;

    Communications() = delete;

    // ---- The public command constants, searched by value by the model.
    static constexpr std::string_view CALL_GET_TABLE = "gettable";
    static constexpr std::string_view CALL_GET_APP_INFO = "getAppInfo";
    static constexpr std::string_view CALL_GET_ENROLLMENTS = "getsubinfo";
    static constexpr std::string_view CALL_LOGIN_PARENT = "loginparent";
    static constexpr std::string_view CALL_CHANGE_STUDENT_PASSWORD = "change_password";
    static constexpr std::string_view CALL_CHANGE_PARENT_PASSWORD = "change_parent_pass";
    static constexpr std::string_view CALL_FORGOT_PARENT_PASSWORD = "forgot_parent_pass";
    static constexpr std::string_view CALL_CLEAR_LESSONS = "clearLessons";
    static constexpr std::string_view CALL_SAVE_PREFERENCES = "save_preferences";
    static constexpr std::string_view CALL_SEND_LOG_TO_SERVER = "send_debug_log";
    static constexpr std::string_view CALL_GET_LESSON_GRADES = "getLessonGradeData";
    static constexpr std::string_view CALL_GET_QUIZ_GRADES = "getQuizGradeData";
    static constexpr std::string_view CALL_SYNC_SKETCH_DATA = "syncSketchData";
    static constexpr std::string_view CALL_GET_SKETCH = "getsketchdata";
    static constexpr std::string_view CALL_SAVE_SKETCH = "save_sketch";
    static constexpr std::string_view CALL_SUBMIT_STUDENT_ANSWER = "submit_student_answer";
    static constexpr std::string_view CALL_SUBMIT_STUDENT_VIEW = "submit_student_view";
    static constexpr std::string_view CALL_SUBMIT_BONUS_ROUND = "submit_bonus_round";
    static constexpr std::string_view CALL_RESET_BONUS_GRADE = "resetBonusGrade";
    static constexpr std::string_view CALL_DELETE_LESSON = "delete_lesson";
    static constexpr std::string_view CALL_PROBLEM_UPDATE = "parent_problem_update";
    static constexpr std::string_view CALL_PROBLEM_DELETE = "delete_problem";
    static constexpr std::string_view CALL_LESSONS_TO_DOWNLOAD = "check_lesson_priority";
    static constexpr std::string_view CALL_VERIFY_ETAGS = "VerifyEtags";
    static constexpr std::string_view CALL_VERIFY_WALLPAPERS = "VerifyWallpapers";
    static constexpr std::string_view CALL_GET_SUBACCESS = "getSubscriptionAccess";
    static constexpr std::string_view CALL_MAY_ASSIGN = "may_assign_student";
    static constexpr std::string_view CALL_ASSIGN_SUB_NEW_STUDENT = "create_student_and_assign_sub";
    static constexpr std::string_view CALL_ASSIGN_SUBSCRIPTION = "assign_subscription";
    static constexpr std::string_view CALL_GET_LESSONS = "getLessons";

    // (constant name, command string) of every public constant above.
    static const std::vector<std::pair<std::string_view, std::string_view>>& publicCommands();
    // The name of the public constant whose value is the command; none for
    // any other text (the private "getparentemail" among them).
    static std::optional<std::string_view> constantNameOf(std::string_view command);

    // ---- Offline replies.
    static constexpr std::string_view CONDITION_OFFLINE = "CONDITION_OFFLINE";
    // The status of the reply a caller gets when its request ended without a usable reply.
    static constexpr std::string_view CONDITION_COMM_ERROR = "CONDITION_COMM_ERROR";
    static const std::array<std::string_view, 13> OFFLINE_CALLS;
    static bool hasOfflineReply(std::string_view command);
    // The one reader of a reply's verdict: true only for an object whose
    // "success" is the boolean true. Any other reply, a malformed one
    // included, is a failed reply.
    static bool replySucceeded(const Json& reply);
    // A member of the object that is the boolean true; false for anything else.
    static bool isTrue(const Json& object, std::string_view key);
    // {"success": false, "status": "CONDITION_OFFLINE"}
    static const Json& OFFLINE_CALL_RESPONSE();
    // {"success": false, "status": "CONDITION_COMM_ERROR"}
    static const Json& COMM_FAILURE_RESPONSE();

    // ---- Wiring.
    // The model that answers the online flag and takes errors and logs;
    // without one the gateway counts as offline.
    // The model facade: the model module fills it with a view that answers
    // through the model alive (none: offline).
    static Seam<ICommunicationsModel>& links();
    static ICommunicationsModel* model() { return links().peek(); }
    // Where the lengths of requests and replies are reported; lent at start-up.
    static Seam<ServerResponseTimes>& responseTimes();
    // The time-out of each request (a minute unless changed).
    static void setRequestTimeout(int64_t ms);
    static int64_t requestTimeout();

    // ---- History: redacted JSON texts of the last two requests put on the
    // wire and the last two replies that arrived ("" for a reply that did not
    // decode to a JSON object).
    static const std::string& lastRequest();
    static const std::string& prevRequest();
    static const std::string& lastResponse();
    static const std::string& prevResponse();

    // Requests sent and not yet answered.
    static size_t requestsInFlight();

    // A copy whose password values ("password", "currentParentPass",
    // "newParentPass", at any depth) are emptied, and its JSON text.
    static Json redacted(const Json& object);
    static std::string redactedText(const Json& object);
    // The first n UTF-8 characters of a history text, never cutting one in two.
    static std::string firstCharacters(std::string_view text, size_t n);

    // Forgets callbacks, history and requests in flight (closing them).
    static void reset();

    // ---- The command builders. Ids given as int are sent as the command
    // wants them, as text or as a number; times are milliseconds.

    // Course tables and start-up
    static void getTable(const std::string& tableName, int courseNumber, Callback callback, int startID = -1,
        int endID = -1);
    static void getAppInfo(Callback callback);
    static void verifyWallpapers(const std::string& idcsv, Callback callback);
    static void verifyEtags(const std::string& etags, Callback callback);
    static void getLessonDownloadPriorities(const std::string& parentEmail, const std::vector<int>& studentIds,
        Callback callback);

    // Accounts and passwords
    static void getAllSubscriptions(const std::string& parentEmail, Callback callback);
    static void checkParentEmail(int parentId, Callback callback);
    static void loginParentByEmail(const std::string& username, const std::string& password, Callback callback);
    static void changeStudentPassword(const std::string& password, int userkey, Callback callback);
    static void changeParentPassword(const std::string& currentParentPass, const std::string& newParentPass,
        int parentId, Callback callback);
    static void forgotParentPassword(const std::string& parentEmail, Callback callback);
    static void mayAssignStudent(int subscriptionID, const std::string& sfirstName,
        const std::string& studentNickname, Callback callback);
    // dob as "YYYY-MM-DD"; gender the Gender integer code.
    static void createStudent(const std::string& parentEmail, int subscriptionID, const std::string& sfirstName,
        const std::string& sLastName, const std::string& studentNickname, const std::string& dob,
        const std::string& password, int gender, Callback callback);
    // An open enrolment for a student the account has; the password only when
    // the parent typed a new one (none keeps the student's).
    static void assignSubscription(const std::string& parentEmail, int studentID, int subscriptionID,
        const std::string& studentNickname, const std::optional<std::string>& password, Callback callback);
    static void getSubscriptionAccess(int parentId, int subscriptionID, Callback callback);

    // Grades, answers and sketches; the sync lists come escape-encoded.
    static void getLessonGrades(int studentID, int subscriptionID, const std::string& lessonSyncData,
        Callback callback);
    static void getQuizGrades(int studentID, int subscriptionID, const std::string& quizSyncData, Callback callback);
    static void syncSketches(int studentID, int subscriptionID, const std::string& sketchSaveData, Callback callback);
    static void getDataForSketch(int studentID, int subscriptionID, const std::string& lti, Callback callback);
    static void saveSketch(const Sketch& sketch, Callback callback);
    static void submitStudentAnswer(const AnswerData& answer, Callback callback = {});
    static void submitStudentView(const ViewsData& view, Callback callback = {});
    static void submitBonusRound(int studentID, int subscriptionID, int bonusRound, int problemsCorrect,
        double flashTimestamp, Callback callback);
    static void resetBonusGrade(const std::string& parentEmail, int studentID, int subscriptionID, int bonusRound,
                                Callback callback);
    static void deleteLesson(const std::string& parentEmail, int studentID, int subscriptionID,
        const std::string& problemSetID, Callback callback);
    static void changeProblemScore(const std::string& parentEmail, int studentID, int subscriptionID,
        const std::string& problemSetID, const std::string& problemID, const std::string& grade, Callback callback);
    static void deleteProblemScore(const std::string& parentEmail, int studentID, int subscriptionID,
        const std::string& problemSetID, const std::string& problemID, Callback callback);
    static void getLessons(int studentID, int subscriptionID, Callback callback);

    // Preferences, logs and developer actions; pref comes escape-encoded.
    static void savePreferences(int subscriptionID, const std::string& pref, double flashTimestamp,
        Callback callback);
    static void sendLogToServer(const LogData& log, Callback callback);
    static void clearLessons(int userkey, Callback callback);

private:
    static constexpr std::string_view CALL_CHECK_PARENT_EMAIL = "getparentemail";

    // Sends, or answers at once while offline.
    static void createHTTPService(std::string_view command, Json params, Callback callback);
    // The offline reply to the command's callback; false when it has none.
    static bool createOfflineRequest(const std::string& command);
};

} // namespace qv
