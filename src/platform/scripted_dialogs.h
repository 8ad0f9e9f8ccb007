#pragma once
// A dialog runner for tests: each expected dialog, in order, is checked by its window title and
// handed to a script step that fills its controls and presses its buttons, as a user would.
// The result is the code the dialog closed with (or Rejected when the step left it open).

#include <deque>
#include <functional>
#include <string>

#include "platform/dialog_runner.h"

namespace lab {

class ScriptedDialogs : public DialogRunner {
public:
    using Step = std::function<void(QDialog&)>;
    using FailureHandler = std::function<void(const std::string&)>;

    explicit ScriptedDialogs(FailureHandler onFailure = {}) : onFailure_(std::move(onFailure)) {}
    ~ScriptedDialogs() override { VerifyDone(); }

    // The next dialog shown has this window title; `step` acts on it.
    ScriptedDialogs& Expect(std::string title, Step step);
    void VerifyDone();
    int Shown() const { return shown_; }

    int Run(QDialog& dialog) override;

private:
    struct Expected {
        std::string title;
        Step step;
    };
    void Fail(const std::string& what);

    FailureHandler onFailure_;
    std::deque<Expected> script_;
    int shown_ = 0;
};

}  // namespace lab
