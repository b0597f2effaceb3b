/*
 * Turns one "|"-separated row text into typed fields and checks the numbers against what a course
 * can hold. The layouts give, for each table name, the order of the pieces and how each is read;
 * parseRowText walks that list and reaches the members by name through fieldTable. boundsFault
 * works on the fields already filled, so it must follow parsing and be given the same table name.
 * Parsing itself refuses nothing: the caller decides what to do with a reported fault.
 */
#include "model/data/TableRow.h"

#include <map>
#include <vector>

#include "model/data/NumberText.h"
#include "platform/codec/Json.h"
#include "platform/codec/JsonText.h"

namespace qv {

namespace {

// How a piece of the row text is read.
enum class Kind {
    Int,   // leading integer; empty or no digits give 0
    Real,  // leading decimal number; not-a-number when there is none
    Real0, // the same, but an empty piece gives 0
    Num,   // the whole piece as a number; empty gives 0
    Text,  // the piece unchanged
    Skip,  // a piece that is not stored
};

// One position of a row: the member's name in fieldTable and the way to read it. The name is empty
// only for a skipped piece.
struct Piece {
    std::string_view field;
    Kind kind;
};

using K = Kind;

// The order inside each list is the format itself: an entry's index is the index of its piece in
// the text. Adding or removing an entry in the middle shifts every later field of that table,
// which is why an unstored piece keeps its place as a Skip entry.
const std::map<std::string_view, std::vector<Piece>, std::less<>>& layouts()
{
    // Shared by lssnprob and praxprob. The piece at index 7 is dropped, so commutative is read
    // from index 8.
    static const std::vector<Piece> problems{{"lnum", K::Int}, {"pnum", K::Int}, {"type", K::Int},
        {"choices", K::Text}, {"answer", K::Text}, {"hint", K::Text}, {"lti", K::Text}, {"", K::Skip},
        {"commutative", K::Int}};
    static const std::vector<Piece> types{{"id", K::Int}, {"name", K::Text}};
    static const std::map<std::string_view, std::vector<Piece>, std::less<>> all{
        {"course",
            {{"id", K::Int}, {"name", K::Text}, {"abbr", K::Text}, {"lti", K::Text}, {"chapters", K::Int},
                {"lessoncount", K::Int}, {"quizcount", K::Int}, {"bonuscount", K::Int}, {"workload", K::Real},
                {"testbook", K::Int}, {"min_version", K::Text}, {"new_version", K::Text}, {"appendix", K::Text}}},
        {"problemtypes_ps", types},
        {"problemtypes_lc", types},
        {"lesson",
            {{"lnum", K::Int}, {"topic", K::Text}, {"workload", K::Real0}, {"puzzle", K::Text}, {"thenbonus", K::Int},
                {"thenquiz", K::Int}, {"lectprobs", K::Int}, {"praxprobs", K::Int}, {"lssnprobs", K::Int},
                {"lti", K::Text}, {"hints", K::Text}, {"ch", K::Int}, {"ls_count", K::Int}, {"bookpgs", K::Int}}},
        {"quiz",
            {{"qnum", K::Int}, {"afterlesson", K::Int}, {"topic", K::Text}, {"workload", K::Real0},
                {"puzzle", K::Text}, {"problemcount", K::Int}, {"lti", K::Text}, {"hints", K::Text},
                {"bookpgs", K::Int}}},
        {"lssnprob", problems},
        {"praxprob", problems},
        {"quizprob",
            {{"qnum", K::Int}, {"pnum", K::Int}, {"type", K::Int}, {"choices", K::Text}, {"answer", K::Text},
                {"hint", K::Text}, {"lti", K::Text}, {"", K::Skip}, {"commutative", K::Int}}},
        {"lectprob",
            {{"lnum", K::Int}, {"pnum", K::Int}, {"type", K::Int}, {"commutative", K::Int}, {"answer", K::Text},
                {"maxinput", K::Text}, {"lti", K::Text}}},
        {"bonusprob",
            {{"brnum", K::Int}, {"pnum", K::Int}, {"problem", K::Text}, {"answer", K::Text}, {"lti", K::Text}}},
        {"wallpaper",
            {{"id", K::Int}, {"name", K::Text}, {"ext", K::Text}, {"title", K::Text}, {"bg", K::Text},
                {"buddy", K::Int}, {"young", K::Int}, {"teen", K::Int}, {"neutral", K::Int}, {"boy", K::Int},
                {"girl", K::Int}, {"tiled", K::Int}, {"width", K::Int}, {"height", K::Int}, {"metadata", K::Text},
                {"lastmod", K::Num}, {"filesize", K::Int}, {"etag", K::Text}, {"thumb_lastmod", K::Num},
                {"thumb_filesize", K::Int}, {"thumb_etag", K::Text}}},
        {"sticker",
            {{"id", K::Int}, {"name", K::Text}, {"ext", K::Text}, {"title", K::Text}, {"sad", K::Int},
                {"young", K::Int}, {"teen", K::Int}, {"neutral", K::Int}, {"boy", K::Int}, {"girl", K::Int},
                {"width", K::Int}, {"height", K::Int}, {"lastmod", K::Num}, {"filesize", K::Int}, {"etag", K::Text}}},
        {"hintsound", {{"id", K::Int}, {"name", K::Text}, {"ext", K::Text}, {"title", K::Text}}},
    };
    return all;
}

// An absent piece and an empty one differ: absent gives not-a-number for every kind, while empty
// gives 0 for Real0 and Num. Int and Real take the number at the start, so "12 pages" read as Int
// gives 12.
double readNumber(Kind kind, const std::optional<std::string_view>& piece)
{
    if (!piece)
        return std::numeric_limits<double>::quiet_NaN();
    switch (kind) {
    case Kind::Int:
        return NumberText::parseLeading(*piece, false);
    case Kind::Real:
        return NumberText::parseLeading(*piece, true);
    case Kind::Real0:
        return piece->empty() ? 0.0 : NumberText::parseLeading(*piece, true);
    case Kind::Num:
        return NumberText::parse(*piece);
    default:
        return std::numeric_limits<double>::quiet_NaN();
    }
}

} // namespace

// Without a usable "r" the row is parsed as empty text rather than left alone, so the fields of
// its table are reset instead of keeping older values.
void TableRow::parseServerRowObject(std::string_view tableName, const Json& rowObject)
{
    if (!rowObject.is_object() || !rowObject.contains("r") || !rowObject["r"].is_string()) {
        parseRowText(tableName, "");
        return;
    }
    parseRowText(tableName, rowObject["r"].get_ref<const std::string&>());
}

void TableRow::parseRowText(std::string_view tableName, std::string_view text)
{
    auto layout = layouts().find(tableName);
    // An unknown table name returns before anything is changed, status and downloaded included.
    if (layout == layouts().end())
        return;

    // Views into text, not copies, so they are good only while text lives.
    std::vector<std::string_view> pieces;
    size_t start = 0;
    // The split keeps empty pieces: "7||x" gives "7", "" and "x", and a closing bar adds an empty
    // last piece. Even empty text gives one piece. A bar has no escape, so one inside a text would
    // move every later piece one place on.
    while (true) {
        size_t bar = text.find('|', start);
        pieces.push_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }

    const auto& list = layout->second;
    // The layout drives the loop, not the text: surplus pieces are ignored and missing ones are
    // read as absent. For the lesson text "5|Adding|", lnum becomes 5, topic "Adding" and workload
    // 0 from the empty third piece; puzzle is left without a value and the counts become 0.
    // Without the closing bar, workload would be not-a-number.
    for (size_t i = 0; i < list.size(); ++i) {
        const Piece& p = list[i];
        if (p.kind == Kind::Skip)
            continue;
        std::optional<std::string_view> piece;
        if (i < pieces.size())
            piece = pieces[i];
        // The member's own type picks the branch below, so the layout's kind must suit it: a Text
        // entry that names an integer member would store 0.
        FieldRef ref = fieldRef(p.field, true);
        if (auto* t = std::get_if<std::optional<std::string>*>(&ref)) {
            if (piece)
                **t = std::string(*piece);
            else
                (*t)->reset();
        } else if (auto* n = std::get_if<std::int32_t*>(&ref)) {
            **n = NumberText::toInt32(readNumber(p.kind, piece)); // not-a-number gives 0
        } else if (auto* d = std::get_if<double*>(&ref)) {
            **d = readNumber(p.kind, piece);
        }
    }
    // No layout holds these two members, so the starting download state is set here. Parsing into
    // a used row resets that state as well.
    if (tableName == "wallpaper" || tableName == "sticker") {
        status = "LOCKED";
        downloaded = 0;
    }
}

// Every name used in the layouts must appear here, since parseRowText finds the members by it.
const FieldTable<TableRow>& TableRow::fieldTable()
{
    static const FieldTable<TableRow> table{
        {"abbr", &TableRow::abbr},
        {"afterlesson", &TableRow::afterlesson},
        {"answer", &TableRow::answer},
        {"appendix", &TableRow::appendix},
        {"bg", &TableRow::bg},
        {"bonuscount", &TableRow::bonuscount},
        {"bookpgs", &TableRow::bookpgs},
        {"boy", &TableRow::boy},
        {"brnum", &TableRow::brnum},
        {"buddy", &TableRow::buddy},
        {"ch", &TableRow::ch},
        {"chapters", &TableRow::chapters},
        {"choices", &TableRow::choices},
        {"commutative", &TableRow::commutative},
        {"downloaded", &TableRow::downloaded},
        {"etag", &TableRow::etag},
        {"ext", &TableRow::ext},
        {"filesize", &TableRow::filesize},
        {"girl", &TableRow::girl},
        {"height", &TableRow::height},
        {"hint", &TableRow::hint},
        {"hints", &TableRow::hints},
        {"id", &TableRow::id},
        {"lastmod", &TableRow::lastmod},
        {"lectprobs", &TableRow::lectprobs},
        {"lessoncount", &TableRow::lessoncount},
        {"lnum", &TableRow::lnum},
        {"ls_count", &TableRow::ls_count},
        {"lssnprobs", &TableRow::lssnprobs},
        {"lti", &TableRow::lti},
        {"maxinput", &TableRow::maxinput},
        {"metadata", &TableRow::metadata},
        {"min_version", &TableRow::min_version},
        {"name", &TableRow::name},
        {"neutral", &TableRow::neutral},
        {"new_version", &TableRow::new_version},
        {"pnum", &TableRow::pnum},
        {"praxprobs", &TableRow::praxprobs},
        {"problem", &TableRow::problem},
        {"problemcount", &TableRow::problemcount},
        {"puzzle", &TableRow::puzzle},
        {"qnum", &TableRow::qnum},
        {"quizcount", &TableRow::quizcount},
        {"sad", &TableRow::sad},
        {"status", &TableRow::status},
        {"teen", &TableRow::teen},
        {"testbook", &TableRow::testbook},
        {"thenbonus", &TableRow::thenbonus},
        {"thenquiz", &TableRow::thenquiz},
        {"thumb_etag", &TableRow::thumb_etag},
        {"thumb_filesize", &TableRow::thumb_filesize},
        {"thumb_lastmod", &TableRow::thumb_lastmod},
        {"tiled", &TableRow::tiled},
        {"title", &TableRow::title},
        {"topic", &TableRow::topic},
        {"type", &TableRow::type},
        {"width", &TableRow::width},
        {"workload", &TableRow::workload},
        {"young", &TableRow::young},
    };
    return table;
}

// Only the numbers listed for a table are checked, in that order, and the first one out of range
// is reported. Tables with no branch here, such as sticker or hintsound, get an empty list and
// pass. If lectprobs is the first fault with 120, the result is "lectprobs 120 is not within
// 0..99".
std::optional<std::string> TableRow::boundsFault(std::string_view tableName) const
{
    struct Bound {
        const char* name;
        std::int32_t value;
        int max;
    };
    std::vector<Bound> bounds;
    if (tableName == "course")
        bounds = {{"chapters", chapters, MAX_UNITS}, {"lessoncount", lessoncount, MAX_UNITS},
            {"quizcount", quizcount, MAX_UNITS}, {"bonuscount", bonuscount, MAX_UNITS}};
    else if (tableName == "lesson")
        bounds = {{"lnum", lnum, MAX_UNITS}, {"thenbonus", thenbonus, MAX_UNITS}, {"thenquiz", thenquiz, MAX_UNITS},
            {"lectprobs", lectprobs, MAX_PROBLEMS}, {"praxprobs", praxprobs, MAX_PROBLEMS},
            {"lssnprobs", lssnprobs, MAX_PROBLEMS}, {"ch", ch, MAX_UNITS}, {"ls_count", ls_count, MAX_UNITS},
            {"bookpgs", bookpgs, MAX_PAGES}};
    else if (tableName == "quiz")
        bounds = {{"qnum", qnum, MAX_UNITS}, {"afterlesson", afterlesson, MAX_UNITS},
            {"problemcount", problemcount, MAX_PROBLEMS}, {"bookpgs", bookpgs, MAX_PAGES}};
    else if (tableName == "lssnprob" || tableName == "praxprob" || tableName == "lectprob")
        bounds = {{"lnum", lnum, MAX_UNITS}, {"pnum", pnum, MAX_PROBLEMS}};
    else if (tableName == "quizprob")
        bounds = {{"qnum", qnum, MAX_UNITS}, {"pnum", pnum, MAX_PROBLEMS}};
    else if (tableName == "bonusprob")
        bounds = {{"brnum", brnum, MAX_UNITS}, {"pnum", pnum, MAX_PROBLEMS}};
    for (const auto& b : bounds)
        if (b.value < 0 || b.value > b.max)
            return std::string(b.name) + " " + std::to_string(b.value) + " is not within 0.." + std::to_string(b.max);
    // Reached only when the four counts have passed. A row too short to have this piece has no
    // value here and passes.
    if (tableName == "course" && appendix)
        return appendixFault(*appendix);
    return std::nullopt;
}

// The length of the list is checked before its entries, and entries that are not numbers are
// passed over. In "[12,1000]" 12 is accepted and 1000 gives "appendix page count 1000 is not
// within 0..999".
std::optional<std::string> TableRow::appendixFault(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    Json counts = platform::parseJson(text);
    if (!counts.is_array())
        return std::nullopt; // read as no appendix
    if (counts.size() > static_cast<size_t>(MAX_APPENDICES))
        return "appendix lists " + std::to_string(counts.size()) + " appendices, more than " +
               std::to_string(MAX_APPENDICES);
    // The negated range test would also refuse not-a-number, which fails both comparisons.
    for (const Json& c : counts)
        if (c.is_number() && !(c.get<double>() >= 0 && c.get<double>() <= MAX_PAGES))
            return "appendix page count " + c.dump() + " is not within 0.." + std::to_string(MAX_PAGES);
    return std::nullopt;
}

} // namespace qv
