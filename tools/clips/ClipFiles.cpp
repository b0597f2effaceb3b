/*
 * Gathers the clip and package-file builders that static Register objects hand in before main
 * runs, and supplies the drawing helpers those builders share. Registration order between source
 * files is unspecified, so no builder may rely on another's place in the list.
 */
#include "ClipFiles.h"

#include <algorithm>
#include <cmath>

namespace qv::clips {

std::vector<ClipFile>& clipFiles()
{
    // Created on the first call, so a Register object in any source file can add to it during
    // static initialisation.
    static std::vector<ClipFile> files;
    return files;
}

std::vector<PackageFiles>& packageFiles()
{
    static std::vector<PackageFiles> files;
    return files;
}

RegisterClipFile::RegisterClipFile(std::string fileName, ClipBuilder build)
{
    clipFiles().push_back({std::move(fileName), std::move(build)});
}

RegisterPackageFiles::RegisterPackageFiles(std::string name, FileWriter write)
{
    packageFiles().push_back({std::move(name), std::move(write)});
}

platform::MovieShape& roundRect(platform::MovieShape& shape, double x, double y, double w, double h, double radius)
{
    platform::MovieShapeCommand c;
    c.op = platform::MovieShapeCommand::Op::RoundRect;
    // The corner goes in as a diameter: radius 6 is stored as 12.
    c.args = {x, y, w, h, radius * 2};
    return shape.add(c);
}

platform::MovieShapeCommand pathCommand(std::vector<double> points, bool closed)
{
    platform::MovieShapeCommand c;
    c.op = platform::MovieShapeCommand::Op::Path;
    // Flat x, y pairs: {6, 15, 13, 23, 25, 6} is three points.
    c.args = std::move(points);
    c.closed = closed;
    return c;
}

// The height is only a minimum: at size 20, 31.2 rounds up to 32, plus 4 gives 36, so a requested
// 30 becomes 36.
platform::MovieText& label(platform::MovieWriter& writer, const std::string& symbol, const std::string& text,
                           double width, double height, double size, uint32_t color, platform::TextAlign align,
                           bool bold)
{
    // Room for one whole line of the font, descenders included: a box
    // drawn lower than that cuts its text.
    auto& t = writer.text(symbol, text, width, std::max(height, std::ceil(size * 1.56) + 4));
    t.format.font = "Vantrel";
    t.format.size = size;
    t.format.color = color;
    t.format.align = align;
    if (bold)
        t.format.bold = true;
    t.selectable = false;
    return t;
}

} // namespace qv::clips
