/*
 * Each scripted platform piece is built with a reporter that turns an unexpected prompt, dialog or
 * print request into a non-fatal GoogleTest failure, labelled with its kind.
 */
#include "prompter_script.h"

#include <gtest/gtest.h>

namespace lab::testing {

TestPrompter::TestPrompter()
    : ScriptedPrompter([](const std::string& what) { ADD_FAILURE() << "prompt: " << what; }) {}

}  // namespace lab::testing

namespace lab::testing {

TestDialogs::TestDialogs()
    : ScriptedDialogs([](const std::string& what) { ADD_FAILURE() << "dialog: " << what; }) {}

TestPrinting::TestPrinting()
    : ScriptedPrinting([](const std::string& what) { ADD_FAILURE() << "print: " << what; }) {}

}  // namespace lab::testing
