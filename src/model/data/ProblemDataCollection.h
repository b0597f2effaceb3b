#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/JsonFwd.h"

namespace qv {

class Grade;
class LessonGrade;
class LessonInfoConfig;
class ProblemData;

// The problems of one lesson or test split out of the grade's progress
// strings, with the lecture as a first entry when asked for. It keeps the
// selected position of the problem grid and is the one place that changes
// the strings one problem at a time, recounting the grade after each change.
// Entries keep the values of the last build; rebuild to see new marks.
class ProblemDataCollection {
public:
    using ProblemPtr = std::shared_ptr<ProblemData>;
    using BonusRoundCallback = std::function<void(bool isBonusRound)>;

    // keepAlive holds the lesson for a list that is its only owner (a clone).
    explicit ProblemDataCollection(const std::shared_ptr<LessonGrade>& lessonGrade, bool keepAlive = false);
    ~ProblemDataCollection();

    const std::vector<ProblemPtr>& getAndBuildProblemDataList(bool withLecture = false);
    const std::vector<ProblemPtr>& getProblemData() const { return _problemList; }
    // One plain object per entry: label, type, typenum, practiceLetter, framelabel.
    const Json& getProblemNaviProblemList() const { return *_naviList; }

    std::shared_ptr<Grade> grade() const;
    void setGrade(std::shared_ptr<Grade> grade);

    int getFirstIndexForGrid() const;
    int getLastIndexForGrid() const { return static_cast<int>(_problemList.size()) - 1; }
    int getSelectedIndexForGrid() const { return _selectedIndex; }
    void setSelectedIndexForGrid(int index, const BonusRoundCallback& callback = {});
    bool checkBonusRoundCase(int index) const;
    ProblemPtr getProblemDataForGridIndex(int index) const;
    // Never null: an empty, invalid entry when nothing is selected.
    ProblemPtr getCurrentProblem() const;

    int getNextUnansweredInRange(int start, int first, int last) const;
    int getPrevUnansweredInRange(int start, int first, int last) const;

    const std::vector<char>& getRawProblemsData() const { return _problemsGraded; }

    // Changes of the selected problem; false (and nothing changed) when no
    // problem is selected or the lesson has no grade.
    bool updateCurrentProblem(bool correct, bool secondChanceAllowed, bool answerShown = false);
    bool updateHintSolution(bool hint);
    bool updateCurrentAnswer(const std::string& text);
    // For the developer panel's "delete this problem's score".
    bool deleteCurrentProblem();

    std::string getAnswerDataForLTI(std::string_view identifier) const;

private:
    std::shared_ptr<LessonGrade> lessonGrade() const;
    std::shared_ptr<LessonInfoConfig> config() const;
    // The selected entry's position in the progress strings; -1 for none.
    int selectedStringPosition() const;
    bool isAvailable(int index) const;
    void recount(Grade& grade) const;

    std::vector<ProblemPtr> _problemList;
    std::vector<char> _attemptsPractice;
    std::vector<char> _problemsPractice;
    std::vector<char> _hintsPractice;
    std::vector<char> _solutionsPractice;
    std::vector<char> _attemptsGraded;
    std::vector<char> _problemsGraded;
    std::vector<char> _hintsGraded;
    std::vector<char> _solutionsGraded;
    std::weak_ptr<LessonGrade> _lessonGrade;
    std::shared_ptr<LessonGrade> _keptLessonGrade;
    std::unique_ptr<Json> _naviList;
    int _selectedIndex = 0;
    std::unique_ptr<Json> _answerObject;
    bool _withLecture = false;
    bool _isQuiz = false;
    int _practiceCount = 0;
};

} // namespace qv
