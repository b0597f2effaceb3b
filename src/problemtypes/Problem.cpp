/*
 * Turns a stored problem record into expected parts, options or metadata, then derives typing
 * limits for the boxes. The constructor unescapes the answer and choices and lets their first
 * character decide between JSON and plain text. populateCursorArray runs later, once the box count
 * is known, and reads only correctArray and commutative.
 */
#include "problemtypes/Problem.h"

#include <algorithm>
#include <stdexcept>

#include "model/data/PSProbConfig.h"
#include "platform/codec/Json.h"
#include "platform/codec/JsonText.h"
#include "problemtypes/PSUtility.h"
#include "utils/QVString.h"

namespace qv {

namespace {

// Characters, not bytes: a box limit counts what the student types.
int length(const std::string& text)
{
    int n = 0;
    for (unsigned char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "½" takes two bytes
        // but counts as one.
        if ((c & 0xC0) != 0x80)
            ++n;
    }
    return n;
}

// A part may list accepted answers split by "|"; "12|345" gives 3.
int longestAlternative(const std::string& part)
{
    int longest = 0;
    for (const std::string& alternative : PSUtility::split(part, "|"))
        longest = std::max(longest, length(alternative));
    return longest;
}

Json parseJson(const std::string& text, const char* field)
{
    Json value = platform::parseJson(text);
    if (value.is_discarded())
        throw std::invalid_argument(std::string("problem ") + field + " is not valid JSON");
    return value;
}

// An element of the answer array: texts as they stand, numbers as written by JSON.
std::string elementText(const Json& element)
{
    // dump() would put quotes around a text, so only non-texts go through it: 5 becomes "5".
    return element.is_string() ? element.get<std::string>() : element.dump();
}

} // namespace

Problem::Problem() = default;
Problem::~Problem() = default;
// Copies share one metadata object, because only the pointer is copied; the vectors are
// duplicated.
Problem::Problem(const Problem&) = default;
Problem& Problem::operator=(const Problem&) = default;

Problem::Problem(const PSProbConfig& record)
    : problemType(record.name.value_or(""))
    , commutative(record.commutative)
{
    std::string answer = record.answer.value_or("");
    if (!answer.empty()) {
        std::string decoded = QVString::unescape(answer);
        if (!decoded.empty() && decoded.front() == '[') {
            Json array = parseJson(decoded, "answer");
            if (!array.is_array())
                throw std::invalid_argument("problem answer is not a JSON array");
            // The type name only has to contain this text. An answer ["1,2","3,4"] then yields
            // four parts, one per box, instead of two.
            bool pairs = problemType.find("TXT_NINPUT_PAIR_RANDOM") != std::string::npos;
            for (const Json& element : array) {
                if (pairs) {
                    for (const std::string& piece : PSUtility::split(elementText(element), ","))
                        correctArray.push_back(piece);
                } else {
                    correctArray.push_back(elementText(element));
                }
            }
        } else {
            // Plain text is a single part, even when it holds "|" or "/".
            correctArray.push_back(decoded);
        }
    }
    std::string choices = record.choices.value_or("");
    if (!choices.empty()) {
        std::string decoded = QVString::unescape(choices);
        if (decoded.front() == '[') {
            Json array = parseJson(decoded, "choices");
            if (!array.is_array())
                throw std::invalid_argument("problem choices are not a JSON array");
            for (const Json& element : array)
                correctOptions.push_back(elementText(element));
        } else if (decoded.front() == '{') {
            // An object fills metaDataObj and leaves correctOptions empty.
            Json object = parseJson(decoded, "choices");
            if (!object.is_object())
                throw std::invalid_argument("problem metadata is not a JSON object");
            metaDataObj = std::make_shared<Json>(std::move(object));
        } else {
            correctOptions.push_back(decoded);
        }
    }
}

void Problem::populateCursorArray(int boxCount, bool trickInputs)
{
    bool anySlash = std::any_of(correctArray.begin(), correctArray.end(),
        [](const std::string& p) { return p.find('/') != std::string::npos; });
    // Each side of a slash has its own box: "1/2" and "3" become the pieces 1, 2 and 3.
    std::vector<std::string> pieces;
    if (anySlash) {
        for (const std::string& part : correctArray) {
            if (part.find('/') == std::string::npos) {
                pieces.push_back(part);
            } else {
                for (const std::string& piece : PSUtility::split(part, "/"))
                    pieces.push_back(piece);
            }
        }
    } else {
        pieces = correctArray;
    }

    maxChars = trickInputs ? 2 : 100;
    // A negative count is raised to 0, as the cast would otherwise turn it into a huge size.
    cursorArray.assign(static_cast<size_t>(std::max(boxCount, 0)), static_cast<int>(maxChars));

    int commutativeLength = 0;
    // When the parts may come in any order, a box can receive any of them, so each uses the
    // longest length: 5 and 120 give 3 for both.
    if (commutative == 1) {
        bool piped = !pieces.empty() && pieces.front().find('|') != std::string::npos;
        for (const std::string& piece : pieces)
            commutativeLength = std::max(commutativeLength, piped ? longestAlternative(piece) : length(piece));
    }
    jumpArray.assign(cursorArray.size(), -1);
    for (size_t n = 0; n < jumpArray.size(); ++n) {
        bool hasPart = n < correctArray.size();
        bool hasPiece = n < pieces.size();
        if (commutative == 1) {
            if (hasPiece || hasPart)
                jumpArray[n] = commutativeLength;
        } else if (hasPart && correctArray[n].find('|') != std::string::npos) {
            // Waits for the longest alternative, so that typing a shorter one does not move the
            // cursor on too early.
            jumpArray[n] = longestAlternative(correctArray[n]);
        } else if (anySlash) {
            // For "10/3" the first box jumps after 2 characters and the second has length 1.
            if (hasPiece)
                jumpArray[n] = length(pieces[n]);
        } else if (hasPart) {
            jumpArray[n] = length(correctArray[n]);
        }
    }
}

} // namespace qv
