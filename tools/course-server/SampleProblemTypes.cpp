#include "SampleProblemTypes.h"

namespace qv::courseserver {

namespace {

ProblemTypeSample sample(std::string type, std::string prompt, std::vector<std::string> answer,
    std::vector<std::string> choices, std::string metadata, int commutative, std::string right, std::string wrong)
{
    ProblemTypeSample s;
    s.problem.type = std::move(type);
    s.problem.prompt = std::move(prompt);
    s.problem.answer = std::move(answer);
    s.problem.choices = std::move(choices);
    s.problem.metadata = std::move(metadata);
    s.problem.commutative = commutative;
    s.right = std::move(right);
    s.wrong = std::move(wrong);
    s.problem.solution = "One right answer is " + s.right + ".";
    return s;
}

std::vector<ProblemTypeSample> build()
{
    // Answers are written in the configuration's notation: "|" alternatives,
    // "#" tolerances, "/" fractions. Every problem has one box or one choice per
    // expected part; choices list the option texts in option order.
    std::vector<ProblemTypeSample> all = {
        sample("TXT_1INPUT", "Solve 2x = 14.", {"7"}, {}, "", 0, "7", "8"),
        sample("TXT_1INPUT_ANGLE", "Name the angle at B of triangle ABC.", {"ABC"}, {}, "", 0, "CBA", "ACB"),
        sample("TXT_1INPUT_COMMA", "Write twelve thousand five hundred with a comma.", {"12,500"}, {}, "", 0, "12,500", "12500"),
        sample("TXT_1INPUT_LINE", "Name the line through A and B.", {"AB"}, {}, "", 0, "BA", "AC"),
        sample("TXT_1INPUT_LINE_SEGMENT", "Name the segment from C to D.", {"CD"}, {}, "", 0, "DC", "CE"),
        sample("TXT_1INPUT_MIXED_LETTER", "Write 2 times x.", {"2x|x2"}, {}, "", 0, "X2", "2y"),
        sample("TXT_1INPUT_PI", "The circumference of a circle of radius 2 is", {"4\\u03C0"}, {}, "", 0, "4π", "π4"),
        sample("TXT_1INPUT_ROMAN", "Write 14 in Roman numerals.", {"XIV"}, {}, "", 0, "XIV", "XVI"),
        sample("TXT_1INPUT_SIGNIFICANT", "Round 2.496 to two decimal places.", {"2.50"}, {}, "", 0, "2.50", "2.5"),
        sample("TXT_1INPUT_SQUAREROOT", "Simplify the square root of 45 / 5.", {"9"}, {}, "", 0, "9", "3"),
        sample("TXT_2INPUT", "Give x and y: x + y = 5, x - y = 1.", {"3", "2"}, {}, "", 0, "3@2", "2@3"),
        sample("TXT_2INPUT_COLON", "Write the ratio 6 to 8 in lowest terms.", {"3", "4"}, {}, "", 0, "3@4", "6@8"),
        sample("TXT_2INPUT_COORDINATE", "Where does y = 2x - 4 cross the x-axis?", {"2", "0"}, {}, "", 0, "2@0", "0@2"),
        sample("TXT_2INPUT_COORDINATE_FLEXI", "Where do y = x and y = 3 meet?", {"3", "3"}, {}, "", 0, "3@3.0", "3@4"),
        sample("TXT_2INPUT_CUSTOMTEXT", "Solve x + y = 7 and x - y = 3.", {"5", "2"}, {"x = {0}; y = {1}"}, "", 0, "5@2", "2@5"),
        sample("TXT_2INPUT_EXPONENT", "Write 2 x 2 x 2 as a power of 2.", {"2", "3"}, {}, "", 0, "2@3", "3@2"),
        sample("TXT_2INPUT_FRACTION", "Write 0.75 as a fraction in lowest terms.", {"3", "4"}, {}, "", 0, "3@4", "6@8"),
        sample("TXT_2INPUT_LINE_FRACTION", "Write the ratio of segment AB to segment CD.", {"AB", "CD"}, {}, "", 0, "BA@DC", "AB@CE"),
        sample("TXT_2INPUT_REMAINDER", "Divide 23 by 3.", {"7", "2"}, {}, "", 0, "7@2", "7@3"),
        sample("TXT_2INPUT_REPEATING", "Write 1/6 as a repeating decimal.", {"0.1666", "6"}, {}, "", 0, "0.1666@6", "0.1666@"),
        sample("TXT_2INPUT_SQUAREROOT", "Simplify the square root of 12.", {"2", "3"}, {}, "", 0, "2@3", "3@2"),
        sample("TXT_3INPUT", "Give the three roots of x(x - 1)(x + 2) = 0, smallest first.", {"-2", "0", "1"}, {}, "", 0, "-2@0@1", "0@1@-2"),
        sample("TXT_3INPUT_COORDINATE_SQUAREROOT", "Give the centre and the radius of x² + y² = 5.", {"0", "0", "5"}, {}, "", 0, "0@0@5", "0@0@25"),
        sample("TXT_3INPUT_DENOM_POWER", "Write 1/8 as 1 over a power of 2.", {"1", "2", "3"}, {}, "", 0, "1@2@3", "1@3@2"),
        sample("TXT_3INPUT_FRACTION_POWER", "Write 1/9 as a power of 1/3.", {"1", "3", "2"}, {}, "", 0, "1@3@2", "1@9@1"),
        sample("TXT_3INPUT_LINEANGLE", "Name the sides AB, BC and the angle ABC.", {"AB", "BC", "ABC"}, {}, "", 0, "BA@CB@CBA", "AB@BC@BAC"),
        sample("TXT_3INPUT_LINE_SEGMENT", "Name the three sides of triangle ABC.", {"AB", "BC", "CA"}, {}, "", 0, "CB@ac@BA", "AB@BC@CD"),
        sample("TXT_3INPUT_MIXEDNUMBER", "Write 7/2 as a mixed number.", {"3", "1", "2"}, {}, "", 0, "3@1@2", "3@2@4"),
        sample("TXT_3INPUT_POWER_ISFRACTION", "Write 2 to the power -3 as a fraction.", {"1", "8", "3"}, {}, "", 0, "1@8@3", "1@6@3"),
        sample("TXT_3INPUT_SCIENTIFIC", "Write 32000 in scientific notation.", {"3.2", "10", "4"}, {}, "", 0, "3.2@10@4", "32@10@3"),
        sample("TXT_3INPUT_SQRT_ESTIMATE", "Simplify the root of 20 and estimate it.", {"2", "5", "4.5#0.1"}, {}, "", 0, "2@5@4.4", "2@5@4.65"),
        sample("TXT_3INPUT_SQUAREROOT", "Write 2 times the cube root of 5.", {"2", "3", "5"}, {}, "", 0, "2@3@5", "3@2@5"),
        sample("TXT_4INPUT_CUSTOMTEXT", "Give the two pairs of factors of 6.", {"1", "6", "2", "3"}, {"Factors: {0} x {1} and {2} x {3}"}, "", 0, "6@1@3@2", "2@3@1@6"),
        sample("TXT_6INPUT_COORDINATE", "Give the centre and two vertices of the ellipse.", {"(0", "0)", "(3", "4)", "(-3", "4)"}, {}, "", 0, "0@0@-3@4@3@4", "3@4@0@0@-3@4"),
        sample("TXT_6INPUT_FRACTION", "Write 1/2, 1/3 and 1/4 with denominator 12.", {"6", "12", "4", "12", "3", "12"}, {}, "", 0, "6@12@4@12@3@12", "1@2@1@3@1@4"),
        sample("TXT_COORDINATE_FLEXI", "Give the two points where y = x² meets y = 1.", {"-1", "1", "1", "1"}, {}, "", 0, "-1@1@1@1.0", "1@1@1@2"),
        sample("TXT_NINPUT", "Give both solutions of x² = 4.", {"2", "-2"}, {}, "", 1, "-2@2", "2@2"),
        sample("TXT_NINPUT_ADDITION", "Write 7 as the sum of 3 and 4.", {"3", "4"}, {}, "", 0, "4@3", "3@3"),
        sample("TXT_NINPUT_ADDITION_MIXED", "Write 5 as the sum of 2 and 3.", {"2", "3"}, {}, "", 0, "3@2", "1@4"),
        sample("TXT_NINPUT_AND", "Which pairs multiply to 12: give 3 and 4, then 2 and 6.", {"3", "4", "2", "6"}, {}, "", 0, "4@3@6@2", "2@6@3@4"),
        sample("TXT_NINPUT_BULLET", "Give the factors of 10 between 1 and 10.", {"2", "5"}, {}, "", 0, "5@2", "2@4"),
        sample("TXT_NINPUT_COMMA", "List the primes below 6.", {"2", "3", "5"}, {}, "", 0, "5@3@2", "2@3@4"),
        sample("TXT_NINPUT_CUSTFB", "Round pi to two decimal places.", {"3.14#0.005"}, {}, "{\"fbFormat\":\"x = #Q[1]\"}", 0, "3.14", "3.1"),
        sample("TXT_NINPUT_CUSTOMTEXT", "Solve x + 2 = 5 and y - 1 = 1.", {"3", "2"}, {"x = {0}; y = {1}"}, "", 0, "3@2", "2@3"),
        sample("TXT_NINPUT_DEGREE", "Give the two acute angles of a 30-60-90 triangle.", {"30", "60"}, {}, "", 0, "30@60", "30@50"),
        sample("TXT_NINPUT_DOT", "Write 10 as the product of two primes.", {"2", "5"}, {}, "", 0, "5@2", "1@10"),
        sample("TXT_NINPUT_FLEXI", "Give the slope and the intercept of y = 2x + 1.", {"2", "1"}, {}, "", 0, "2@1", "1@2"),
        sample("TXT_NINPUT_FRACTION_MIX", "Give 1/2 and 3/4 as numerators and denominators, in any order.", {"1", "2", "3", "4"}, {}, "", 0, "3@4@1@2", "2@4@3@4"),
        sample("TXT_NINPUT_MIXED_LETTER", "Give the variable and its coefficient in 5y.", {"y", "5"}, {}, "", 0, "Y@5", "x@5"),
        sample("TXT_NINPUT_MONEY", "Three pens cost $7.50. What does one cost?", {"2.5"}, {}, "", 0, "2.50", "2.5"),
        sample("TXT_NINPUT_PAIR_RANDOM", "Give a point on y = 2x with x = 1.", {"1", "2"}, {}, "", 0, "1@2", "2@1"),
        sample("TXT_NINPUT_PLUS", "Write 8 as the sum of 3 and 5.", {"3", "5"}, {}, "", 0, "5@3", "4@4"),
        sample("TXT_NINPUT_RANGE", "Estimate the square root of 10.", {"3.16#0.01"}, {}, "", 0, "3.17", "3.2"),
        sample("TXT_NINPUT_SIGNIFICANT", "Write 1.5 with two decimal places.", {"1.50"}, {}, "", 0, "1.50", "1.5"),
        sample("TXT_NINPUT_SLOPE_FLEXI", "Give the slope of the line through (1, 4) with slope 2, then the point.", {"2", "1", "4"}, {}, "", 0, "2@1@4", "2@4@1"),
        sample("TXT_NINPUT_SQUAREROOT", "Simplify the square roots of 8 and 18 to radicands.", {"2", "2"}, {}, "", 0, "2@2", "8@18"),
        sample("TXT_NINPUT_X", "Write 12 as the product of 3 and 4.", {"3", "4"}, {}, "", 0, "4@3", "2@6"),
        sample("MIX_2FRACTION", "Write 1/2 and 3/4, numerators and denominators in order.", {"1", "2", "3", "4"}, {}, "", 0, "1@2@3@4", "3@4@1@2"),
        sample("MC_NCHOICE", "Which point lies on y = x + 1?", {"(2,3)"}, {"(3,2)", "(2,3)", "(1,1)"}, "", 0, "(2,3)", "(3,2)"),
        sample("MC_2CHOICE", "Is 9 a prime number?", {"No"}, {"Yes", "No"}, "", 0, "No", "Yes"),
        sample("MC_PARENT", "Which number is odd?", {"7"}, {"4", "7"}, "", 0, "7", "4"),
        sample("MC_NCHOICE_TAB", "Which tab shows the graph of y = -x?", {"B"}, {"A", "B", "C"}, "", 0, "B", "C"),
        sample("MC_NINPUT", "Choose every even number.", {"2", "8"}, {"2", "5", "8"}, "", 0, "2@8", "2@5@8"),
        sample("MC_2INPUT", "Choose the two names of the point where a graph crosses the x-axis.", {"x-intercept", "root"}, {"x-intercept", "slope", "root"}, "", 0, "x-intercept@root", "x-intercept@slope"),
        sample("MC_2SEPARATE", "Choose the sign of x, then the sign of y, for the point (-2, 5).", {"negative", "positive"}, {"positive", "negative", "positive", "negative"}, "", 0, "negative@positive", "positive@positive"),
        sample("MIX_MC_MULTIPLE", "True or false: 4 is even; 7 is even; 0 is even.", {"True", "False", "True"}, {}, "", 0, "True@False@True", "True@True@True"),
        // Mixed types: an option's text is one part of the answer beside the boxes.
        sample("MIX_PARENT", "How many sides has a pentagon, and is it a polygon?", {"5", "Yes"}, {"Yes", "No"}, "", 0, "5@Yes", "5@No"),
        sample("MIX_FRACTION_EXCLUSIVE", "Write 6/8 in lowest terms, or choose that it has none.", {"3", "4"}, {"None", "Already lowest"}, "", 0, "3@4", "6@8"),
        sample("MIX_MC_1INPUT_EXCLUSIVE", "How many real roots has x² + 1 = 0? Type them, or choose.", {"No real roots"}, {"No real roots", "Every x"}, "", 0, "No real roots", "Every x"),
        sample("MIX_MC_1INPUT_EXCLUSIVE1", "Write the slope of the line through (0, 0) and (4, 3) as a fraction, or choose.", {"3", "4"}, {"Undefined", "Zero"}, "", 0, "3@4", "4@3"),
        sample("MIX_MC_1INPUT_EXCLUSIVE2", "Write 7/4 as a mixed number, or choose.", {"1", "3", "4"}, {"Not possible", "Zero"}, "", 0, "1@3@4", "1@4@3"),
        sample("MIX_MC_2INPUT_EXCLUSIVE", "Give both roots of (x - 2)(x - 5) = 0, or choose.", {"2", "5"}, {"No roots", "Every x"}, "", 1, "5@2", "2@2"),
        sample("MIX_NOT_REDUCIBLE", "Reduce 4/6, or choose Not Reducible.", {"2", "3"}, {"Not Reducible"}, "", 0, "2@3", "Not Reducible"),
        sample("MIX_TIME", "A film starts at 7:50 P.M. and lasts 40 minutes. When does it end?", {"8", "30", "P.M."}, {"A.M.", "P.M."}, "", 0, "8@30@P.M.", "8@30@A.M."),
        sample("MIX_MC_FRACTION", "Write 2/4 in lowest terms. Is it equal to 0.5?", {"1", "2", "Yes"}, {"Yes", "No"}, "", 0, "1@2@Yes", "1@2@No"),
        sample("MIX_MC_2FRACTION", "Write 2/4 and 6/8 in lowest terms. Are they equal?", {"1", "2", "3", "4", "No"}, {"Yes", "No"}, "", 0, "1@2@3@4@No", "1@2@3@4@Yes"),
        sample("MIX_MC_6INPUT_COORDINATE", "Give the center and the two vertices of x²/9 - y² = 1, and the way it opens.", {"0", "0", "3", "0", "-3", "0", "Left/Right"}, {"Left/Right", "Up/Down"}, "", 0, "0@0@-3@0@3@0@Left/Right", "0@0@-3@0@3@0@Up/Down"),
        sample("MIX_MC_COORDINATE", "Give the vertex of y = (x - 2)² - 1 and the way it opens.", {"2", "-1", "Opens up"}, {"Opens up", "Opens down"}, "", 0, "2@-1@Opens up", "2@-1@Opens down"),
        sample("MIX_MC_MONEY", "Four books cost $20. What does one cost, and is that under $6?", {"5.00", "Yes"}, {"Yes", "No"}, "", 0, "5@Yes", "5.5@Yes"),
        sample("MIX_MC_WHOLENUM", "Round 38 to the nearest ten. Is 38 above or below it?", {"40", "Below"}, {"Above", "Below"}, "", 0, "40@Below", "40@Above"),
        sample("MIX_MC_1INPUT", "Is 7 even or odd? Then write the next odd number after 5.", {"Odd", "7"}, {"Even", "Odd"}, "", 0, "Odd@7", "Even@7"),
        // The proof: the tab (1 = A) of the right statement for each blank.
        sample("MIX_PROOF", "Prove that the base angles of an isosceles triangle are equal.", {"3", "1", "2"}, {}, "", 0, "3@1@2", "1@2@3"),
    };
    int pnum = 0;
    for (auto& s : all)
        s.problem.pnum = ++pnum;
    return all;
}

} // namespace

const std::vector<ProblemTypeSample>& SampleProblemTypes::samples()
{
    static const std::vector<ProblemTypeSample> all = build();
    return all;
}

void SampleProblemTypes::addLesson(SampleCourseDescription& course)
{
    SampleUnit unit;
    unit.number = LESSON_NUMBER;
    unit.topic = "Every kind of answer";
    unit.lecture = {"Answers come in many forms: numbers, fractions, points, names and more.",
        "Type each part of your answer into its own box, or choose your options, then press GO."};
    for (const auto& s : samples()) {
        unit.problems.push_back(s.problem);
        bool listed = false;
        for (const auto& t : course.psTypes)
            listed = listed || t == s.problem.type;
        if (!listed)
            course.psTypes.push_back(s.problem.type);
    }
    course.lessons.push_back(unit);
}

} // namespace qv::courseserver
