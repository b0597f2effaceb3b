#pragma once

#include <functional>
#include <memory>
#include <string>

namespace qv::platform {
class DisplayItem;
}

namespace qv {

class IDialogMessages;
class PopupManager;

// The catalogue of the application's standard alerts: each operation shows
// one fixed alert through the popup manager it was made on, with the
// UIMessages texts, the caller's callbacks on its buttons and, for failures,
// an error code. Every operation replaces the popup that is showing and
// returns at once. A missing callback closes the alert, so no modal alert has
// a button (or close cross) that does nothing.
//
// A small value made on the spot: AlertUtil(popups).lessonComplete(...). It
// holds the manager weakly: made on none, or used after the manager has gone,
// an operation shows nothing, and a close step left behind does nothing.
class AlertUtil {
public:
    using Callback = std::function<void()>;

    explicit AlertUtil(std::weak_ptr<PopupManager> popups) : _popups(std::move(popups)) {}

    // Lesson end and Bonus Round.
    void lessonComplete(bool hasNextLesson, Callback nextLesson, Callback gradebook, Callback logOut,
                        Callback closeCallback) const;
    void bonusRoundLessonNotCompleted(Callback callback) const;
    void bonusRoundAlreadyPlayed(Callback callback) const;
    void bonusRoundPointsNotSaved(Callback callback) const;
    void offerBonusRound(Callback callback1, Callback callback2) const;
    void remindBonusRound(Callback callback1, Callback callback2) const;

    // Answers and proofs.
    void emptyLessonAnswer(Callback callback) const;
    void answerCommaWarning(Callback callback) const;
    void clearProofType(Callback callback1, Callback callback2) const;
    void attemptProofType(Callback callback1, Callback callback2) const;
    // No screen shows it: a proof's give-up goes through the problem's own result alert.
    void giveUpProofType(Callback callback) const;
    void resultProofType(bool correct, bool hasAttempts, bool singleAttempt, Callback callback1,
                         Callback callback2) const;

    // Tutorials.
    void showTutorial(Callback callback1, Callback callback2) const;
    // Kept beside showTutorial; no tour asks before closing.
    void closeTutorial(Callback callback1, Callback callback2) const;

    // Gradebook prompts.
    // These five are for a gradebook that edits lessons by prompt; the parent's gradebook uses its edit dialog.
    void lessonNotCompletePrompt(Callback callback1, Callback callback2, Callback callback3) const;
    void lessonCompletePrompt(Callback callback1, Callback callback2, Callback callback3) const;
    void lessonDeletePrompt(Callback callback1, Callback callback2) const;
    void lessonAddCompleteNotation(const std::string& student, Callback callback1, Callback callback2) const;
    void lessonRemoveCompleteNotation(Callback callback1, Callback callback2) const;
    void lessonDeleted(bool success, Callback callback, const std::string& lessonLabel = {}) const;
    void resetBonusRound(Callback callback1, Callback callback2) const;
    void resetBonusRoundFailed(Callback callback) const;

    // Rewards locked and content not ready.
    void lockedWallpapers(Callback callback) const;
    void lockedStickers(Callback callback) const;
    void lockedHintAnims(Callback callback) const;
    void wpDownloading(Callback callback) const;
    void stickersDownloading(Callback callback) const;
    void ebookDownloading(Callback callback) const;

    // Passwords and e-mail.
    void changeParentPassword(Callback callback1, Callback callback2) const;
    void forgotParentPassword(Callback callback1, Callback callback2) const;
    void remindEnterEmail(Callback callback) const;
    void alertEmailUpdated(const std::string& address, Callback callback) const;
    void changePasswordMatchError(Callback callback) const;
    void changePasswordServerError(const std::string& message, Callback callback) const;
    void forgotPasswordServerError(Callback callback) const;
    void changeParentPasswordSuccess(Callback callback) const;
    void forgotParentPasswordSuccess(bool anonym, Callback callback) const;
    void changePasswordExistingError(Callback callback) const;

    // Offline lessons.
    void lessonNotDownloaded(Callback callback) const;
    void remindSyncLessons(Callback callback) const;
    void offlineLessonsCountdown(int count, Callback callback1, Callback callback2) const;
    void offlineLastLessons(Callback callback1, Callback callback2) const;

    // Parent area, hints, printing, set-up and messages.
    // delaySeconds above 0 shows the alert from a one-shot timer.
    void parentHomeIsBlank(Callback callback, double delaySeconds = 0) const;
    void changeDeviceStudents(const std::string& message, Callback callback1, Callback callback2) const;
    // "Parent Permissions" with the server's explanation and Close.
    void parentPermissions(const std::string& message, Callback callback) const;
    void hint(Callback callback, std::shared_ptr<platform::DisplayItem> content) const;
    void theorem(Callback callback, std::shared_ptr<platform::DisplayItem> content) const;
    // For a device without printing; every build of ours can print or export a PDF.
    void printerNotAvailable(Callback callback) const;
    void printEBook(Callback callback1, Callback callback2, const std::string& radio1,
                    const std::string& radio2) const;
    // Opens through the view manager's dialogs; its OK without a callback
    // closes this manager's popup.
    void refreshDataFromServerError(IDialogMessages& viewManager, const std::string& message,
                                    Callback callback) const;
    void mailArchiveRestore(const std::string& message, Callback buttonCallback,
                            std::function<void(bool checked)> checkboxCallback) const;

    // Where the lesson-complete alert puts its close cross.
    static constexpr double CROSS_X = 878;
    static constexpr double CROSS_Y = 28;

private:
    struct Show;
    void show(Show s) const;
    void errorCode(const char* category, int id) const;
    // The caller's callback, or the step that closes the alert.
    Callback orClose(Callback callback) const;
    void showDownloadingAlert(const std::string& message, Callback callback) const;

    std::weak_ptr<PopupManager> _popups;
};

} // namespace qv
