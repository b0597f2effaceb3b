/*
 * Wraps the saved JSON and answers for one reader at a time: callers pass the mode with each
 * reading or change, and the tests flag picks between the "tests" and "book" strips of that
 * record. A strip holds scroll, zoom and highlights; keyboard, alternate reading and tutorial
 * flags sit outside the strips and are shared by both.
 */
#pragma once

#include "platform/codec/Json.h"

namespace qv::ebook {

// The saved reader data: an array of two reader records, the parent's and the
// student's, in either order. Only the record of the reader's mode is changed.
class UserDataEntity {
public:
    explicit UserDataEntity(const Json& data);

    void launch(bool parentMode);
    bool getFirstLaunch(bool parentMode) const;
    // True until all three tutorials below have been marked as viewed in this mode.
    bool tutorialsRequired(bool parentMode) const;

    double getZoom(bool parentMode, bool tests) const;
    // Kept to four decimals; ignored before launch.
    void setZoom(double value, bool parentMode, bool tests);
    double getScroll(bool parentMode, bool tests) const;
    void setScroll(double value, bool parentMode, bool tests);
    bool getKeyboard(bool parentMode) const;
    void setKeyboard(bool value, bool parentMode);
    bool getAlternateReading(bool parentMode) const;
    void setAlternateReading(bool value, bool parentMode);

    bool getContent(bool parentMode) const { return tutorial(parentMode, "toc"); }
    void contentViewed(bool parentMode) { setTutorial(parentMode, "toc"); }
    bool getIndices(bool parentMode) const { return tutorial(parentMode, "indices"); }
    void indicesViewed(bool parentMode) { setTutorial(parentMode, "indices"); }
    bool getHighlight(bool parentMode) const { return tutorial(parentMode, "highlights"); }
    void highlightViewed(bool parentMode) { setTutorial(parentMode, "highlights"); }

    Json getHighlightsData(bool parentMode, bool tests) const;
    void addHighlightsData(bool parentMode, bool tests, const Json& list);

    Json toObject() const { return _data; }
    std::string toJSON() const { return _data.dump(); }

private:
    Json& record(bool parentMode) { return _data[parentMode ? _parent : _student]; }
    const Json& record(bool parentMode) const { return _data[parentMode ? _parent : _student]; }
    Json strip(bool parentMode, bool tests) const;
    Json& stripRef(bool parentMode, bool tests);
    bool tutorial(bool parentMode, const char* key) const;
    void setTutorial(bool parentMode, const char* key);

    Json _data;
    // Indexes into _data, one 0 and the other 1; the constructor settles which, and they must stay
    // different.
    size_t _parent = 0;
    size_t _student = 1;
    // Not part of the saved data, so a newly built object needs launch() again.
    bool _launched = false;
};

} // namespace qv::ebook
