// Every test starts in the world a fresh process gives it, whatever ran before it in the program:
// CTest runs each suite in a process of its own, but a program run whole (a developer's run, a
// debugger's, a shuffled one) runs every suite in one process. When a test ends, after its
// fixture is gone:
// - the runtime is reset (no objects, routines or scenes; the steady clock), as a fixture's world
//   does when it ends;
// - every singleton manager is dropped (QeResetSingletonsForTests): a value one test stored in the
//   user config or the player's record reached the next;
// - the component types the test registered are taken out again, and those its suite registered
//   in SetUpTestSuite when the suite ends: a type one test registered changed what a later test's
//   templates made (a real loading door where the test expected none, a component where a test
//   checked there was none);
// - the sound engine made on first use is dropped: the banks one test loaded were "loaded already"
//   for the next;
// - the text and voice languages go back to what they were when the test (or its suite) began: a
//   language one test chose picked another language's pictures in a later one.
//
// Built into each test program itself, as ProcessHome.cpp is: nothing refers to it.

#include "core/QeSingleton.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/Runtime.h"
#include "engine/sound/SoundEngine.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

class TestIsolation : public testing::EmptyTestEventListener
{
    // Before the suite's SetUpTestSuite and after its TearDownTestSuite.
    void OnTestSuiteStart(const testing::TestSuite&) override
    {
        _suiteTypes = engine::ComponentFactory::TypeNames();
        _suiteLanguages = Languages::Now();
    }
    void OnTestSuiteEnd(const testing::TestSuite&) override
    {
        ResetWorld();
        ForgetTypesSince(_suiteTypes);
        _suiteLanguages.Restore();
    }
    // After the suite's set-up, around the fixture's SetUp, the test and its TearDown.
    void OnTestStart(const testing::TestInfo&) override
    {
        _testTypes = engine::ComponentFactory::TypeNames();
        _testLanguages = Languages::Now();
    }
    void OnTestEnd(const testing::TestInfo&) override
    {
        ResetWorld();
        ForgetTypesSince(_testTypes);
        _testLanguages.Restore();
    }

    struct Languages
    {
        SupportLanguage text = SupportLanguage::English;
        SupportLanguage voice = SupportLanguage::English;

        static Languages Now() { return {LocalizationDB::language, LocalizationDB::voiceLanguage}; }
        void Restore() const
        {
            LocalizationDB::language = text;
            LocalizationDB::voiceLanguage = voice;
        }
    };

    static void ResetWorld()
    {
        // The objects first: their hooks may still reach a manager.
        engine::Runtime::Instance().Reset();
        QeResetSingletonsForTests();
        // A fixture that installed its own engine has put it back already; this is the one made
        // on first use.
        engine::sound::SoundService::Reset();
    }

    static void ForgetTypesSince(const std::vector<std::string>& before)
    {
        // Both lists are sorted.
        for (const std::string& name : engine::ComponentFactory::TypeNames())
            if (!std::binary_search(before.begin(), before.end(), name))
                (void)engine::ComponentFactory::Unregister(name);
    }

    std::vector<std::string> _suiteTypes;
    std::vector<std::string> _testTypes;
    Languages _suiteLanguages;
    Languages _testLanguages;
};

const bool installed = []
{
    testing::UnitTest::GetInstance()->listeners().Append(new TestIsolation);
    return true;
}();

} // namespace
