#pragma once
// A prompter that plays a script instead of asking a user: each expected prompt, in order,
// with its exact title and text and the answer to give. A prompt that differs from the next
// expected one, or comes when none is expected, is reported to the failure handler (tests
// make it a test failure). Beeps and the hourglass are counted, not scripted.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/prompter.h"

namespace lab {

class ScriptedPrompter : public Prompter {
public:
    enum class Kind { Message, OpenFile, SaveFile, ChooseFolder };

    // One prompt as it was shown.
    struct Shown {
        Kind kind;
        std::string title;
        std::string text;  // message text, or the dialog's start folder
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
    };

    using FailureHandler = std::function<void(const std::string&)>;

    explicit ScriptedPrompter(FailureHandler onFailure = {});
    ~ScriptedPrompter() override;

    // The next prompt is a message box with this title and text; it is answered so. Buttons
    // and icon are checked when given.
    ScriptedPrompter& ExpectMessage(std::string title, std::string text, Answer answer,
                                    std::optional<Buttons> buttons = std::nullopt,
                                    std::optional<Icon> icon = std::nullopt);
    // The next prompt is that dialog with this title (any title when empty); it returns the
    // path, or none for a cancelled dialog.
    ScriptedPrompter& ExpectOpenFile(std::string title, std::optional<std::string> path);
    ScriptedPrompter& ExpectSaveFile(std::string title, std::optional<std::string> path);
    ScriptedPrompter& ExpectFolder(std::string title, std::optional<std::string> path);

    // Reports every expected prompt that has not come; call at the end of a test (the
    // destructor does it too).
    void VerifyDone();
    bool Pending() const { return !script_.empty(); }

    const std::vector<Shown>& History() const { return history_; }
    int Beeps() const { return beeps_; }
    int BusyDepth() const { return busyDepth_; }
    int BusyCount() const { return busyCount_; }

    Answer Message(const std::string& title, const std::string& text, Buttons buttons,
                   Icon icon) override;
    void Beep() override { ++beeps_; }
    void BeginBusy() override;
    void EndBusy() override;
    std::optional<std::string> OpenFile(const FileRequest& request) override;
    std::optional<std::string> SaveFile(const FileRequest& request) override;
    std::optional<std::string> ChooseFolder(const std::string& title,
                                            const std::string& startFolder) override;

private:
    struct Step {
        Kind kind;
        std::string title;
        std::string text;
        Answer answer = Answer::Ok;
        std::optional<std::string> path;
        std::optional<Buttons> buttons;
        std::optional<Icon> icon;
    };

    std::optional<Step> Take(const Shown& shown);
    std::optional<std::string> Dialog(Kind kind, const std::string& title,
                                      const std::string& folder);
    void Fail(const std::string& what);

    FailureHandler onFailure_;
    std::deque<Step> script_;
    std::vector<Shown> history_;
    std::vector<std::string> failures_;
    int beeps_ = 0;
    int busyDepth_ = 0;
    int busyCount_ = 0;
};

}  // namespace lab
