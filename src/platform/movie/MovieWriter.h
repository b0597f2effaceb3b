#pragma once

#include <string>

#include "platform/codec/JsonFwd.h"
#include "platform/movie/MovieDocument.h"

namespace qv::platform {

// Builds a movie document in code and writes it as the format's JSON, for
// the sample-course generator and test fixtures. The references it hands out
// point into the document and stay valid while the symbol exists (symbols
// are kept by name; adding a symbol of a name that exists replaces it).
//
//   MovieWriter w;
//   w.shape("box").fill(0x3366CC).rect(0, 0, 40, 40);
//   auto& main = w.clip("Main", 20);
//   main.place("box", "box1").at(10, 10);
//   main.action(MovieAction::stop(20));
//   w.setRoot("Main");
//   std::string bytes = w.toBytes(true);
class MovieWriter {
public:
    MovieWriter() = default;
    explicit MovieWriter(MovieDocument document) : _doc(std::move(document)) {}

    MovieDocument& document() { return _doc; }
    const MovieDocument& document() const { return _doc; }

    MovieTimeline& clip(const std::string& name, int frames = 1);
    MovieButton& button(const std::string& name, const std::string& upSymbol);
    MovieShape& shape(const std::string& name);
    MovieText& text(const std::string& name, std::string text = {}, double width = 100, double height = 100);
    MovieBitmap& bitmapFile(const std::string& name, std::string file, int width, int height);
    MovieBitmap& bitmapData(const std::string& name, std::string bytes, int width, int height);
    MovieSound& soundFile(const std::string& name, std::string file);
    MovieSound& soundData(const std::string& name, std::string bytes);
    MovieSymbol& symbol(const std::string& name) { return _doc.symbols[name]; }
    void setScale9(const std::string& name, Rect grid) { _doc.symbols[name].scale9 = grid; }

    void exportClass(const std::string& className, const std::string& symbol) { _doc.exports[className] = symbol; }
    void setRoot(const std::string& symbol) { _doc.root = symbol; }
    void setStage(double width, double height, double frameRate);

    // The document as the format's JSON value, text, or file bytes.
    static Json toJson(const MovieDocument& document);
    std::string toText(bool pretty = false) const;
    std::string toBytes(bool gzip = false) const;
    // What the parser says of the written document: "" when it reads it.
    std::string check(const std::string& fileName = "document") const;

private:
    MovieDocument _doc;
};

} // namespace qv::platform
