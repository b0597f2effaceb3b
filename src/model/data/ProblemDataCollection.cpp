/*
 * Splits a grade's attempt, mark, hint and solution strings into one entry per problem and writes
 * changes back into the same strings. A build fills the entry list and the navigation list side by
 * side, so one index serves both, and loads the saved answers into a JSON object. The update
 * methods turn the selected list index into a string position, change the character there and, for
 * marks, recount the grade. They rely on the layout noted by the last build (lecture, quiz,
 * practice count), so a build has to come first.
 */
#include "model/data/ProblemDataCollection.h"

#include <algorithm>
#include <cctype>

#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/ProblemData.h"
#include "platform/codec/Json.h"
#include "platform/codec/JsonText.h"
#include "utils/DateUtils.h"
#include "utils/QVLTI.h"
#include "utils/QVString.h"

namespace qv {

namespace {

// Letters for the first six practice problems; the build goes on from 'A' + k after them, so k = 6
// gives 'G'.
constexpr std::string_view PRACTICE_LETTERS = "ABCDEF";
// The gradebook's short date of the last local change.
constexpr std::string_view LASTWORK_MASK = "M/D/YYYY";

std::vector<char> split(std::string_view part) { return {part.begin(), part.end()}; }

char charAt(const std::vector<char>& chars, std::size_t index, char missing)
{
    return index < chars.size() ? chars[index] : missing;
}

// Takes a signed position because selectedStringPosition answers -1 for none; a negative or too
// large position gives the missing value.
char charAt(const std::string& text, int position, char missing)
{
    return position >= 0 && static_cast<std::size_t>(position) < text.size() ? text[static_cast<std::size_t>(position)]
                                                                             : missing;
}

// Pads a short stored string with the fill (and the lesson's blank) first.
void putChar(std::string& text, int position, char value, char fill, int blankAt)
{
    // With "0", position 3, fill '0' and blankAt 2 the text grows to "00 0" before the value
    // replaces the last character. The position must not be negative, which callers check first.
    while (static_cast<int>(text.size()) <= position)
        text.push_back(static_cast<int>(text.size()) == blankAt ? ' ' : fill);
    text[static_cast<std::size_t>(position)] = value;
}

// Closed means right or finally wrong; 'I' and '-' still leave the problem open. Lower-case marks
// count too.
bool isClosedMark(char mark)
{
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(mark)));
    return upper == 'C' || upper == 'X';
}

// A blank passes, so the separator between the practice and graded parts doesn't keep a grade
// open. An empty string passes as well.
bool allClosed(std::string_view marks)
{
    return std::all_of(marks.begin(), marks.end(), [](char c) { return c == ' ' || isClosedMark(c); });
}

// The key of an answer in the JSON object: "aa.bb.P03" gives "P03", and text without a dot is used
// whole. Saving and looking up both go through here, so they agree on the key.
std::string lastPart(std::string_view identifier)
{
    const auto dot = identifier.rfind('.');
    return std::string(dot == std::string_view::npos ? identifier : identifier.substr(dot + 1));
}

bool vectorAt(const std::optional<std::vector<bool>>& flags, std::size_t index)
{
    return flags && index < flags->size() && (*flags)[index];
}

// A problem's identifier from the course code of its set's identifier and the
// set's number; a set identifier the scheme can't read keeps its own text as
// the stem, so its problems still get distinct keys for their answers.
std::string problemLTI(const std::string& setId, std::string_view kind, std::int32_t setNumber, int problem,
                       std::string_view fallbackSuffix)
{
    // The course is the text between the first two dots, "bb" in "aa.bb.cc"; with fewer than two
    // dots it is empty.
    const auto first = setId.find('.');
    const auto second = first == std::string::npos ? std::string::npos : setId.find('.', first + 1);
    const std::string course = second == std::string::npos ? "" : setId.substr(first + 1, second - first - 1);
    auto id = QVLTI::getInstance().generate(kind, course, std::to_string(setNumber), std::to_string(problem));
    return id ? *id : setId + std::string(fallbackSuffix);
}

// The letter is written as JSON null when there is none, so each item has the same five members.
Json naviItem(std::string label, std::string_view type, int typenum, std::optional<std::string> letter,
    std::string framelabel)
{
    Json item = Json::object();
    item["label"] = std::move(label);
    item["type"] = type;
    item["typenum"] = typenum;
    item["practiceLetter"] = letter ? Json(*letter) : Json();
    item["framelabel"] = std::move(framelabel);
    return item;
}

} // namespace

// Without keepAlive the list holds just a weak reference: once the lesson's owners let go, grade()
// and config() give null and the updates return false.
ProblemDataCollection::ProblemDataCollection(const std::shared_ptr<LessonGrade>& lessonGrade, bool keepAlive)
    : _lessonGrade(lessonGrade)
    , _keptLessonGrade(keepAlive ? lessonGrade : nullptr)
    , _naviList(std::make_unique<Json>(Json::array()))
    , _answerObject(std::make_unique<Json>(Json::object()))
{
}

// Defaulted here, where Json.h is included, because unique_ptr needs the full type to delete its
// object.
ProblemDataCollection::~ProblemDataCollection() = default;

std::shared_ptr<LessonGrade> ProblemDataCollection::lessonGrade() const { return _lessonGrade.lock(); }

std::shared_ptr<LessonInfoConfig> ProblemDataCollection::config() const
{
    auto owner = lessonGrade();
    return owner ? owner->lessonConfig : nullptr;
}

std::shared_ptr<Grade> ProblemDataCollection::grade() const
{
    auto owner = lessonGrade();
    return owner ? owner->gradeData : nullptr;
}

void ProblemDataCollection::setGrade(std::shared_ptr<Grade> grade)
{
    if (auto owner = lessonGrade())
        owner->gradeData = std::move(grade);
}

// Everything from the previous build is cleared before the grade is looked up, so a lesson without
// a grade gives empty lists. The returned reference is to the member list, which the next build
// replaces. The selected index is kept across builds.
const std::vector<ProblemDataCollection::ProblemPtr>& ProblemDataCollection::getAndBuildProblemDataList(bool withLecture)
{
    *_answerObject = Json::object();
    _problemList.clear();
    *_naviList = Json::array();
    for (auto* part : {&_attemptsPractice, &_problemsPractice, &_hintsPractice, &_solutionsPractice, &_attemptsGraded,
             &_problemsGraded, &_hintsGraded, &_solutionsGraded})
        part->clear();
    _practiceCount = 0;

    const auto g = grade();
    if (!g)
        return _problemList;
    const auto cfg = config();
    _isQuiz = g->isQuiz;
    _withLecture = withLecture && !_isQuiz;

    // Stored answers are escaped JSON text; anything that doesn't parse to an object leaves the
    // answer object empty.
    if (!g->answerdata.empty()) {
        Json parsed = platform::parseJson(QVString::unescape(g->answerdata));
        if (parsed.is_object())
            *_answerObject = std::move(parsed);
    }

    const std::string setId = cfg && !cfg->lti.empty() ? cfg->lti : g->lti;
    // Adds to both lists together to keep their indexes equal. The entry's lti must be set before
    // this, since the saved answer is looked up by it.
    auto append = [this](ProblemPtr entry, Json item) {
        entry->userAnswer = getAnswerDataForLTI(entry->lti);
        _problemList.push_back(std::move(entry));
        _naviList->push_back(std::move(item));
    };

    if (!_isQuiz) {
        _attemptsPractice = split(g->practicePart(g->attempts));
        _problemsPractice = split(g->practicePart(g->problems));
        _hintsPractice = split(g->practicePart(g->hints));
        _solutionsPractice = split(g->practicePart(g->solutions));
        if (_withLecture) {
            // The lecture keeps problem index -1, so isValid() is false and the update methods
            // refuse it.
            auto lecture = std::make_shared<ProblemData>();
            lecture->setLabel("Lecture");
            _problemList.push_back(std::move(lecture));
            _naviList->push_back(naviItem("LECTURE", "lecture", -1, std::nullopt, ""));
        }
        // The length of the practice attempts decides how many practice entries there are; the
        // other three strings may be shorter and are filled with defaults.
        _practiceCount = static_cast<int>(_attemptsPractice.size());
        for (std::size_t k = 0; k < _attemptsPractice.size(); ++k) {
            const std::string letter(1, k < PRACTICE_LETTERS.size() ? PRACTICE_LETTERS[k] : static_cast<char>('A' + k));
            const int number = static_cast<int>(k) + 1;
            auto entry = std::make_shared<ProblemData>();
            // The index is the entry's place in the list, so the first practice problem gets 1
            // after a lecture and 0 without one.
            entry->setProblemIndex(static_cast<int>(_problemList.size()));
            entry->setLabel("Practice " + letter + " (not graded)");
            entry->isPracticeProblem = true;
            const char tries = _attemptsPractice[k];
            // The try count is a single digit, '2' for 2; any other character counts as no tries.
            entry->field_attempts = std::isdigit(static_cast<unsigned char>(tries)) ? tries - '0' : 0;
            entry->field_problems = std::string(1, charAt(_problemsPractice, k, '-'));
            entry->field_hints = std::string(1, charAt(_hintsPractice, k, '_'));
            entry->field_solutions = std::string(1, charAt(_solutionsPractice, k, '-'));
            entry->hasSecondChance = cfg && vectorAt(cfg->prax2Chances, k);
            entry->lessonConfigID = "practice" + letter;
            entry->lti = problemLTI(setId, "practice problem", g->lnum, number, ".X" + std::to_string(number));
            append(entry, naviItem("PRACTICE" + letter, "practice", number, letter, "practice" + letter));
        }
    }

    _attemptsGraded = split(g->gradedPart(g->attempts));
    _problemsGraded = split(g->gradedPart(g->problems));
    _hintsGraded = split(g->gradedPart(g->hints));
    _solutionsGraded = split(g->gradedPart(g->solutions));
    // Here probstotal sets the number of entries, not the string length. A problem past the end of
    // a string reads as no tries, not attempted, no hint and solution not viewed.
    for (int n = 1; n <= g->probstotal; ++n) {
        const auto at = static_cast<std::size_t>(n - 1);
        auto entry = std::make_shared<ProblemData>();
        entry->setProblemIndex(static_cast<int>(_problemList.size()));
        entry->setLabel("Problem " + std::to_string(n));
        const char tries = charAt(_attemptsGraded, at, '0');
        entry->field_attempts = std::isdigit(static_cast<unsigned char>(tries)) ? tries - '0' : 0;
        entry->field_problems = std::string(1, charAt(_problemsGraded, at, '-'));
        entry->field_hints = std::string(1, charAt(_hintsGraded, at, '_'));
        entry->field_solutions = std::string(1, charAt(_solutionsGraded, at, '-'));
        entry->hasSecondChance = cfg && vectorAt(cfg->prob2Chances, at);
        entry->lessonConfigID = "problem" + std::to_string(n);
        entry->lti = problemLTI(setId, _isQuiz ? "quiz" : "problem", g->getLessonOrQuizNumber(), n,
                                ".P" + QVString::zeroPad(n, 2));
        append(entry, naviItem("PROBLEM " + std::to_string(n), "problem", n, std::nullopt, "problem" + std::to_string(n)));
    }
    return _problemList;
}

// Index 1 passes over the lecture at 0; a quiz has no lecture and starts at 0. Without a grade the
// answer is 1.
int ProblemDataCollection::getFirstIndexForGrid() const
{
    const auto g = grade();
    return g && g->isQuiz ? 0 : 1;
}

// An index just past the last entry stands for the bonus round, if the lesson has one: the
// callback gets true and the selection stays. Other indexes outside the list also leave the
// selection alone, but the callback gets false.
void ProblemDataCollection::setSelectedIndexForGrid(int index, const BonusRoundCallback& callback)
{
    if (checkBonusRoundCase(index)) {
        if (callback)
            callback(true);
        return;
    }
    if (index >= 0 && index < static_cast<int>(_problemList.size()))
        _selectedIndex = index;
    if (callback)
        callback(false);
}

// With 12 entries, 0 to 11, index 12 is the bonus round.
bool ProblemDataCollection::checkBonusRoundCase(int index) const
{
    const auto cfg = config();
    return index == static_cast<int>(_problemList.size()) && cfg && cfg->hasBonus();
}

ProblemDataCollection::ProblemPtr ProblemDataCollection::getProblemDataForGridIndex(int index) const
{
    if (index < 0 || index >= static_cast<int>(_problemList.size()))
        return nullptr;
    return _problemList[static_cast<std::size_t>(index)];
}

ProblemDataCollection::ProblemPtr ProblemDataCollection::getCurrentProblem() const
{
    auto entry = getProblemDataForGridIndex(_selectedIndex);
    return entry ? entry : std::make_shared<ProblemData>();
}

// Open problems are marked '-' or 'I'. The lecture has an empty mark and is therefore passed over
// by both searches. The marks are those of the last build, not the grade's current strings.
bool ProblemDataCollection::isAvailable(int index) const
{
    const auto entry = getProblemDataForGridIndex(index);
    return entry && (entry->field_problems == ProblemData::PROB_NOT_ATTEMPTED ||
                        entry->field_problems == ProblemData::PROB_INCOMPLETE);
}

int ProblemDataCollection::getNextUnansweredInRange(int start, int first, int last) const
{
    if (last == 0)
        return -1;
    // A start one past the end, as after stepping on from the last problem, begins again at first.
    int index = start == last + 1 ? first : start;
    bool wrapped = start == last;
    while (index <= last) {
        if (isAvailable(index))
            return index;
        // The flag allows a single jump back to first, which ends the loop when no entry is open.
        // With range 1 to 5 and start 4 the order is 4, 5, 1, 2 and so on up to 5, then -1.
        if (index == last && !wrapped) {
            wrapped = true;
            index = first;
        } else {
            ++index;
        }
    }
    return -1;
}

int ProblemDataCollection::getPrevUnansweredInRange(int start, int first, int last) const
{
    if (last == 0)
        return -1;
    int index = start;
    bool wrapped = false;
    while (index >= first) {
        if (isAvailable(index))
            return index;
        // Mirrors the forward search: with range 1 to 5 and start 2 the order is 2, 1, 5, 4, 3, 2,
        // 1, then -1.
        if (index == first && !wrapped) {
            wrapped = true;
            index = last;
        } else {
            --index;
        }
    }
    return -1;
}

// The strings hold the practice part, one blank, then the graded part, while the list has no entry
// for the blank.
int ProblemDataCollection::selectedStringPosition() const
{
    const auto entry = getProblemDataForGridIndex(_selectedIndex);
    if (!entry || !entry->isValid())
        return -1;
    const int index = _selectedIndex;
    if (_isQuiz)
        return index;
    // With the lecture first, the blank after the practice part makes up for it.
    if (_withLecture)
        return index <= _practiceCount ? index - 1 : index;
    // Without a lecture, and again two practice problems, indexes 0, 1 and 2 become 0, 1 and 3.
    return index < _practiceCount ? index : index + 1;
}

// Reads the problems string, so it has to run after the mark is written. The complete flag is set
// to 1 when the graded part is closed and is not cleared here.
void ProblemDataCollection::recount(Grade& g) const
{
    g.work = g.getWorkValue();
    g.allAnswered = allClosed(g.problems);
    if (allClosed(g.gradedPart(g.problems)))
        g.complete = 1;
}

// Old tries and mark are read from the grade's strings, not from the entry, which may be older
// than the last change.
bool ProblemDataCollection::updateCurrentProblem(bool correct, bool secondChanceAllowed, bool answerShown)
{
    const auto g = grade();
    const int p = selectedStringPosition();
    if (!g || p < 0)
        return false;
    const auto entry = getCurrentProblem();
    // A quiz has no separator; -1 matches no position, so padding never inserts a blank.
    const int blankAt = _isQuiz ? -1 : _practiceCount;

    const char oldTries = charAt(g->attempts, p, '0');
    int tries = std::isdigit(static_cast<unsigned char>(oldTries)) ? oldTries - '0' : 0;
    const char oldMark = charAt(g->problems, p, '-');
    char mark = 'X';
    // The second chance depends on the tries before this one. With it, a first wrong answer gives
    // 'I' and one try, and a second wrong answer gives 'X' and two tries.
    if (correct)
        mark = 'C';
    else if (entry->hasSecondChance && secondChanceAllowed && tries == 0)
        mark = 'I';
    putChar(g->problems, p, mark, '-', blankAt);

    // Showing the answer changes the mark but uses up no try.
    if (tries < ProblemData::MAX_ATTEMPTS && !answerShown)
        ++tries;
    tries = std::min(tries, ProblemData::MAX_ATTEMPTS);
    putChar(g->attempts, p, static_cast<char>('0' + tries), '0', blankAt);

    g->updateTimeStamps();
    // Formats locallastmod as it stands after updateTimeStamps, so keep this order.
    g->lastwork = DateUtils::dateFormat(g->locallastmod, LASTWORK_MASK);
    recount(*g);

    if (!entry->isPracticeProblem) {
        // A graded problem counts as done once, when it is first closed.
        if (correct && oldMark != 'C' && g->probscorrect < g->probstotal)
            ++g->probscorrect;
        if (isClosedMark(mark) && !isClosedMark(oldMark))
            ++g->probsdone;
    }
    // Comes last, after the strings and counts have their new values.
    g->updateScore();
    return true;
}

// Sets just the viewed mark; stamps, counts and score stay as they are.
bool ProblemDataCollection::updateHintSolution(bool hint)
{
    const auto g = grade();
    const int p = selectedStringPosition();
    if (!g || p < 0)
        return false;
    const int blankAt = _isQuiz ? -1 : _practiceCount;
    if (hint)
        putChar(g->hints, p, 'V', '_', blankAt);
    else
        putChar(g->solutions, p, 'V', '-', blankAt);
    return true;
}

// Puts the answer into the object and the entry, then writes the whole object back to the grade as
// escaped JSON, the form the build reads.
bool ProblemDataCollection::updateCurrentAnswer(const std::string& text)
{
    const auto g = grade();
    const auto entry = getProblemDataForGridIndex(_selectedIndex);
    if (!g || !entry || !entry->isValid() || entry->lti.empty())
        return false;
    (*_answerObject)[lastPart(entry->lti)] = text;
    entry->userAnswer = text;
    g->answerdata = QVString::escape(_answerObject->dump());
    return true;
}

// Puts mark and tries back to '-' and '0'. Hint and solution marks and the saved answer stay.
bool ProblemDataCollection::deleteCurrentProblem()
{
    const auto g = grade();
    const int p = selectedStringPosition();
    if (!g || p < 0)
        return false;
    const auto entry = getCurrentProblem();
    const int blankAt = _isQuiz ? -1 : _practiceCount;
    const char oldMark = charAt(g->problems, p, '-');
    putChar(g->problems, p, '-', '-', blankAt);
    putChar(g->attempts, p, '0', '0', blankAt);
    // Called after the mark is reset, so the deleted problem is no longer among the marks.
    g->probscorrect = g->calculateProblemsCorrect();
    // Only a problem that counted as done lowers the done count.
    if (!entry->isPracticeProblem && isClosedMark(oldMark))
        g->probsdone = std::max(0, g->probsdone - 1);
    g->updateTimeStamps();
    recount(*g);
    g->updateScore();
    return true;
}

// Gives an empty string when there is no answer or the stored value isn't a string.
std::string ProblemDataCollection::getAnswerDataForLTI(std::string_view identifier) const
{
    const auto member = _answerObject->find(lastPart(identifier));
    return member != _answerObject->end() && member->is_string() ? member->get<std::string>() : std::string();
}

} // namespace qv
