/*
 * Drives a SearchFrame alone with typed keys and direct calls, and checks which text it keeps and
 * which events it sends. The fixture puts the frame on the stage, turns it on with request and
 * records its search and cancel events in order. The tests cover trimming in one-line and
 * multi-line fields, and the states between typing, loading and cancelled.
 */
#include <gtest/gtest.h>

#include "ViewsKit.h"
#include "components/ui/UIEvent.h"
#include "ebook/ui/SearchFrame.h"
#include "platform/text/TextBox.h"

using namespace qv;
using namespace qv::ebook;

namespace {

struct SearchField : viewskit::StageFixture {
    std::vector<std::string> heard;

    std::shared_ptr<SearchFrame> frame(bool multiline)
    {
        auto f = std::make_shared<SearchFrame>(SearchConfig(Json{{"multiline", multiline}}));
        // The type is captured by value, because the loop variable is gone by the time an event
        // arrives.
        for (const char* type : {UIEvent::SEARCH, UIEvent::CANCELLED})
            f->addEventListener(type, [this, type](platform::Event&) { heard.push_back(type); });
        stage->addChild(f);
        f->request();
        return f;
    }
    void type(SearchFrame& f, const std::string& text)
    {
        // Typed text goes in as characters with key code 0, so backspace and line ends arrive as
        // characters too. Escape is sent below by its code, 27.
        for (char c : text)
            input.keyDown(0, static_cast<char32_t>(c));
    }
};

// A one-line field keeps every character that fits: only what overflows is dropped.
TEST_F(SearchField, aOneLineFieldLosesNoTypedTextThatFits)
{
    auto f = frame(false);
    type(*f, std::string(200, 'w'));
    const auto kept = f->getRequest();
    ASSERT_GT(kept.size(), 0u);
    ASSERT_LT(kept.size(), 200u) << "the field must overflow";
    EXPECT_EQ(f->input()->text(), kept);
    EXPECT_LE(f->input()->textWidth(), f->input()->boxWidth());
    // Nothing that fitted was taken away: one more character no longer fits.
    f->input()->setText(kept + "w");
    EXPECT_GT(f->input()->textWidth(), f->input()->boxWidth());
}

TEST_F(SearchField, aMultiLineFieldKeepsThreeLines)
{
    auto f = frame(true);
    std::string words;
    // Sixty words of 11 characters make 660, far more than three lines hold.
    for (int i = 0; i < 60; ++i)
        words += "polynomial ";
    f->setRequest(words);
    EXPECT_LE(f->input()->numLines(), 3);
    EXPECT_LT(f->getRequest().size(), words.size());
    // The kept text must still begin with the first word, so the trimming takes from the end.
    EXPECT_EQ(f->getRequest().rfind("polynomial", 0), 0u);
}

TEST_F(SearchField, keysEditConfirmAndCancel)
{
    auto f = frame(true);
    // A key with neither code nor character must add nothing to the request.
    input.keyDown(0, 0);
    type(*f, "f(x\t)\r\n");
    EXPECT_EQ(f->getRequest(), "f(x)") << "tab and line ends never reach the request; Enter confirms";
    EXPECT_EQ(heard, (std::vector<std::string>{"search"}));
    EXPECT_TRUE(f->isLoading());
    type(*f, "zz\b");
    EXPECT_EQ(f->getRequest(), "f(x)") << "while loading only Escape counts";
    input.keyDown(0, 27);
    EXPECT_EQ(heard, (std::vector<std::string>{"search", "cancelled"}));
    EXPECT_EQ(f->getRequest(), "");
    EXPECT_FALSE(f->isTurnedOn());

    struct Case {
        std::string request;
        bool go;
    };
    for (const auto& c : {Case{"", false}, Case{"   ", false}, Case{"f(x)", true}}) {
        f->setRequest(c.request);
        EXPECT_EQ(f->check(), c.go) << "'" << c.request << "'";
    }
    // Earlier events are cleared so that the empty list below speaks for the empty request alone.
    heard.clear();
    f->setRequest("");
    f->confirm();
    EXPECT_TRUE(heard.empty()) << "an empty request does nothing";
    f->setRequest("   ");
    f->confirm();
    EXPECT_EQ(heard, (std::vector<std::string>{"cancelled"})) << "spaces only cancel";
    // Cancelling turned the field off, so it is turned on again before more typing.
    f->request();
    type(*f, "ab\b");
    EXPECT_EQ(f->getRequest(), "a");
}

} // namespace
