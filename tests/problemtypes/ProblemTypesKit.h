/*
 * Runs a problem type over a real panel and drives it with taps and typed text, so that a test
 * sees what the type sends when a student answers. build fills the shared problem slot of
 * PSUtility, creates the panel, has the factory make the type and starts recording events. The
 * test then calls init itself, uses typeInto and tapGo, and reads the results from sent. The
 * destructor empties the slot again, so no problem carries over into the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ComponentsFixtures.h"
#include "model/data/PSProbConfig.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/input/InputRouter.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "problemtypes/IProblemSet.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"
#include "problemtypes/ProblemClassFactory.h"
#include "problemtypes/SubmitAnswerEvent.h"

// What the problem-type tests share: the package's problem-type clips, a
// stage with injected input on the manual clock, and a type built by the
// factory for a configuration record, with its submit events recorded.
namespace qv::problemtypeskit {

// Holds copies of the event fields, because the listener gets the event by reference and the tests
// read it only after delivery.
struct Sent {
    std::string type;
    int score = 0;
    std::string label;
};

struct TypeFixture : ::testing::Test {
    // Members are built in the order they are declared, so clock must stay ahead of loop, and
    // stage ahead of input.
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(960, 550);
    platform::InputRouter input{stage};
    ProblemClassFactory factory;
    std::shared_ptr<platform::Clip> panel;
    std::shared_ptr<IProblemSet> type;
    std::vector<Sent> sent;

    // The clip classes must be loaded before build asks the ClassLibrary for a panel by class
    // name.
    TypeFixture() { EXPECT_EQ(testing::loadPackageClips("problemtypes.json"), ""); }
    ~TypeFixture() override
    {
        // type stays null when a test never calls build. Disposing comes first, while the problem
        // of the type is still in the slot.
        if (type)
            type->dispose();
        PSUtility::setProblemData(nullptr);
    }

    // Static, so that tests without a stage can use it as well. Empty texts become absent fields,
    // so a record with a present but empty answer cannot be made this way.
    static std::shared_ptr<Problem> problem(const std::string& name, const std::string& answer,
        const std::string& choices = "", int commutative = 0)
    {
        PSProbConfig record(1, name, choices.empty() ? std::nullopt : std::optional<std::string>(choices),
            answer.empty() ? std::nullopt : std::optional<std::string>(answer), std::nullopt, std::nullopt,
            commutative);
        return std::make_shared<Problem>(record);
    }

    // Builds the type of that name over a fresh panel of the clip class.
    IProblemSet& build(const std::string& name, const std::string& answer, const std::string& panelClass,
        const std::string& choices = "", int commutative = 0)
    {
        // The slot must be filled before the type is made, as the factory call below is not handed
        // the Problem.
        PSUtility::setProblemData(problem(name, answer, choices, commutative));
        panel = platform::ClassLibrary::instance().createAs<platform::Clip>(panelClass);
        EXPECT_NE(panel, nullptr) << panelClass;
        stage->addChild(panel);
        auto make = factory.createClass(name);
        EXPECT_TRUE(make.has_value()) << name;
        type = (*make)(nullptr, panel, true);
        for (const char* event : {"SUBMIT_ANSWER", "ERROR_ANSWER", "COMMA_WARNING"}) {
            // Capturing this works because the destructor disposes the type while the recorded
            // list still exists.
            type->events().addEventListener(event, [this](platform::Event& e) {
                auto& s = static_cast<SubmitAnswerEvent&>(e);
                sent.push_back({s.type(), s.score, s.errorLabel.value_or("")});
            });
        }
        return *type;
    }

    std::shared_ptr<platform::TextBox> box(int n) const { return PSUtility::boxTextField(panel, n); }

    static platform::Point centreOf(const platform::DisplayItem& item)
    {
        // Bounds are taken in the space of the root, so the centre holds however deep the item is
        // nested.
        const auto r = item.bounds(item.root());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    // Types each text into its box through the input layer; "" leaves a box alone.
    void typeInto(const std::vector<std::string>& texts)
    {
        for (size_t i = 0; i < texts.size(); ++i) {
            if (texts[i].empty())
                continue;
            // Boxes are numbered from 1, so texts[0] goes into box 1.
            input.tap(centreOf(*box(static_cast<int>(i + 1))));
            // Focus is set directly as well, so the text reaches this box whatever the tap did to
            // the focus.
            input.setFocus(box(static_cast<int>(i + 1)).get());
            input.textInput(texts[i]);
        }
    }
    // The panel class must have a child named button1, as the result of the lookup is
    // dereferenced.
    void tapGo() { input.tap(centreOf(*panel->childByName("button1"))); }
};

} // namespace qv::problemtypeskit
