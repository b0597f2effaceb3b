#pragma once

// What the lesson-screen programs add to the lesson road's kit: a sign-in of
// any student on the device by her name tag and the on-screen keyboard, and a
// note of the voices the program asks the sound library for.

#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "LessonRoadKit.h"
#include "utils/SFX.h"

namespace qv::lessontaps {

// The program's sound library, with a note of every sound asked for.
class HeardVoices : public SFX::SoundLookup {
public:
    explicit HeardVoices(std::vector<std::string>& voices) : _voices(voices), _real(SFX::systemSounds()) {}
    std::shared_ptr<platform::Sound> find(const std::string& name, std::string& error) override
    {
        _voices.push_back(name);
        return _real->find(name, error);
    }

private:
    std::vector<std::string>& _voices;
    std::shared_ptr<SFX::SoundLookup> _real;
};

class LessonTapsE2E : public lessonroadtest::LessonWorkE2E {
protected:
    // The student's name tag on the selector, her password on the on-screen
    // keyboard and its Enter; the home's first tour closed.
    void signInAs(const std::string& name, const std::string& password)
    {
        settle([] { return !TimerLock::isLocked(); }, 2000, 10);
        auto names = selectorNames();
        ASSERT_TRUE(names.has_value());
        size_t at = 0;
        while (at < names->size() && (*names)[at] != name)
            ++at;
        ASSERT_LT(at, names->size()) << name << " is on the selector";
        ASSERT_NO_FATAL_FAILURE(tapNameTag(at, 600));
        pass(1000);
        std::vector<std::string> keys;
        for (char c : password)
            keys.emplace_back(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        keys.emplace_back("Enter");
        ASSERT_NO_FATAL_FAILURE(typeOnFullKeyboard(keys));
        ASSERT_NO_FATAL_FAILURE(untilStudentHome());
    }
    // The student in lesson 1, opened from the book.
    void inLessonOne(const std::string& name, const std::string& password)
    {
        ASSERT_NO_FATAL_FAILURE(startToSelector());
        ASSERT_NO_FATAL_FAILURE(signInAs(name, password));
        ASSERT_NO_FATAL_FAILURE(openLessonOneFromTheBook());
    }
    // The voices asked for from now on.
    void hearVoices() { SFX::soundLookup().fill(std::make_shared<HeardVoices>(voices)); }
    // The newest voice asked for that is none of the buttons' clicks.
    std::string lastVoice() const
    {
        for (auto it = voices.rbegin(); it != voices.rend(); ++it)
            if (it->find("click") == std::string::npos)
                return *it;
        return {};
    }
    // The content file as the server holds it, and as the device stored it.
    static std::string bytesOf(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::vector<std::string> voices;
};

} // namespace qv::lessontaps
