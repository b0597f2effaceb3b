/*
 * Turns a question type's name into a running question object. A fixed table maps each name to a
 * function that builds the matching class around a clip; createClass() looks the function up, and
 * create() also calls it and then start(). A caller that uses the function from createClass()
 * directly gets a question that has not been started and must call start() itself.
 */
#include "lectures/LectureClassFactory.h"

#include <map>

#include "lectures/MC_CUSTOM.h"
#include "lectures/MC_NCHOICE.h"
#include "lectures/MC_NCHOICE_ALL_CORRECT.h"
#include "lectures/MC_NCHOICE_FACTOR.h"
#include "lectures/MC_NCHOICE_NINPUT.h"
#include "lectures/MC_NCHOICE_ORDER.h"
#include "lectures/TXT_NINPUT_ALPHA_BUTTON.h"
#include "lectures/TXT_NINPUT_ALPHA_NOBUTTON.h"
#include "lectures/TXT_NINPUT_BUTTON.h"
#include "lectures/TXT_NINPUT_BUTTON_FORCED_COMMA.h"
#include "lectures/TXT_NINPUT_BUTTON_REPEATING.h"
#include "lectures/TXT_NINPUT_GROUPS.h"
#include "lectures/TXT_NINPUT_NOBUTTON.h"
#include "lectures/TXT_NINPUT_PAIR_BUTTON.h"
#include "lectures/TXT_NINPUT_PAIR_NOBUTTON.h"
#include "lectures/TXT_NINPUT_RANDOM_NOBUTTON.h"
#include "lectures/TXT_NINPUT_ROMAN_BUTTON.h"

namespace qv {

namespace {

// Gives every question class the same function type, so one table can hold them all; T must derive
// from ILectureProblemType and be constructible from a clip.
template <typename T>
LectureClassFactory::Maker maker()
{
    return [](std::shared_ptr<platform::Clip> clip) -> std::shared_ptr<ILectureProblemType> {
        return std::make_shared<T>(std::move(clip));
    };
}

const std::map<std::string, LectureClassFactory::Maker, std::less<>>& registry()
{
    // Built on the first call and shared from then on. std::less<> lets find() take a string_view
    // without making a std::string. A new question type needs its entry here, or create() returns
    // null for it.
    static const std::map<std::string, LectureClassFactory::Maker, std::less<>> table = {
        {"TXT_NINPUT_NOBUTTON", maker<TXT_NINPUT_NOBUTTON>()},
        {"TXT_NINPUT_ALPHA_NOBUTTON", maker<TXT_NINPUT_ALPHA_NOBUTTON>()},
        {"TXT_NINPUT_RANDOM_NOBUTTON", maker<TXT_NINPUT_RANDOM_NOBUTTON>()},
        {"TXT_NINPUT_PAIR_NOBUTTON", maker<TXT_NINPUT_PAIR_NOBUTTON>()},
        {"TXT_NINPUT_GROUPS", maker<TXT_NINPUT_GROUPS>()},
        {"TXT_NINPUT_BUTTON", maker<TXT_NINPUT_BUTTON>()},
        {"TXT_NINPUT_ALPHA_BUTTON", maker<TXT_NINPUT_ALPHA_BUTTON>()},
        {"TXT_NINPUT_BUTTON_REPEATING", maker<TXT_NINPUT_BUTTON_REPEATING>()},
        {"TXT_NINPUT_BUTTON_FORCED_COMMA", maker<TXT_NINPUT_BUTTON_FORCED_COMMA>()},
        {"TXT_NINPUT_ROMAN_BUTTON", maker<TXT_NINPUT_ROMAN_BUTTON>()},
        {"TXT_NINPUT_PAIR_BUTTON", maker<TXT_NINPUT_PAIR_BUTTON>()},
        {"MC_NCHOICE", maker<lectures::MC_NCHOICE>()},
        {"MC_NCHOICE_NINPUT", maker<MC_NCHOICE_NINPUT>()},
        {"MC_NCHOICE_ORDER", maker<MC_NCHOICE_ORDER>()},
        {"MC_NCHOICE_FACTOR", maker<MC_NCHOICE_FACTOR>()},
        {"MC_NCHOICE_ALL_CORRECT", maker<MC_NCHOICE_ALL_CORRECT>()},
        {"MC_CUSTOM", maker<MC_CUSTOM>()},
    };
    return table;
}

} // namespace

LectureClassFactory::Maker LectureClassFactory::createClass(std::string_view typeName)
{
    // Names are accepted with or without the PACKAGE prefix. A name shorter than the prefix is
    // safe to test, as substr then gives the whole name and the comparison fails.
    if (typeName.substr(0, PACKAGE.size()) == PACKAGE)
        typeName.remove_prefix(PACKAGE.size());
    auto it = registry().find(typeName);
    // An unknown name gives an empty function, which must be tested before it is called.
    return it == registry().end() ? Maker{} : it->second;
}

std::shared_ptr<ILectureProblemType> LectureClassFactory::create(std::string_view typeName,
                                                                 std::shared_ptr<platform::Clip> clip)
{
    auto make = createClass(typeName);
    if (!make || !clip)
        return nullptr;
    auto question = make(std::move(clip));
    // start() has to follow construction, because the wiring expects an object already held by a
    // shared_ptr.
    question->start();
    return question;
}

// The names come out in the map's sorted order, not in the order of the table above.
std::vector<std::string> LectureClassFactory::names()
{
    std::vector<std::string> out;
    for (const auto& [name, make] : registry())
        out.push_back(name);
    return out;
}

} // namespace qv
