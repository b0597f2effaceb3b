// Answer checking over the sample lesson "Every kind of answer": each
// iteration scores one right and one wrong answer of every problem type, so
// that the score cache never answers for the rule. Items are checks.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "SampleCourse.h"
#include "SampleProblemTypes.h"
#include "model/data/PSProbConfig.h"
#include "problemtypes/IProblemSet.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"
#include "problemtypes/ProblemClassFactory.h"
#include "utils/QVString.h"

namespace {

using qv::courseserver::SampleCourse;
using qv::courseserver::SampleProblemTypes;

// One sample's checker with an answer of each kind, built ahead so that the timed loop does
// nothing but check.
struct Prepared {
    std::shared_ptr<qv::IProblemSet> type;
    std::string right;
    std::string wrong;
};

std::vector<Prepared> prepare()
{
    qv::ProblemClassFactory factory;
    std::vector<Prepared> all;
    for (const auto& s : SampleProblemTypes::samples()) {
        const auto& p = s.problem;
        // Metadata, when a sample has it, takes the place of the choices and is escaped as one
        // string; choices are escaped by parts. If the result is empty, the record gets nullopt
        // instead of an empty string.
        std::string choices = !p.metadata.empty() ? qv::QVString::escape(p.metadata) : SampleCourse::escapedParts(p.choices);
        qv::PSProbConfig record(p.pnum, p.type, choices.empty() ? std::nullopt : std::optional<std::string>(choices),
            SampleCourse::escapedParts(p.answer), std::nullopt, std::nullopt, p.commutative);
        // The creator call below is given no record, so the problem is set here first, anew for
        // each sample.
        qv::PSUtility::setProblemData(std::make_shared<qv::Problem>(record));
        all.push_back({(*factory.createClass(p.type))(nullptr, nullptr, true), s.right, s.wrong});
    }
    return all;
}

void BM_SampleLessonChecks(benchmark::State& state)
{
    std::vector<Prepared> types = prepare();
    int sum = 0;
    for (auto _ : state) {
        for (auto& t : types) {
            sum += t.type->checkCorrect(t.right);
            sum += t.type->checkCorrect(t.wrong);
        }
    }
    // Using the sum keeps the compiler from dropping the checks' results.
    benchmark::DoNotOptimize(sum);
    // Two checks per type: 10 types over 100 iterations count as 2000 items.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(types.size()) * 2);
}
BENCHMARK(BM_SampleLessonChecks);

void BM_MatchAnyAssignment(benchmark::State& state)
{
    // Order-free matching of n parts with alternatives, worst order.
    const int n = static_cast<int>(state.range(0));
    std::vector<std::string> expected, student;
    for (int i = 0; i < n; ++i) {
        // For n = 4 the parts are 0|1, 1|2, 2|3, 3|4 and the answers 4, 3, 2, 1. Only 3|4 takes 4,
        // which leaves 2|3 for 3, and so on down, so just one full pairing exists.
        expected.push_back(std::to_string(i) + "|" + std::to_string(i + 1));
        student.push_back(std::to_string(n - i));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::PSAnswerCheck::matchAny(student, expected));
    // An item here is one whole matchAny call, whatever n is.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MatchAnyAssignment)->Arg(4)->Arg(12)->Arg(29);

} // namespace
