#include "prompter_script.h"

#include <gtest/gtest.h>

namespace lab::testing {

TestPrompter::TestPrompter()
    : ScriptedPrompter([](const std::string& what) { ADD_FAILURE() << "prompt: " << what; }) {}

}  // namespace lab::testing
