/*
 * Keeps a table of makers for problem types, sorted into three groups, and looks one up by type
 * name. The constructor fills the whole table, partly itself and partly by handing the factory to
 * the choice and mixed families. createClass then picks a group from the name's prefix and wants
 * an exact match inside it. What it returns is a maker, not a problem: the caller runs it with the
 * movie, the panel and the submit switch.
 */
#include "problemtypes/ProblemClassFactory.h"

#include "platform/display/Clip.h"
#include "problemtypes/TXT_PARENT.h"
#include "problemtypes/mc/MC_PARENT.h"
#include "problemtypes/mixed/MIX_PARENT.h"
#include "problemtypes/text/MIX_2FRACTION.h"
#include "problemtypes/text/TXT_1INPUT.h"
#include "problemtypes/text/TXT_1INPUT_ANGLE.h"
#include "problemtypes/text/TXT_1INPUT_COMMA.h"
#include "problemtypes/text/TXT_1INPUT_LINE.h"
#include "problemtypes/text/TXT_1INPUT_LINE_SEGMENT.h"
#include "problemtypes/text/TXT_1INPUT_MIXED_LETTER.h"
#include "problemtypes/text/TXT_1INPUT_PI.h"
#include "problemtypes/text/TXT_1INPUT_ROMAN.h"
#include "problemtypes/text/TXT_1INPUT_SIGNIFICANT.h"
#include "problemtypes/text/TXT_1INPUT_SQUAREROOT.h"
#include "problemtypes/text/TXT_2INPUT.h"
#include "problemtypes/text/TXT_2INPUT_COLON.h"
#include "problemtypes/text/TXT_2INPUT_COORDINATE.h"
#include "problemtypes/text/TXT_2INPUT_COORDINATE_FLEXI.h"
#include "problemtypes/text/TXT_2INPUT_CUSTOMTEXT.h"
#include "problemtypes/text/TXT_2INPUT_EXPONENT.h"
#include "problemtypes/text/TXT_2INPUT_FRACTION.h"
#include "problemtypes/text/TXT_2INPUT_LINE_FRACTION.h"
#include "problemtypes/text/TXT_2INPUT_REMAINDER.h"
#include "problemtypes/text/TXT_2INPUT_REPEATING.h"
#include "problemtypes/text/TXT_2INPUT_SQUAREROOT.h"
#include "problemtypes/text/TXT_3INPUT.h"
#include "problemtypes/text/TXT_3INPUT_COORDINATE_SQUAREROOT.h"
#include "problemtypes/text/TXT_3INPUT_DENOM_POWER.h"
#include "problemtypes/text/TXT_3INPUT_FRACTION_POWER.h"
#include "problemtypes/text/TXT_3INPUT_LINEANGLE.h"
#include "problemtypes/text/TXT_3INPUT_LINE_SEGMENT.h"
#include "problemtypes/text/TXT_3INPUT_MIXEDNUMBER.h"
#include "problemtypes/text/TXT_3INPUT_POWER_ISFRACTION.h"
#include "problemtypes/text/TXT_3INPUT_SCIENTIFIC.h"
#include "problemtypes/text/TXT_3INPUT_SQRT_ESTIMATE.h"
#include "problemtypes/text/TXT_3INPUT_SQUAREROOT.h"
#include "problemtypes/text/TXT_4INPUT_CUSTOMTEXT.h"
#include "problemtypes/text/TXT_6INPUT_COORDINATE.h"
#include "problemtypes/text/TXT_6INPUT_FRACTION.h"
#include "problemtypes/text/TXT_COORDINATE_FLEXI.h"
#include "problemtypes/text/TXT_NINPUT.h"
#include "problemtypes/text/TXT_NINPUT_ADDITION.h"
#include "problemtypes/text/TXT_NINPUT_ADDITION_MIXED.h"
#include "problemtypes/text/TXT_NINPUT_AND.h"
#include "problemtypes/text/TXT_NINPUT_BULLET.h"
#include "problemtypes/text/TXT_NINPUT_COMMA.h"
#include "problemtypes/text/TXT_NINPUT_CUSTFB.h"
#include "problemtypes/text/TXT_NINPUT_CUSTOMTEXT.h"
#include "problemtypes/text/TXT_NINPUT_DEGREE.h"
#include "problemtypes/text/TXT_NINPUT_DOT.h"
#include "problemtypes/text/TXT_NINPUT_FLEXI.h"
#include "problemtypes/text/TXT_NINPUT_FRACTION_MIX.h"
#include "problemtypes/text/TXT_NINPUT_MIXED_LETTER.h"
#include "problemtypes/text/TXT_NINPUT_MONEY.h"
#include "problemtypes/text/TXT_NINPUT_PAIR_RANDOM.h"
#include "problemtypes/text/TXT_NINPUT_PLUS.h"
#include "problemtypes/text/TXT_NINPUT_RANGE.h"
#include "problemtypes/text/TXT_NINPUT_SIGNIFICANT.h"
#include "problemtypes/text/TXT_NINPUT_SLOPE_FLEXI.h"
#include "problemtypes/text/TXT_NINPUT_SQUAREROOT.h"
#include "problemtypes/text/TXT_NINPUT_X.h"
#include "testing/Debug.h"

namespace qv {

namespace {

// Wraps PROBLEM_PARENT's maker for one type, so that the registrations below differ only in name
// and class. No problem object is kept in the table.
template <typename T>
ProblemClassFactory::ProblemClass make()
{
    return PROBLEM_PARENT::maker<T>();
}

} // namespace

// Each name is paired with its class by hand. The string is what createClass compares with, so a
// new type needs its include, its line here and a name whose prefix leads to the group it is put
// in. The order of the lines has no effect as long as the names differ.
ProblemClassFactory::ProblemClassFactory()
{
    using G = Group;
    // The common base is itself a type that can be asked for by name; its own scoring is the exact
    // match in TXT_PARENT::reCalcScore.
    registerClass(G::Text, "TXT_PARENT", make<TXT_PARENT>());
    // The shorter name is no fallback for the longer ones that start with it. An unregistered
    // "TXT_1INPUT_" name finds nothing rather than this type.
    registerClass(G::Text, "TXT_1INPUT", make<TXT_1INPUT>());
    registerClass(G::Text, "TXT_1INPUT_ANGLE", make<TXT_1INPUT_ANGLE>());
    registerClass(G::Text, "TXT_1INPUT_COMMA", make<TXT_1INPUT_COMMA>());
    registerClass(G::Text, "TXT_1INPUT_LINE", make<TXT_1INPUT_LINE>());
    registerClass(G::Text, "TXT_1INPUT_LINE_SEGMENT", make<TXT_1INPUT_LINE_SEGMENT>());
    registerClass(G::Text, "TXT_1INPUT_MIXED_LETTER", make<TXT_1INPUT_MIXED_LETTER>());
    registerClass(G::Text, "TXT_1INPUT_PI", make<TXT_1INPUT_PI>());
    registerClass(G::Text, "TXT_1INPUT_ROMAN", make<TXT_1INPUT_ROMAN>());
    registerClass(G::Text, "TXT_1INPUT_SIGNIFICANT", make<TXT_1INPUT_SIGNIFICANT>());
    registerClass(G::Text, "TXT_1INPUT_SQUAREROOT", make<TXT_1INPUT_SQUAREROOT>());
    registerClass(G::Text, "TXT_2INPUT", make<TXT_2INPUT>());
    registerClass(G::Text, "TXT_2INPUT_COLON", make<TXT_2INPUT_COLON>());
    registerClass(G::Text, "TXT_2INPUT_COORDINATE", make<TXT_2INPUT_COORDINATE>());
    registerClass(G::Text, "TXT_2INPUT_COORDINATE_FLEXI", make<TXT_2INPUT_COORDINATE_FLEXI>());
    registerClass(G::Text, "TXT_2INPUT_CUSTOMTEXT", make<TXT_2INPUT_CUSTOMTEXT>());
    registerClass(G::Text, "TXT_2INPUT_EXPONENT", make<TXT_2INPUT_EXPONENT>());
    registerClass(G::Text, "TXT_2INPUT_FRACTION", make<TXT_2INPUT_FRACTION>());
    registerClass(G::Text, "TXT_2INPUT_LINE_FRACTION", make<TXT_2INPUT_LINE_FRACTION>());
    registerClass(G::Text, "TXT_2INPUT_REMAINDER", make<TXT_2INPUT_REMAINDER>());
    registerClass(G::Text, "TXT_2INPUT_REPEATING", make<TXT_2INPUT_REPEATING>());
    registerClass(G::Text, "TXT_2INPUT_SQUAREROOT", make<TXT_2INPUT_SQUAREROOT>());
    registerClass(G::Text, "TXT_3INPUT", make<TXT_3INPUT>());
    registerClass(G::Text, "TXT_3INPUT_COORDINATE_SQUAREROOT", make<TXT_3INPUT_COORDINATE_SQUAREROOT>());
    registerClass(G::Text, "TXT_3INPUT_DENOM_POWER", make<TXT_3INPUT_DENOM_POWER>());
    registerClass(G::Text, "TXT_3INPUT_FRACTION_POWER", make<TXT_3INPUT_FRACTION_POWER>());
    registerClass(G::Text, "TXT_3INPUT_LINEANGLE", make<TXT_3INPUT_LINEANGLE>());
    registerClass(G::Text, "TXT_3INPUT_LINE_SEGMENT", make<TXT_3INPUT_LINE_SEGMENT>());
    registerClass(G::Text, "TXT_3INPUT_MIXEDNUMBER", make<TXT_3INPUT_MIXEDNUMBER>());
    registerClass(G::Text, "TXT_3INPUT_POWER_ISFRACTION", make<TXT_3INPUT_POWER_ISFRACTION>());
    registerClass(G::Text, "TXT_3INPUT_SCIENTIFIC", make<TXT_3INPUT_SCIENTIFIC>());
    registerClass(G::Text, "TXT_3INPUT_SQRT_ESTIMATE", make<TXT_3INPUT_SQRT_ESTIMATE>());
    registerClass(G::Text, "TXT_3INPUT_SQUAREROOT", make<TXT_3INPUT_SQUAREROOT>());
    registerClass(G::Text, "TXT_4INPUT_CUSTOMTEXT", make<TXT_4INPUT_CUSTOMTEXT>());
    registerClass(G::Text, "TXT_6INPUT_COORDINATE", make<TXT_6INPUT_COORDINATE>());
    registerClass(G::Text, "TXT_6INPUT_FRACTION", make<TXT_6INPUT_FRACTION>());
    registerClass(G::Text, "TXT_COORDINATE_FLEXI", make<TXT_COORDINATE_FLEXI>());
    // As with the other plain names, this entry serves "TXT_NINPUT" alone, and each variant below
    // needs an entry of its own.
    registerClass(G::Text, "TXT_NINPUT", make<TXT_NINPUT>());
    registerClass(G::Text, "TXT_NINPUT_ADDITION", make<TXT_NINPUT_ADDITION>());
    registerClass(G::Text, "TXT_NINPUT_ADDITION_MIXED", make<TXT_NINPUT_ADDITION_MIXED>());
    registerClass(G::Text, "TXT_NINPUT_AND", make<TXT_NINPUT_AND>());
    registerClass(G::Text, "TXT_NINPUT_BULLET", make<TXT_NINPUT_BULLET>());
    registerClass(G::Text, "TXT_NINPUT_COMMA", make<TXT_NINPUT_COMMA>());
    registerClass(G::Text, "TXT_NINPUT_CUSTFB", make<TXT_NINPUT_CUSTFB>());
    registerClass(G::Text, "TXT_NINPUT_CUSTOMTEXT", make<TXT_NINPUT_CUSTOMTEXT>());
    registerClass(G::Text, "TXT_NINPUT_DEGREE", make<TXT_NINPUT_DEGREE>());
    registerClass(G::Text, "TXT_NINPUT_DOT", make<TXT_NINPUT_DOT>());
    registerClass(G::Text, "TXT_NINPUT_FLEXI", make<TXT_NINPUT_FLEXI>());
    registerClass(G::Text, "TXT_NINPUT_FRACTION_MIX", make<TXT_NINPUT_FRACTION_MIX>());
    registerClass(G::Text, "TXT_NINPUT_MIXED_LETTER", make<TXT_NINPUT_MIXED_LETTER>());
    registerClass(G::Text, "TXT_NINPUT_MONEY", make<TXT_NINPUT_MONEY>());
    // The Problem constructor also searches the type name for this text, to split each answer
    // element at its commas. A change of the name has to be made in both places, or pairs would
    // arrive as one part each.
    registerClass(G::Text, "TXT_NINPUT_PAIR_RANDOM", make<TXT_NINPUT_PAIR_RANDOM>());
    registerClass(G::Text, "TXT_NINPUT_PLUS", make<TXT_NINPUT_PLUS>());
    registerClass(G::Text, "TXT_NINPUT_RANGE", make<TXT_NINPUT_RANGE>());
    registerClass(G::Text, "TXT_NINPUT_SIGNIFICANT", make<TXT_NINPUT_SIGNIFICANT>());
    registerClass(G::Text, "TXT_NINPUT_SLOPE_FLEXI", make<TXT_NINPUT_SLOPE_FLEXI>());
    registerClass(G::Text, "TXT_NINPUT_SQUAREROOT", make<TXT_NINPUT_SQUAREROOT>());
    registerClass(G::Text, "TXT_NINPUT_X", make<TXT_NINPUT_X>());
    // Goes into the mixed group although it is listed with the text types, because createClass
    // sends names that begin with "MIX" there. Under Group::Text it would be registered but never
    // found.
    registerClass(G::Mixed, "MIX_2FRACTION", make<MIX_2FRACTION>());
    // The factory is passed on while its constructor still runs. That works because _groups is
    // already built by then and registerClass needs nothing else.
    MC_PARENT::registerTypes(*this);
    // Comes after the line for MIX_2FRACTION, so a maker registered here under that same name
    // would take its place.
    MIX_PARENT::registerTypes(*this);
}

// A second registration of a name in the same group replaces the first without notice. The prefix
// is not compared with the group: "TXT_A" put into Group::Mixed would show up in registeredNames,
// yet createClass would look for it among the text types and miss it.
void ProblemClassFactory::registerClass(Group group, std::string name, ProblemClass make)
{
    // The outer lookup creates the group's map on its first registration.
    _groups[group][std::move(name)] = std::move(make);
}

// The names come out in the map's sorted order, not in the order of registration; TXT_PARENT,
// first in the constructor, follows the TXT_NINPUT names here. The result is a copy that later
// registrations do not change.
std::vector<std::string> ProblemClassFactory::registeredNames(Group group) const
{
    std::vector<std::string> names;
    // Uses find because a const method cannot create the group; a group without types gives an
    // empty list.
    auto it = _groups.find(group);
    if (it != _groups.end()) {
        for (const auto& [name, make] : it->second)
            names.push_back(name);
    }
    return names;
}

// Goes from prefix to group to exact name, with case mattering throughout. "TXT_2INPUT" picks
// Group::Text and finds its maker, while "txt_2input" matches no prefix and ends at the log line.
std::optional<ProblemClassFactory::ProblemClass> ProblemClassFactory::createClass(std::string_view typeName) const
{
    std::optional<Group> group;
    // substr from 0 cuts a short or empty name to what is there and does not throw, so such a name
    // just fails the three comparisons.
    if (typeName.substr(0, 3) == "MIX")
        group = Group::Mixed;
    else if (typeName.substr(0, 3) == "TXT")
        group = Group::Text;
    else if (typeName.substr(0, 2) == "MC")
        group = Group::Choice;
    if (group) {
        auto it = _groups.find(*group);
        if (it != _groups.end()) {
            // The map compares with std::less<>, which lets the string_view be looked up without
            // building a string first.
            auto found = it->second.find(typeName);
            if (found != it->second.end())
                return found->second;
        }
    }
    // Reached from three cases: no known prefix, a group with no types, or a name its group does
    // not hold.
    Debug::msg("ProblemClassFactory: no problem type named \"" + std::string(typeName) + "\"");
    return std::nullopt;
}

} // namespace qv
