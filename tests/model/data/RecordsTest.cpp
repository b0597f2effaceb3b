/*
 * Checks values that the record types compute from fields set by hand or parsed from JSON, and the
 * defaults of fresh records. The three tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/data/EbookPageConfig.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/LogData.h"
#include "model/data/StudentSubscription.h"
#include "model/data/Subscription.h"
#include "model/valueobjects/LessonInfo.h"
#include "platform/codec/Json.h"

using namespace qv;

namespace {

TEST(Records, derivedValuesOfTheAccountRecords)
{
    StudentSubscription s;
    EXPECT_EQ(s.userName(), "");
    EXPECT_EQ(s.subscriptionId, 0);
    EXPECT_FALSE(s.onDevice);
    s.firstname = "Ann";
    EXPECT_EQ(s.userName(), "Ann");
    s.nickname = "Annie";
    // With both names set, the nickname wins over the first name.
    EXPECT_EQ(s.userName(), "Annie");

    Subscription sub;
    EXPECT_EQ(sub.studentIndex, -1);
    // Write access ends between pp 1 and pp 2.
    for (auto [pp, access] : {std::pair{0, true}, {1, true}, {2, false}, {3, false}}) {
        sub.pp = pp;
        EXPECT_EQ(sub.parentHasWriteAccess(), access) << pp;
    }
}

TEST(Records, lessonConfigurationAndPageRecords)
{
    LessonInfoConfig empty;
    EXPECT_EQ(empty.getLessonOrQuizNumber(), 0);
    EXPECT_FALSE(empty.hasBonus());
    LessonInfoConfig test;
    // isQuiz arrives as the number 1 and makes qnum the answer, so the 9 in lnum must not come
    // back.
    test.setFieldsFromObject(Json::parse(R"({"qnum": 3, "lnum": 9, "isQuiz": 1, "thenbonus": 2})"));
    EXPECT_EQ(test.getLessonOrQuizNumber(), 3);
    EXPECT_TRUE(test.hasBonus());
    EXPECT_TRUE(std::isnan(empty.workload));

    EbookPageConfig page;
    page.setFieldsFromObject(Json::parse(R"({"filename": "QV.PC.L001.1.swf", "part": 1})"));
    // The name is cut at its first dot, not at the extension, so "PC.L001.1" goes as well.
    EXPECT_EQ(page.fNameNoExt(), "QV");
    page.filename = "page";
    EXPECT_EQ(page.fNameNoExt(), "page");

    LessonInfo info(12, std::string(LessonInfo::QUIZTYPE), "Test 12");
    EXPECT_EQ(info.completionState, "NEW");
    EXPECT_EQ(info.type, "quiz");
}

TEST(Records, logClientDescribesTheBuildAndTheDevice)
{
    LogData log;
    std::string client = log.client();
    // rfind from position 0 can match at the very start and nowhere else, which makes this a
    // prefix check.
    EXPECT_EQ(client.rfind("[native] ", 0), 0u) << client;
    EXPECT_NE(client.find(" v4.0.889,"), std::string::npos) << client;
    EXPECT_NE(client.find("bit,"), std::string::npos) << client;
    EXPECT_EQ(client.substr(client.size() - 3), "dpi");
    EXPECT_FALSE(log.getField("client").has_value()); // computed, not a stored field
}

} // namespace
