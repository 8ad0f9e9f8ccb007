#include "platform/scripted_prompter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lab {
namespace {

// The prompter that every window test relies on must notice each kind of surprise.
TEST(ScriptedPrompter, AnswersExpectedPromptsInOrder) {
    std::vector<std::string> failures;
    // Failures go into the vector rather than to gtest, so the test can assert afterwards that
    // none occurred.
    ScriptedPrompter prompts([&](const std::string& f) { failures.push_back(f); });
    // Each Expect returns the prompter, so the script chains, and its entries are consumed in the
    // order written.
    prompts.ExpectMessage("Quit", "Are you sure?", Answer::Yes, Buttons::YesNo, Icon::Question)
        .ExpectSaveFile("Save Data", std::string("/tmp/a.PLR"))
        .ExpectFolder("", std::nullopt);
    EXPECT_EQ(prompts.Message("Quit", "Are you sure?", Buttons::YesNo, Icon::Question), Answer::Yes);
    EXPECT_EQ(prompts.SaveFile(FileRequest{"Save Data", "/tmp", "", "", "PLR"}), "/tmp/a.PLR");
    EXPECT_EQ(prompts.ChooseFolder("Any Title", "/home"), std::nullopt);
    // VerifyDone runs before the checks so that unused entries would already have been reported;
    // History keeps all three prompts.
    prompts.VerifyDone();
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(prompts.History().size(), 3u);
}

// Each case builds its own prompter in an inner scope, so the destructor's report of leftover
// entries counts too; each case must yield exactly one failure, neither none nor a cascade.
TEST(ScriptedPrompter, ReportsEverySurprise) {
    struct Case {
        const char* what;
        void (*act)(ScriptedPrompter&);
    };
    const Case cases[] = {
        {"another title",
         [](ScriptedPrompter& p) {
             p.ExpectMessage("Error", "Text", Answer::Ok);
             p.Message("Errors", "Text", Buttons::Ok, Icon::Stop);
         }},
        {"another text (line breaks count)",
         [](ScriptedPrompter& p) {
             // Scripted CR LF pairs do not match plain LF, so an expected text must use the same
             // line breaks the code produces.
             p.ExpectMessage("Error", "A\r\n\r\nB", Answer::Ok);
             p.Message("Error", "A\n\nB", Buttons::Ok, Icon::Stop);
         }},
        {"another icon",
         [](ScriptedPrompter& p) {
             // Passing std::nullopt for the buttons leaves the icon as the only difference from
             // the call below.
             p.ExpectMessage("Error", "Text", Answer::Ok, std::nullopt, Icon::Stop);
             p.Message("Error", "Text", Buttons::Ok, Icon::Information);
         }},
        {"a dialog instead of a message",
         [](ScriptedPrompter& p) {
             p.ExpectMessage("Error", "Text", Answer::Ok);
             p.OpenFile(FileRequest{"Error", "", "", "", ""});
         }},
        {"an unexpected prompt",
         [](ScriptedPrompter& p) { p.Message("Hello", "", Buttons::YesNo, Icon::Question); }},
        {"a prompt that never came",
         [](ScriptedPrompter& p) { p.ExpectMessage("Never", "Shown", Answer::Ok); }},
        {"an hourglass ended twice",
         [](ScriptedPrompter& p) {
             p.BeginBusy();
             p.EndBusy();
             // The second EndBusy has no BeginBusy left to close, and it alone is reported.
             p.EndBusy();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> failures;
        {
            ScriptedPrompter prompts([&](const std::string& f) { failures.push_back(f); });
            c.act(prompts);
        }
        EXPECT_EQ(failures.size(), 1u);
    }
}

// An unscripted prompt is still reported, and the callback here ignores the report. The answer is
// what closing the box gives: No for YesNo, Cancel for YesNoCancel, Ok for Ok.
TEST(ScriptedPrompter, UnscriptedQuestionsAreAnsweredAsAClosedBox) {
    ScriptedPrompter prompts([](const std::string&) {});
    EXPECT_EQ(prompts.Message("Q", "", Buttons::YesNo, Icon::Question), Answer::No);
    EXPECT_EQ(prompts.Message("Q", "", Buttons::YesNoCancel, Icon::Question), Answer::Cancel);
    EXPECT_EQ(prompts.Message("Q", "", Buttons::Ok, Icon::Stop), Answer::Ok);
}

}  // namespace
}  // namespace lab
