#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/codec/Json.h"
#include "platform/display/Container.h"
#include "platform/display/Geometry.h"

namespace qv::platform {
class Clip;
class Shape;
} // namespace qv::platform

namespace qv {

// The certificate on the front of an award card: the course's frame of the
// design clip "awards_source", filled with the date, the student's name,
// what was completed (a chapter or a section of a course) and a signature.
class AwardCertificate : public platform::Container {
public:
    static constexpr const char* SOURCE_CLASS = "awards_source";
    static constexpr const char* STUDENT_NAME_FIELD = "student_name";
    static constexpr const char* DATE_FIELD = "date";
    static constexpr const char* DESCRIPTION_FIELD = "description";
    static constexpr const char* SIGNATURE_FIELD = "signature";
    // The signature of the awards the demonstration messages carry.
    static constexpr const char* DEFAULT_SIGNATURE = "Mira Castell";
    static constexpr const char* FONT_FACE = "Copperplate Gothic Bold";

    struct AwardData {
        double date = 0;
        std::string dateText;
        std::string firstName;
        std::string lastName;
        std::string course;
        int32_t number = 0;
        std::string signature;
        bool isChapter = true;
    };

    // date: milliseconds, or a text of month/day/year or year-month-day with
    // an optional time; anything else is now.
    AwardCertificate(std::shared_ptr<platform::Container> source, const std::string& courseCode, const Json& date,
                     const std::string& firstName, const std::string& lastName, const std::string& course,
                     int32_t number, const std::string& signature, bool isChapter = true);
    ~AwardCertificate() override;

    void setInfo(const AwardData& data);
    void fit(const platform::Rect& area, bool masked = false, bool cover = false, bool exact = true);
    void dispose();

    // The description as set: HTML with the course name escaped, the words in
    // capitals and the markup as written.
    static std::string description(const AwardData& data);
    // "F dp Y": October 05th 2019.
    static std::string dateText(double date);
    const std::shared_ptr<platform::Container>& source() const { return _source; }
    const AwardData& data() const { return _data; }

private:
    void fill(const std::string& name, const std::string& text, bool html);

    std::shared_ptr<platform::Container> _source;
    std::shared_ptr<platform::Clip> _mc;
    std::shared_ptr<platform::Shape> _mask;
    AwardData _data;
    struct Design {
        double y = 0;
        double height = 0;
    };
    std::map<std::string, Design> _design;
};

} // namespace qv
