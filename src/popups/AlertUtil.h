#pragma once

#include <functional>
#include <memory>
#include <string>

namespace qv::platform {
class DisplayItem;
}

namespace qv {

class IDialogMessages;

// The catalogue of the application's standard alerts: each operation shows
// one fixed alert through the popup manager with the UIMessages texts, the
// caller's callbacks on its buttons and, for failures, an error code. Every
// operation replaces the popup that is showing and returns at once. A
// missing callback closes the alert, so no modal alert has a button (or
// close cross) that does nothing.
class AlertUtil {
public:
    using Callback = std::function<void()>;

    AlertUtil() = delete;

    // Lesson end and Bonus Round.
    static void lessonComplete(bool hasNextLesson, Callback nextLesson, Callback gradebook, Callback logOut,
                               Callback closeCallback);
    static void bonusRoundLessonNotCompleted(Callback callback);
    static void bonusRoundAlreadyPlayed(Callback callback);
    static void bonusRoundPointsNotSaved(Callback callback);
    static void offerBonusRound(Callback callback1, Callback callback2);
    static void remindBonusRound(Callback callback1, Callback callback2);

    // Answers and proofs.
    static void emptyLessonAnswer(Callback callback);
    static void answerCommaWarning(Callback callback);
    static void clearProofType(Callback callback1, Callback callback2);
    static void attemptProofType(Callback callback1, Callback callback2);
    static void giveUpProofType(Callback callback);
    static void resultProofType(bool correct, bool hasAttempts, bool singleAttempt, Callback callback1,
                                Callback callback2);

    // Tutorials.
    static void showTutorial(Callback callback1, Callback callback2);
    static void closeTutorial(Callback callback1, Callback callback2);

    // Gradebook prompts.
    static void lessonNotCompletePrompt(Callback callback1, Callback callback2, Callback callback3);
    static void lessonCompletePrompt(Callback callback1, Callback callback2, Callback callback3);
    static void lessonDeletePrompt(Callback callback1, Callback callback2);
    static void lessonAddCompleteNotation(const std::string& student, Callback callback1, Callback callback2);
    static void lessonRemoveCompleteNotation(Callback callback1, Callback callback2);
    static void lessonDeleted(bool success, Callback callback, const std::string& lessonLabel = {});
    static void resetBonusRound(Callback callback1, Callback callback2);
    static void resetBonusRoundFailed(Callback callback);

    // Rewards locked and content not ready.
    static void lockedWallpapers(Callback callback);
    static void lockedStickers(Callback callback);
    static void lockedHintAnims(Callback callback);
    static void wpDownloading(Callback callback);
    static void stickersDownloading(Callback callback);
    static void ebookDownloading(Callback callback);

    // Passwords and e-mail.
    static void changeParentPassword(Callback callback1, Callback callback2);
    static void forgotParentPassword(Callback callback1, Callback callback2);
    static void remindEnterEmail(Callback callback);
    static void alertEmailUpdated(const std::string& address, Callback callback);
    static void changePasswordMatchError(Callback callback);
    static void changePasswordServerError(const std::string& message, Callback callback);
    static void forgotPasswordServerError(Callback callback);
    static void changeParentPasswordSuccess(Callback callback);
    static void forgotParentPasswordSuccess(bool anonym, Callback callback);
    static void changePasswordExistingError(Callback callback);

    // Offline lessons.
    static void lessonNotDownloaded(Callback callback);
    static void remindSyncLessons(Callback callback);
    static void offlineLessonsCountdown(int count, Callback callback1, Callback callback2);
    static void offlineLastLessons(Callback callback1, Callback callback2);

    // Parent area, hints, printing, set-up and messages.
    // delaySeconds above 0 shows the alert from a one-shot timer.
    static void parentHomeIsBlank(Callback callback, double delaySeconds = 0);
    static void changeDeviceStudents(const std::string& message, Callback callback1, Callback callback2);
    // "Parent Permissions" with the server's explanation and Close.
    static void parentPermissions(const std::string& message, Callback callback);
    static void hint(Callback callback, std::shared_ptr<platform::DisplayItem> content);
    static void theorem(Callback callback, std::shared_ptr<platform::DisplayItem> content);
    static void printerNotAvailable(Callback callback);
    static void printEBook(Callback callback1, Callback callback2, const std::string& radio1,
                           const std::string& radio2);
    static void refreshDataFromServerError(IDialogMessages& viewManager, const std::string& message, Callback callback);
    static void mailArchiveRestore(const std::string& message, Callback buttonCallback,
                                   std::function<void(bool checked)> checkboxCallback);

    // Where the lesson-complete alert puts its close cross.
    static constexpr double CROSS_X = 878;
    static constexpr double CROSS_Y = 28;

private:
    static void showDownloadingAlert(const std::string& message, Callback callback);
};

} // namespace qv
