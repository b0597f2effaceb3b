/*
 * Fills a supplied certificate design with the details of one award and fits it to an area. The
 * constructor chooses the frame, settles the date and passes the data to setInfo, which writes the
 * text boxes through fill. fit comes after that and can be repeated, because it scales from the
 * source's current size. Without a source holding an "mc" clip the object stays empty, and
 * setInfo, fit and dispose return at once; dispose brings it back to that state.
 */
#include "components/AwardCertificate.h"

#include <array>
#include <cctype>
#include <cmath>

#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/text/TextBox.h"
#include "utils/QVUtils.h"
#include "utils/TimeStamp.h"

namespace qv {

namespace {

constexpr std::array<std::string_view, 10> COURSE_FRAMES = {"M3", "M4", "M5", "M6", "M7",
                                                            "PA", "PC", "A1", "A2", "GE"};

// Works character by character, so the ampersands it writes are not escaped again.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Capitals for the words only: tags and entities stay as written, so the
// face name keeps its case and an escaped character its meaning.
std::string upperText(const std::string& html)
{
    std::string out;
    bool inTag = false, inEntity = false;
    for (char c : html) {
        if (c == '<')
            inTag = true;
        else if (c == '&' && !inTag)
            inEntity = true;
        // The flags go up before this test and come down after it, so the closing bracket or
        // semicolon is still copied as written.
        if (inTag || inEntity)
            out += c;
        else
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (c == '>')
            inTag = false;
        else if (c == ';')
            inEntity = false;
    }
    return out;
}

double now() { return TimeStamp::now(); }

} // namespace

std::string AwardCertificate::dateText(double date) { return QVUtils::formatData(date, "F dp Y"); }

AwardCertificate::AwardCertificate(std::shared_ptr<platform::Container> source, const std::string& courseCode,
                                   const Json& date, const std::string& firstName, const std::string& lastName,
                                   const std::string& course, int32_t number, const std::string& signature,
                                   bool isChapter)
{
    if (!source)
        return;
    auto mc = source->childAs<platform::Clip>("mc");
    if (!mc)
        return;
    _source = std::move(source);
    _mc = mc;
    bool known = false;
    for (auto code : COURSE_FRAMES)
        known = known || code == courseCode;
    if (!known || !_mc->gotoAndStop(std::string_view(courseCode)))
        _mc->gotoAndStop(1);
    // Not a number stands for no date yet; a text that parses to no finite value ends up at the
    // current time as well.
    double when = std::nan("");
    if (date.is_number())
        when = date.get<double>();
    else if (date.is_string())
        when = QVUtils::parseDate(date.get<std::string>());
    if (!std::isfinite(when))
        when = now();
    _data = {when, dateText(when), firstName, lastName, course, number, signature, isChapter};
    // The mask is the source's sibling, so scaling the source in fit leaves the mask at the area's
    // size.
    _mask = std::make_shared<platform::Shape>();
    addChild(_source);
    addChild(_mask);
    setInfo(_data);
}

AwardCertificate::~AwardCertificate() = default;

std::string AwardCertificate::description(const AwardData& data)
{
    const std::string face = std::string("<font face=\"") + FONT_FACE + "\">";
    const std::string part = (data.isChapter ? "chapter " : "section ") + std::to_string(data.number);
    return upperText("for completing " + face + part + "</font> of " + face + escaped(data.course) + "</font>");
}

void AwardCertificate::setInfo(const AwardData& data)
{
    if (!_mc)
        return;
    for (const char* name : {DATE_FIELD, STUDENT_NAME_FIELD, DESCRIPTION_FIELD, SIGNATURE_FIELD})
        fill(name, "", false);
    fill(DATE_FIELD, data.dateText, false);
    fill(STUDENT_NAME_FIELD, data.firstName + " " + data.lastName, false);
    fill(SIGNATURE_FIELD, data.signature, false);
    // Only this box takes HTML, hence the escaping in description; the others get plain text.
    fill(DESCRIPTION_FIELD, description(data), true);
}

void AwardCertificate::fill(const std::string& name, const std::string& text, bool html)
{
    auto field = _mc->childAs<platform::TextBox>(name);
    if (!field)
        return;
    // The place and height are recorded on the first fill, so a later fill centres from the design
    // and not from the last centred position.
    auto design = _design.find(name);
    if (design == _design.end())
        design = _design.emplace(name, Design{std::trunc(field->y()), field->boxHeight()}).first;
    const bool multi = field->multiline();
    if (multi) {
        field->setAutoSize(platform::AutoSize::None);
        field->setY(design->second.y);
        field->setHeight(design->second.height);
        field->setAutoSize(platform::AutoSize::Center);
    }
    if (html)
        field->setHtmlText(text);
    else
        field->setText(text);
    // Centres the box over its design height: at y 100 and height 60, a text 24 high goes to y
    // 118.
    if (multi)
        field->setY(std::trunc(design->second.y + (design->second.height - field->boxHeight()) / 2));
}

void AwardCertificate::fit(const platform::Rect& area, bool masked, bool cover, bool exact)
{
    if (!_source)
        return;
    moveTo(area.x, area.y);
    if (cover)
        exact = false;
    _mask->drawing().clear();
    if (masked) {
        _mask->drawing().beginFill(0x000000, 1);
        _mask->drawing().drawRect(0, 0, area.width, area.height);
        _source->setMask(_mask);
    } else {
        _source->setMask(nullptr);
    }
    // The width is matched first. A source of 400 by 300 in an area of 200 by 200 becomes 200 by
    // 150; its height is then short, so cover or exact scales it on to about 267 by 200. When the
    // height is too large instead, only exact changes it.
    if (cover || exact) {
        const double w = _source->width(), h = _source->height();
        if (w > 0 && h > 0) {
            _source->setScale(_source->scaleX() * area.width / w);
            const double nh = _source->height();
            if ((cover && nh < area.height) || (exact && nh != area.height))
                _source->setScale(_source->scaleX() * area.height / nh);
        }
    }
    _source->moveTo((area.width - _source->width()) / 2, (area.height - _source->height()) / 2);
}

void AwardCertificate::dispose()
{
    if (!_source)
        return;
    _data = {};
    _source->setMask(nullptr);
    removeChild(_source.get());
    removeChild(_mask.get());
    _source.reset();
    _mask.reset();
    _mc.reset();
}

} // namespace qv
