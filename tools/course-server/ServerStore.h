#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace qv::courseserver {

struct ParentRecord {
    int id = 0;
    std::string email;
    std::string firstname;
    std::string lastname;
    std::string history;
    int dev = 0;
};

struct StudentRecord {
    int id = 0;
    int parentId = 0;
    std::string firstname;
    std::string nickname;
    std::string lastname;
    std::string password; // in the clear in memory only; see ServerStore
    int sex = 0;
    std::string dob;      // "YYYY-MM-DD"
    std::string history;

    const std::string& userName() const { return nickname.empty() ? firstname : nickname; }
};

struct SubscriptionRecord {
    static constexpr int STATUS_DELETED = -3;
    static constexpr int STATUS_UNASSIGNED = 0;
    static constexpr int STATUS_CURRENT = 1;

    int id = 0;
    int parentId = 0;
    std::string product;
    int status = STATUS_UNASSIGNED;
    int studentId = 0;
    double unlockStickers = 0;
    double unlockWallpapers = 0;
    double unlockBuddies = 0;
    std::string appPrefs; // escaped JSON, as the client sends it
    double appSync = 0;
    std::string history;
    int pp = 0; // the parent's permission level; 2 and above is read-only

    bool parentMayWrite() const { return pp < 2; }
};

struct GradeRecord {
    int id = 0;
    int subId = 0;
    int studentId = 0;
    bool isQuiz = false;
    int num = 0;
    std::string lti;
    int vl = 0;
    std::string attempts;
    std::string problems;
    std::string hints;
    std::string solutions;
    int probsdone = 0;
    int probscorrect = 0;
    int probstotal = 0;
    int bonuspoints = 0;
    int complete = 0;
    int score = 0;
    int work = 0;
    std::string stickers;
    std::string history;
    double lastmod = 0; // the server's stamp; 0 marks a grade that was reset
    std::string lastwork;
    std::string datestarted;
};

struct AnswerRecord {
    int subId = 0;
    int studentId = 0;
    std::string problemSet;
    std::string problem;
    std::string answer;
    bool correct = false;
    int tryNumber = 0;
    std::string timeAnswered;
    std::optional<std::string> startdate;
};

struct ViewRecord {
    int subId = 0;
    int studentId = 0;
    std::string type;
    std::string problemSet;
    std::string problem;
    std::string timeViewed;
};

struct SketchRecord {
    int subId = 0;
    int studentId = 0;
    std::string lti;
    std::string asTime;
    std::string sketchdata;
};

// The server's state in one SQLite file (DIR/server.db), so that it survives a
// restart. Every value is bound as a parameter. Parent passwords are kept only
// as libsodium password hashes. Student passwords must go back to the device
// in the account reply (the device signs students in offline), so they are
// kept encrypted with a key of the data folder (DIR/server.key, mode 0600):
// the database file alone does not give them away. Not thread-safe: the
// server serialises all calls.
class ServerStore {
public:
    explicit ServerStore(const std::filesystem::path& dataDir);
    ~ServerStore();
    ServerStore(const ServerStore&) = delete;
    ServerStore& operator=(const ServerStore&) = delete;

    // Runs the work in one transaction; an exception rolls it back and goes on.
    void transaction(const std::function<void()>& work);

    int addParent(const ParentRecord& parent, const std::string& password);
    std::optional<ParentRecord> parentByEmail(const std::string& email);
    std::optional<ParentRecord> parentById(int id);
    bool verifyParentPassword(int parentId, const std::string& password);
    void setParentPassword(int parentId, const std::string& password);
    // The reset mails the server sends: one per request for an address that has an account.
    void addPasswordResetMail(int parentId);
    std::vector<std::string> passwordResetMails();

    int addStudent(const StudentRecord& student);
    std::optional<StudentRecord> student(int id);
    std::vector<StudentRecord> studentsOfParent(int parentId);
    void setStudentPassword(int studentId, const std::string& password);
    void setStudentNickname(int studentId, const std::string& nickname);

    int addSubscription(const SubscriptionRecord& sub);
    std::optional<SubscriptionRecord> subscription(int id);
    std::vector<SubscriptionRecord> subscriptionsOfParent(int parentId, const std::string& product);
    std::vector<SubscriptionRecord> subscriptionsOfStudent(int studentId, const std::string& product);
    void assignSubscription(int subId, int studentId);
    void setPreferences(int subId, const std::string& prefs, double sync);
    // The progress whose rewards the enrolment has been given (0 before any).
    double grantedProgress(int subId);
    void setGrantedProgress(int subId, double progress);

    std::optional<GradeRecord> grade(int subId, const std::string& lti);
    std::vector<GradeRecord> grades(int subId, bool quizzes);
    void putGrade(GradeRecord& grade); // insert or update by (sub_id, lti); sets the id
    double maxGradeStamp();

    // Added; Repeated when this very answer (problem, try, time, text and
    // correctness) is stored already; Clashed when another answer holds its
    // problem, try and time.
    enum class AnswerAdded { Added, Repeated, Clashed };
    AnswerAdded addAnswer(const AnswerRecord& answer);
    // The newest answer of each problem of the set, in first-answered order.
    std::vector<std::pair<std::string, std::string>> latestAnswers(int subId, const std::string& problemSet);
    // problem "" removes every answer of the set.
    void deleteAnswers(int subId, const std::string& problemSet, const std::string& problem);
    int answerCount(int subId);

    void addView(const ViewRecord& view);
    void putSketch(const SketchRecord& sketch);
    std::optional<SketchRecord> sketch(int subId, const std::string& lti);
    std::vector<SketchRecord> sketches(int subId);
    void addBonusRound(int subId, int studentId, int round, int correct, double flashTimestamp);
    void deleteBonusRounds(int subId, int round);
    void addLog(const std::map<std::string, std::string>& fields);
    int logCount();
    // Removes the grades, answers, views, Bonus Round results and sketches of
    // the student's enrolments in the product.
    void clearStudentWork(int studentId, const std::string& product);

private:
    std::string seal(const std::string& clear) const;
    std::string unseal(const std::string& sealed) const;
    void exec(const char* sql);

    sqlite3* _db = nullptr;
    std::string _key; // secretbox key of the student passwords
};

} // namespace qv::courseserver
