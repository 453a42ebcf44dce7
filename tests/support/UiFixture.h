/*
 * Runs window tests on a game started from the test assets, with windows that write each hook call
 * into one list. SetUp starts the engine, registers the window classes as components and points
 * five of them at the fixture's journal; their hooks then append "type.hook" strings in the order
 * they are called. The journal pointers are static, so TearDown resets them before the vector they
 * point to is gone.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "support/GameFixture.h"
#include "ui/BaseWindow.h"

// A window that writes down its hooks, for the test templates "ui/Win_Test<Name>".
template <class T>
class JournalWindow : public BaseWindowWrapper<T> {
public:
    // Each T has its own pointer, because the static belongs to JournalWindow<T>; while it is null
    // the hooks run but record nothing.
    static inline std::vector<std::string>* journal = nullptr;
    void OnPreOpen() override { Note("OnPreOpen"); }
    void OnOpen() override { Note("OnOpen"); }
    void OnPreClose() override { Note("OnPreClose"); }
    void OnClose() override {
        Note("OnClose");
        // OnClose passes on to the base class, unlike the other overrides here, which do nothing
        // beyond the note.
        BaseWindow::OnClose();
    }
    void InitMsg() override { Note("InitMsg"); }
    void ClearMsg() override { Note("ClearMsg"); }

private:
    void Note(const char* hook) {
        if (journal) journal->push_back(std::string(engine::TypeName<T>()) + "." + hook);
    }
};

#define FT_TEST_WINDOW(Name) \
    class Name final : public JournalWindow<Name> {};
FT_TEST_WINDOW(TestGroupA)
FT_TEST_WINDOW(TestGroupB)
FT_TEST_WINDOW(TestPlain)
FT_TEST_WINDOW(TestGroup5)
FT_TEST_WINDOW(TestMaskA)
FT_TEST_WINDOW(TestMaskB)
FT_TEST_WINDOW(TestMaskC)
FT_TEST_WINDOW(TestCatcher)
FT_TEST_WINDOW(TestCustom)
FT_TEST_WINDOW(TestBoth)
FT_TEST_WINDOW(TestMissing)
FT_TEST_WINDOW(TestNoScript)
#undef FT_TEST_WINDOW

// The test assets (test windows plus the framework's templates) and the test window classes.
class UiFixture : public GameFixture {
protected:
    void SetUp() override {
        auto o = DefaultOptions();
        o.assets = FT_TESTS_DIR "/data/assets";
        Start(o);
        auto& r = eng->components();
        // TestMissing and TestNoScript are declared above but left out of this registration.
        r.Register<TestGroupA>();
        r.Register<TestGroupB>();
        r.Register<TestPlain>();
        r.Register<TestGroup5>();
        r.Register<TestMaskA>();
        r.Register<TestMaskB>();
        r.Register<TestMaskC>();
        r.Register<TestCatcher>();
        r.Register<TestCustom>();
        r.Register<TestBoth>();
        JournalWindow<TestGroupA>::journal = &journal;
        JournalWindow<TestGroupB>::journal = &journal;
        JournalWindow<TestPlain>::journal = &journal;
        JournalWindow<TestMaskA>::journal = &journal;
        JournalWindow<TestCatcher>::journal = &journal;
    }
    void TearDown() override {
        JournalWindow<TestGroupA>::journal = nullptr;
        JournalWindow<TestGroupB>::journal = nullptr;
        JournalWindow<TestPlain>::journal = nullptr;
        JournalWindow<TestMaskA>::journal = nullptr;
        JournalWindow<TestCatcher>::journal = nullptr;
        GameFixture::TearDown();
    }
    // Frames until `seconds` have passed.
    void Run(double seconds) { eng->RunFor(seconds); }

    std::vector<std::string> journal;
};
