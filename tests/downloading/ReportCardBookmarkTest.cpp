// The report card online takes the student's bookmark from the download
// priorities the server sent: the lesson book opens at the lesson worked on
// last, not at lesson 1.

#include "DownloadDevice.h"
#include "downloading/AssetDownloading.h"
#include "model/IReportCardBuilder.h"
#include "model/ModelServices.h"
#include "model/data/ReportCard.h"
#include "model/data/StudentSubscription.h"
#include "model/submodels/StudentSubscriptionData.h"

using namespace qv;
using namespace qv::downloadtest;

namespace {

// Feeds priority answers straight into AssetDownloading, builds an online report card after each,
// and compares its last lesson index with the position in the curriculum. The logged-in student's
// id links the two: a bookmark counts only when its studentId matches.
class ReportCardBookmark : public DeviceFixture {};

Json priorities(int studentId, int number, bool quiz)
{
    // The number alone is ambiguous, as lesson 1 and test 1 both exist; isQuiz tells them apart.
    Json record = {{"number", number}, {"priority", 1}, {"isQuiz", quiz}, {"LTI", ""}};
    Json student = {{"studentId", studentId}, {"lessonCheckData", Json::array({record})}};
    return Json{{"success", true}, {"data", {{"lessonCheckData", Json::array({student})}}}};
}

TEST_F(ReportCardBookmark, theServersBookmarkReachesTheCardBuiltOnline)
{
    qv::testing::SampleServer server("qv-bookmark");
    prepareDevice(server.url());
    // A fatal assertion inside prepareDevice only leaves that function, so the test has to stop
    // itself here.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    auto student = std::make_shared<StudentSubscription>();
    student->id = 11;
    StudentSubscriptionData::getInstance()->setLoggedInStudent(student);

    const auto& curriculum = CourseConfigData::getInstance()->getCurriculum();
    auto indexOf = [&](bool quiz, int number) {
        for (size_t i = 0; i < curriculum.size(); ++i)
            if (curriculum[i]->isQuiz == quiz && curriculum[i]->getLessonOrQuizNumber() == number)
                return static_cast<int>(i);
        return -1;
    };
    // Builds a new card on each call, so it reflects the answer read last.
    auto lastWorkedOn = [] {
        auto builder = QVModel::services().reportCards.peek()->makeReportCardBuilder(false, false);
        return builder->launch(nullptr, true, {})->lastLessonWorkedOnIndx();
    };
    // Index 0 is also the result without a bookmark, so both targets must lie beyond it; this
    // rules out -1 for not found too.
    ASSERT_GE(indexOf(false, 3), 1);
    ASSERT_GE(indexOf(true, 1), 1);

    AssetDownloading::getInstance()->readAnswer(priorities(11, 3, false));
    EXPECT_EQ(lastWorkedOn(), indexOf(false, 3));
    AssetDownloading::getInstance()->readAnswer(priorities(11, 1, true));
    EXPECT_EQ(lastWorkedOn(), indexOf(true, 1));
    // Another student's bookmark is not this one's.
    AssetDownloading::getInstance()->readAnswer(priorities(12, 3, false));
    EXPECT_EQ(lastWorkedOn(), 0);
}

} // namespace
