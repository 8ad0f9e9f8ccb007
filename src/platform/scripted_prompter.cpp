/*
 * Checks each prompt the code under test shows against a queue of expected steps. Every Message,
 * OpenFile, SaveFile and ChooseFolder call goes through Take, which logs the prompt, pops the next
 * step and compares kind, title and, for messages, text. A match returns the step's answer or
 * path. A mismatch or an empty script is recorded in failures_ and passed to the handler or
 * standard error, and the caller answers as a closed prompt would. Beeps and busy calls are only
 * counted, and EndBusy is checked for balance.
 */
#include "platform/scripted_prompter.h"

#include <iostream>
#include <utility>

namespace lab {

namespace {

const char* KindName(ScriptedPrompter::Kind kind) {
    switch (kind) {
        case ScriptedPrompter::Kind::Message: return "message";
        case ScriptedPrompter::Kind::OpenFile: return "open dialog";
        case ScriptedPrompter::Kind::SaveFile: return "save dialog";
        case ScriptedPrompter::Kind::ChooseFolder: return "folder chooser";
    }
    // Reached only for a value outside the four named kinds.
    return "prompt";
}

// Shows CR and LF so that a difference in line breaks is visible in a failure report.
std::string Visible(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

// File dialogs carry their start folder in `text`, but only a message's text is printed; Message
// "Save" with "A\r\nB" reads: message titled "Save" saying "A\r\nB", with the breaks escaped.
std::string Describe(ScriptedPrompter::Kind kind, const std::string& title,
                     const std::string& text) {
    std::string out = std::string(KindName(kind)) + " titled \"" + Visible(title) + "\"";
    if (kind == ScriptedPrompter::Kind::Message) out += " saying \"" + Visible(text) + "\"";
    return out;
}

}  // namespace

ScriptedPrompter::ScriptedPrompter(FailureHandler onFailure) : onFailure_(std::move(onFailure)) {}

ScriptedPrompter::~ScriptedPrompter() { VerifyDone(); }

ScriptedPrompter& ScriptedPrompter::ExpectMessage(std::string title, std::string text,
                                                  Answer answer, std::optional<Buttons> buttons,
                                                  std::optional<Icon> icon) {
    script_.push_back(
        Step{Kind::Message, std::move(title), std::move(text), answer, std::nullopt, buttons, icon});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::ExpectOpenFile(std::string title,
                                                   std::optional<std::string> path) {
    script_.push_back(Step{Kind::OpenFile, std::move(title), {}, Answer::Ok, std::move(path), {}, {}});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::ExpectSaveFile(std::string title,
                                                   std::optional<std::string> path) {
    script_.push_back(Step{Kind::SaveFile, std::move(title), {}, Answer::Ok, std::move(path), {}, {}});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::ExpectFolder(std::string title, std::optional<std::string> path) {
    script_.push_back(
        Step{Kind::ChooseFolder, std::move(title), {}, Answer::Ok, std::move(path), {}, {}});
    return *this;
}

void ScriptedPrompter::VerifyDone() {
    while (!script_.empty()) {
        // Copied before pop_front, which destroys the front element.
        const Step step = script_.front();
        script_.pop_front();
        Fail("expected " + Describe(step.kind, step.title, step.text) + ", but it was never shown");
    }
}

void ScriptedPrompter::Fail(const std::string& what) {
    failures_.push_back(what);
    if (onFailure_) {
        onFailure_(what);
    } else {
        std::cerr << "ScriptedPrompter: " << what << '\n';
    }
}

std::optional<ScriptedPrompter::Step> ScriptedPrompter::Take(const Shown& shown) {
    // Every prompt enters the history, including unexpected and mismatched ones.
    history_.push_back(shown);
    if (script_.empty()) {
        Fail("unexpected " + Describe(shown.kind, shown.title, shown.text));
        return std::nullopt;
    }
    Step step = script_.front();
    // The step is consumed even when it does not match, so the next prompt is compared with the
    // step after it.
    script_.pop_front();
    // An empty scripted title matches any title only for file and folder dialogs; a message title
    // must match exactly.
    const bool titleMatches = step.title == shown.title ||
                              (step.kind != Kind::Message && step.title.empty());
    if (step.kind != shown.kind || !titleMatches ||
        (shown.kind == Kind::Message && step.text != shown.text)) {
        Fail("expected " + Describe(step.kind, step.title, step.text) + "\n     but got " +
             Describe(shown.kind, shown.title, shown.text));
        return std::nullopt;
    }
    // Wrong buttons or icon are reported, but the step is still returned, so its scripted answer
    // stands.
    if (step.buttons && *step.buttons != shown.buttons) {
        Fail("other buttons than expected on " + Describe(shown.kind, shown.title, shown.text));
    }
    if (step.icon && *step.icon != shown.icon) {
        Fail("another icon than expected on " + Describe(shown.kind, shown.title, shown.text));
    }
    return step;
}

Answer ScriptedPrompter::Message(const std::string& title, const std::string& text,
                                 Buttons buttons, Icon icon) {
    const auto step = Take(Shown{Kind::Message, title, text, buttons, icon});
    if (step) return step->answer;
    // Unscripted: answer as a closed box would.
    switch (buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::YesNo: return Answer::No;
        default: return Answer::Cancel;
    }
}

void ScriptedPrompter::BeginBusy() {
    // busyDepth_ follows nesting and returns to zero, while busyCount_ counts every begin and
    // never falls.
    ++busyDepth_;
    ++busyCount_;
}

void ScriptedPrompter::EndBusy() {
    // An unmatched end is reported and the depth stays at zero instead of going negative.
    if (busyDepth_ == 0) {
        Fail("hourglass ended more often than begun");
        return;
    }
    --busyDepth_;
}

std::optional<std::string> ScriptedPrompter::Dialog(Kind kind, const std::string& title,
                                                    const std::string& folder) {
    // File and folder steps are queued without buttons or icon, so the fixed OkCancel and None
    // here are never compared.
    const auto step = Take(Shown{kind, title, folder, Buttons::OkCancel, Icon::None});
    // A failed Take yields no path, which the caller sees as a cancelled dialog, the same as a
    // step scripted with no path.
    return step ? step->path : std::nullopt;
}

std::optional<std::string> ScriptedPrompter::OpenFile(const FileRequest& request) {
    return Dialog(Kind::OpenFile, request.title, request.folder);
}

std::optional<std::string> ScriptedPrompter::SaveFile(const FileRequest& request) {
    return Dialog(Kind::SaveFile, request.title, request.folder);
}

std::optional<std::string> ScriptedPrompter::ChooseFolder(const std::string& title,
                                                          const std::string& startFolder) {
    return Dialog(Kind::ChooseFolder, title, startFolder);
}

}  // namespace lab
