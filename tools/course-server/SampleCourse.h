#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qv::courseserver {

class ServerStore;

// The sample course "PC", number 9: a handful of lessons and tests whose
// problems cover every problem-type family, with the rewards that go with
// them, and the account that signs in to it. The generator writes the course
// tables and the account from this description; the content generator draws
// the movies from it.
struct SampleProblem {
    int pnum = 0;
    std::string type;                 // a problem-type name of problemtypes_ps
    std::string prompt;               // the text the problem-set movie shows
    std::vector<std::string> answer;  // the expected parts, before escaping
    std::vector<std::string> choices; // option texts (choice and mixed types)
    std::string metadata;             // a JSON object instead of choices
    bool hint = false;
    int commutative = 0;
    std::string solution;             // what the worked solution explains
};

struct SampleLectureQuestion {
    int pnum = 0;
    std::string type; // a name of problemtypes_lc
    std::string prompt;
    std::vector<std::string> answer;
    std::vector<std::string> choices;
};

struct SampleUnit {
    bool isQuiz = false;
    int number = 0;
    std::string topic;
    std::vector<std::string> lecture;     // the lecture's slides, one text each
    std::vector<SampleLectureQuestion> questions;
    std::vector<SampleProblem> practice;  // lessons only
    std::vector<SampleProblem> problems;
    int thenbonus = 0;
    int thenquiz = 0;
    int bookPages = 0;

    std::string lti() const;
    // "QV.PC.L001.P03", "QV.PC.L001.X2", "QV.PC.L001.N01"
    std::string problemLti(const SampleProblem& p, bool practice) const;
    std::string questionLti(const SampleLectureQuestion& q) const;
};

struct SampleBonusProblem {
    int round = 0;
    int pnum = 0;
    std::string problem;
    std::string answer;
};

struct SampleReward {
    int id = 0;
    std::string name;
    std::string ext;
    std::string title;
    unsigned color = 0;     // the main colour it is drawn in
    bool buddy = false;     // wallpapers: a wallpaper buddy
    bool sad = false;       // stickers: shown after a wrong answer
    char group = 'N';       // stickers: for every student ('N'), boys ('B') or girls ('G')
    unsigned card = 0;      // wallpapers: the notecard's colour over it, light enough for the card's texts
};

struct SampleHintSound {
    int id = 0;
    std::string name;
    std::string title;
};

struct SampleCourseDescription {
    int number = 9;
    std::string code = "PC";
    std::string name;
    std::string minVersion;
    std::string newVersion;
    bool testbook = true;
    std::vector<int> appendix; // page counts of the appendices
    std::vector<std::string> psTypes;
    std::vector<std::string> lcTypes;
    std::vector<SampleUnit> lessons;
    std::vector<SampleUnit> quizzes;
    std::vector<SampleBonusProblem> bonus;
    std::vector<SampleReward> wallpapers;
    std::vector<SampleReward> stickers;
    std::vector<SampleHintSound> hintSounds;

    std::string lti() const { return "QV." + code; }
};

// One page of the sample answer key: its title and one line per problem.
struct SampleAnswerPage {
    std::string title;
    std::vector<std::string> lines;
};

struct SampleLogin {
    std::string userName;
    std::string password;
};

struct SampleAccount {
    std::string parentEmail;
    std::string parentPassword;
    std::vector<SampleLogin> students;
};

class SampleCourse {
public:
    static const SampleCourseDescription& description();
    static const SampleAccount& account();
    // The reward shares the students' enrolments start with: 2 of each
    // dozen stickers, one picture and no buddy; lesson 1 adds a sticker to
    // each group and the first buddy.
    static constexpr double START_STICKER_SHARE = 0.14;
    static constexpr double START_WALLPAPER_SHARE = 0.45;

    // The 13 tables as DIR/tables/<table>.txt.
    static void writeTables(const std::filesystem::path& dataDir);
    // The parent, two enrolled students and one open enrolment; nothing when
    // the parent is there already.
    static void writeAccount(ServerStore& store);

    // The escaped form the tables carry answers and choices in.
    static std::string escapedParts(const std::vector<std::string>& parts);

    // A problem's whole answer as the worked solution and the answer key write it.
    static std::string answerText(const SampleProblem& problem);
    // The answer key of this course: the cover, then a page for each lesson
    // and each test with the answers of its practice (A, B, ...) and its
    // problems (1, 2, ...), in the course's order; a unit with more lines
    // than a page holds goes on over the next pages.
    static constexpr size_t ANSWER_LINES_PER_PAGE = 13;
    static std::vector<SampleAnswerPage> answerKey();
};

} // namespace qv::courseserver
