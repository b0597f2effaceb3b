/*
 * Keeps two maps in step, text line to bar and bar address back to line, so that a bar can be
 * removed without a search through the lines. A line is first marked with a null bar by addArea
 * and then given its bar by setArea. The gesture and the bar last tapped are cleared separately.
 */
#include "ebook/vo/MarkerEntity.h"

#include "platform/display/Shape.h"

namespace qv::ebook {

void MarkerEntity::reset(bool dispose)
{
    _startPoint = {};
    _shape.reset();
    _page.reset();
    _multiline = false;
    if (dispose) {
        if (_vo)
            _vo->dispose();
        clearAreas();
    }
    _vo.reset();
}

bool MarkerEntity::addArea(Line line)
{
    return _areas.emplace(line, nullptr).second;
}

void MarkerEntity::setArea(Line line, Bar bar)
{
    auto it = _areas.find(line);
    if (it == _areas.end())
        return;
    // A replaced bar loses its reverse link, or removing it later would erase the line's new bar.
    if (it->second)
        _areasKeys.erase(it->second.get());
    it->second = bar;
    if (bar)
        _areasKeys[bar.get()] = line;
}

MarkerEntity::Bar MarkerEntity::getArea(Line line) const
{
    auto it = _areas.find(line);
    return it == _areas.end() ? nullptr : it->second;
}

void MarkerEntity::removeAreaByVal(const Bar& bar)
{
    auto it = _areasKeys.find(bar.get());
    if (it == _areasKeys.end())
        return;
    // The line is read from the reverse entry, so that entry has to go last.
    _areas.erase(it->second);
    _areasKeys.erase(it);
}

void MarkerEntity::clearAreas()
{
    _areas.clear();
    _areasKeys.clear();
}

void MarkerEntity::setSearched(Bar shape, std::shared_ptr<HighlightEntity> entity)
{
    _foundShape = std::move(shape);
    _foundEntity = std::move(entity);
}

void MarkerEntity::resetSearch()
{
    _foundShape.reset();
    _foundEntity.reset();
}

} // namespace qv::ebook
