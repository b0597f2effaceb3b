#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/ui/UIAbstract.h"
#include "ebook/CourseVO.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class TextBox;
}

namespace qv::ebook {

// The index entries of one letter in up to three columns: each title with its
// page links ("12-15, 20" gives two links, to 12 and 20); a "(see ..." text is
// plain. A tapped link hands its page number to the handler.
class Indices : public UIAbstract {
public:
    using Handler = std::function<void(int page)>;
    static constexpr double COLUMN_WIDTH = 520, COLUMN_GAP = 40, ROW_GAP = 6, HEIGHT = 570;
    Indices(double x, double y, Handler handler);
    void setContent(std::vector<CourseVO::Index> entries);
    // The links of the shown rows, by the page they open.
    std::vector<std::pair<int, std::shared_ptr<platform::TextBox>>> links() const { return _links; }
    bool hasNextPage() const { return false; }
    bool hasPrevPage() const { return false; }
    // The text parts of a row's page text: numbers without blanks, other parts trimmed.
    static std::vector<std::string> pageParts(const std::string& pages);

protected:
    void init() override;

private:
    void layout();

    double _x, _y;
    Handler _handler;
    std::vector<CourseVO::Index> _entries;
    std::shared_ptr<platform::Container> _rows;
    std::vector<std::pair<int, std::shared_ptr<platform::TextBox>>> _links;
    platform::ListenerScope _listeners;
};

} // namespace qv::ebook
