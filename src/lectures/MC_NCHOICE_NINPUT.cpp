/*
 * Lets options be picked and unpicked, and judges once as many are picked as there are answer
 * entries. Tap wiring comes from lectures::MC_NCHOICE; the handler here keeps the picks in
 * userClickedContainer and their look in step, with visiArray and childArray holding the crosses
 * and markers. These arrays are indexed by option number less one.
 */
#include "lectures/MC_NCHOICE_NINPUT.h"

#include "lectures/LectureAnswerCheck.h"
#include "lectures/LectureProblem.h"
#include "lectures/LectureUtility.h"
#include "model/QVModel.h"
#include "platform/codec/Json.h"
#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"

namespace qv {

void MC_NCHOICE_NINPUT::start()
{
    // The parent's start sets optionCount, which sizes the arrays below.
    lectures::MC_NCHOICE::start();
    userClickedContainer.assign(size_t(optionCount), false);
    visiArray.assign(size_t(optionCount), nullptr);
    childArray.assign(size_t(optionCount), nullptr);
    // A single entry with "|" switches the whole question to the multi-answer check.
    if (problemInfo)
        for (const auto& e : problemInfo->correctArray())
            multiAns = multiAns || LectureAnswerCheck::entryText(e).find('|') != std::string::npos;
    crossSetup();
}

// cross1 decides for the whole clip: without it no cross is used, and a marker may show the pick
// instead.
void MC_NCHOICE_NINPUT::crossSetup()
{
    if (!mainMovie->childByName("cross1"))
        return;
    crossOut = true;
    for (int k = 1; k <= optionCount; ++k)
        if (auto cross = mainMovie->childByName("cross" + std::to_string(k))) {
            cross->setVisible(false);
            visiArray[size_t(k - 1)] = cross;
        }
}

void MC_NCHOICE_NINPUT::button_clickHandler(platform::DisplayItem& option)
{
    int number = LectureUtility::optionNumber(option.name());
    // An option whose number is out of range is ignored, which also keeps the index below valid.
    if (number < 1 || number > optionCount || !problemInfo)
        return;
    size_t i = size_t(number - 1);
    bool marker = problemInfo->commutative == 2;
    // Full opacity stands for not picked, so options have to start at alpha 1.
    if (option.alpha() == 1) {
        option.setAlpha(0.5);
        userClickedContainer[i] = true;
        if (crossOut) {
            if (visiArray[i])
                visiArray[i]->setVisible(true);
        } else if (marker) {
            auto& classes = QVModel::APP_DOMAIN ? *QVModel::APP_DOMAIN : platform::ClassLibrary::instance();
            if (auto mark = classes.create(SELECTED_MARKER)) {
                mark->moveTo(option.x(), option.y());
                // The marker lies at the option's place and must let taps through, or it could
                // block the tap that unpicks.
                mark->setMouseEnabled(false);
                if (auto* c = dynamic_cast<platform::Container*>(mark.get()))
                    c->setMouseChildren(false);
                mainMovie->addChild(mark);
                childArray[i] = mark;
            }
        }
    } else {
        option.setAlpha(1);
        userClickedContainer[i] = false;
        if (crossOut) {
            if (visiArray[i])
                visiArray[i]->setVisible(false);
        } else if (marker && childArray[i]) {
            mainMovie->removeChild(childArray[i].get());
            childArray[i].reset();
        }
    }
    size_t picked = std::count(userClickedContainer.begin(), userClickedContainer.end(), true);
    // With two entries, taps on 3, 3, 3 and 1 give counts of 1, 0, 1 and 2, so the fourth is
    // judged.
    if (picked != problemInfo->correctArray().size())
        return;
    addUserEvents(false);
    LectureUtility::playSoundResponse(checkAnswer());
}

// The order of taps is lost: 3 then 1 is judged as [1, 3].
bool MC_NCHOICE_NINPUT::checkAnswer() const
{
    std::vector<int> picked;
    for (size_t i = 0; i < userClickedContainer.size(); ++i)
        if (userClickedContainer[i])
            picked.push_back(int(i) + 1);
    return multiAns ? LectureAnswerCheck::pickedMultiAnswer(picked, problemInfo->correctArray())
                    : LectureAnswerCheck::pickedPlain(picked, problemInfo->correctArray());
}

} // namespace qv
