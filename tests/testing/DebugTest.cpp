/*
 * Checks the debug log's text buffer, its update event, the copy sent to a server log and the
 * popup text slot. Debug keeps its state statically, so the fixture clears the buffer, lends a
 * fake model as the server log and counts update events, then undoes the hookups after each test.
 * Entries stand newest first, so a smaller position in the buffer means a later entry.
 */
#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "SeamFills.h"
#include "platform/codec/Json.h"
#include "testing/Debug.h"
#include "testing/IServerLog.h"

using qv::Debug;

namespace {

// The model's side: records what reached it, and writes its own line as the
// model does while server logging is off.
class FakeModel : public qv::IServerLog {
public:
    bool ready = true;
    bool logging = true;
    std::vector<std::string> sent;

    bool databaseReady() const override { return ready; }
    bool useLogging() const override { return logging; }
    // Calls back into Debug::msg while a message is being sent. It doesn't ask for a server copy,
    // so the call does not come back here and recurse.
    void sendLog(const std::string& category, const std::string& message) override
    {
        sent.push_back(category + "|" + message);
        Debug::msg("QVModel:sendLog> [server logging is off] " + category + "|" + message);
    }
};

struct DebugLog : ::testing::Test {
    FakeModel model;
    int updates = 0;
    qv::platform::EventDispatcher::ListenerId listener = 0;

    void SetUp() override
    {
        // Cleared before the listener is added, so the clearing is not counted and updates starts
        // at 0.
        Debug::clearBuffer();
        Debug::serverLog().lend(&model);
        listener = Debug::getInstance().addEventListener(std::string(Debug::EVENT_DEBUG_TEXT_UPDATE),
                                                         [this](auto&) { ++updates; });
    }
    void TearDown() override
    {
        // The listener captures this fixture and the slot points at its model; both must go before
        // the fixture is destroyed.
        Debug::getInstance().removeEventListener(listener);
        Debug::serverLog().fill(nullptr);
        Debug::popupText().fill(nullptr);
    }
};

TEST_F(DebugLog, newestEntryFirstEachOnItsOwnLine)
{
    Debug::msg("A");
    Debug::msg("B\nsecond line");
    const std::string buffer = Debug::getBuffer();
    // An entry opens with a newline and a bracketed time, 20 characters in all. The 14 characters
    // after it are "B", a newline, "second line" and the newline that opens the older entry.
    std::regex entry(R"(\n\[ \[ \d\d:\d\d:\d\d\.\d\d\d \] )");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(buffer, m, entry));
    EXPECT_EQ(m.position(0), 0);
    EXPECT_EQ(buffer.substr(m.length(0), 14), "B\nsecond line\n");
    // The oldest entry ends the buffer with no newline after it.
    EXPECT_EQ(buffer.substr(buffer.size() - 1), "A");
    EXPECT_EQ(updates, 2);
}

TEST_F(DebugLog, serverCopyOnlyWhenAskedAndTheModelIsReadyAndLogging)
{
    // Each of the three messages fails one condition: no copy asked for, database not ready,
    // logging off.
    Debug::msg("quiet");
    model.ready = false;
    Debug::msg("not ready", true);
    model.ready = true;
    model.logging = false;
    Debug::msg("logging off", true);
    EXPECT_TRUE(model.sent.empty());

    model.logging = true;
    Debug::msg("login fail", true);
    EXPECT_EQ(model.sent, (std::vector<std::string>{"Debug.msg|login fail"}));
    // The model's own line was added first, so it stands below the entry.
    const std::string buffer = Debug::getBuffer();
    EXPECT_LT(buffer.find("] login fail"), buffer.find("QVModel:sendLog> [server logging is off] Debug.msg|login fail"));
}

TEST_F(DebugLog, keepsOnlyTheNewestEntries)
{
    // Writes entries 0 to MAX_ENTRIES + 9, ten too many, so 0 to 9 must drop out and 10 becomes
    // the oldest.
    for (size_t i = 0; i < Debug::MAX_ENTRIES + 10; ++i)
        Debug::msg("entry " + std::to_string(i));
    const std::string buffer = Debug::getBuffer();
    size_t lines = 0;
    for (size_t at = buffer.find("\n[ [ "); at != std::string::npos; at = buffer.find("\n[ [ ", at + 1))
        ++lines;
    EXPECT_EQ(lines, Debug::MAX_ENTRIES);
    EXPECT_NE(buffer.find("] entry " + std::to_string(Debug::MAX_ENTRIES + 9)), std::string::npos);
    // The closing newline keeps this from matching a longer number such as 90.
    EXPECT_EQ(buffer.find("] entry 9\n"), std::string::npos);
    // "] entry 10" is ten characters long and must end the buffer.
    EXPECT_EQ(buffer.substr(buffer.size() - 10), "] entry 10");
}

TEST_F(DebugLog, clearEmptiesAndAnnouncesOnce)
{
    Debug::msg("x");
    // The message above was counted too; only the clearing is of interest.
    updates = 0;
    Debug::clearBuffer();
    EXPECT_EQ(Debug::getBuffer(), "");
    EXPECT_EQ(updates, 1);
}

TEST_F(DebugLog, errorsAreDescribedAndSent)
{
    Debug::msgError(Debug::Error{7, "RangeError", "index out of range", "at f()"});
    EXPECT_NE(Debug::getBuffer().find("] [id:7 nameRangeError] error message:(index out of range) stacktrace>at f()"),
              std::string::npos);
    // Errors go to the server log without being asked to, unlike plain messages.
    ASSERT_EQ(model.sent.size(), 1u);

    // A standard exception carries no id, so it is logged with 0 and its type's full name.
    Debug::msgError(std::out_of_range("bad index"));
    EXPECT_NE(Debug::getBuffer().find("[id:0 namestd::out_of_range] error message:(bad index) stacktrace>"),
              std::string::npos);
}

TEST_F(DebugLog, popupTextGoesThroughItsSlotAndLeavesTheLogAlone)
{
    Debug::msgPopup("nothing open"); // no slot: nothing happens
    std::vector<std::string> shown;
    qv::testing::fillPopupText([&](const std::string& t) { shown.push_back(t); });
    Debug::msgPopup("error reading image data!");
    EXPECT_EQ(shown, (std::vector<std::string>{"error reading image data!"}));
    EXPECT_EQ(Debug::getBuffer(), "");
    EXPECT_EQ(updates, 0);
}

TEST_F(DebugLog, objectsAreLoggedAsTraces)
{
    Debug::msgObj(qv::Json{{"gender", "N"}});
    // The trace begins on a new line, and the length is that of the value: "N" gives 1.
    EXPECT_NE(Debug::getBuffer().find("] \r\n            [gender] = N (type:string length:1)"), std::string::npos);
}

} // namespace
