#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/Timeline.h"
#include "platform/text/TextBox.h"

namespace qv::testing {

// A clip of the given frames holding one filled rectangle, centred on its origin.
inline std::shared_ptr<platform::Clip> framedPart(const std::string& name, int frames, double w, double h,
                                                  uint32_t rgb = 0x3366CC, double alpha = 1)
{
    auto clip = std::make_shared<platform::Clip>(std::make_shared<platform::Timeline>(frames));
    clip->setName(name);
    auto shape = std::make_shared<platform::Shape>();
    shape->drawing().beginFill(rgb, alpha);
    shape->drawing().drawRect(-w / 2, -h / 2, w, h);
    shape->drawing().endFill();
    clip->addChild(shape);
    clip->stop();
    return clip;
}

// The labelled-button design: body with six frames, shadow and outline with
// three, a label and an invisible hit area, all around the clip's origin.
inline std::shared_ptr<platform::Clip> labelledButtonClip(bool withStroke = true)
{
    auto clip = std::make_shared<platform::Clip>();
    clip->addChild(framedPart("mc_shd", 3, 60, 24, 0x222222));
    clip->addChild(framedPart("mc_btn", 6, 60, 26));
    if (withStroke)
        clip->addChild(framedPart("mc_stroke", 3, 55, 22, 0xFFFFFF));
    auto label = std::make_shared<platform::TextBox>();
    label->setName("tf_label");
    label->setSize(50, 24);
    label->setSelectable(false);
    label->moveTo(-25, -12);
    clip->addChild(label);
    clip->addChild(framedPart("invsq", 1, 72, 22, 0xEEEEEE, 0));
    return clip;
}

} // namespace qv::testing

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/movie/ApplicationClips.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/movie/MovieLibrary.h"
#include "platform/movie/MovieParser.h"

namespace qv::testing {

// Reads one clip file of the package and registers its classes in the
// application's class namespace; read once per test run, registered again
// when a test has cleared the namespace since. "" when it loaded, else the
// loader's error.
inline bool& programClipsLoaded()
{
    static bool loaded = false;
    return loaded;
}

inline std::string loadPackageClips(const std::string& fileName)
{
    if (programClipsLoaded())
        return "";
    struct Loaded {
        std::string error;
        std::shared_ptr<platform::MovieLibrary> library;
        std::vector<std::string> classes;
    };
    static std::map<std::string, Loaded> loaded;
    auto& classes = platform::ClassLibrary::instance();
    if (auto it = loaded.find(fileName); it != loaded.end()) {
        const Loaded& file = it->second;
        if (file.library && !std::all_of(file.classes.begin(), file.classes.end(),
                                [&](const std::string& c) { return classes.isDefined(c); }))
            classes.add(file.library);
        return file.error;
    }
    const char* root = std::getenv("QV_SOURCE_DIR");
    const std::string path = std::string(root ? root : ".") + "/package/clips/" + fileName;
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    Loaded file;
    if (!in) {
        file.error = path + ": cannot be read";
    } else if (auto parsed = platform::MovieParser::parse(bytes.str(), fileName); !parsed) {
        file.error = parsed.error;
    } else if (auto library = platform::MovieLibrary::build(parsed.document, {}, fileName, &file.error)) {
        for (const auto& entry : parsed.document->exports)
            file.classes.push_back(entry.first);
        file.library = library;
        classes.add(library);
    }
    return (loaded[fileName] = std::move(file)).error;
}

// The whole clip library in the application's namespace, loaded as the
// program loads it at start; loadPackageClips adds nothing after it.
// "" when it loaded, else the error.
inline std::string loadClipsAsTheProgram()
{
    const char* root = std::getenv("QV_SOURCE_DIR");
    auto error = platform::ApplicationClips::load(std::string(root ? root : ".") + "/package");
    if (error)
        return *error;
    programClipsLoaded() = true;
    return "";
}

} // namespace qv::testing
