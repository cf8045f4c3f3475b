#pragma once
// The between and list pickers dropped down from a window as the generator drops them, with the
// user's keys and clicks sent from inside their loops, a recording prompt for their refusals and
// a fixed day-first locale and clock.

#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "PickerProbe.h"
#include "RecordingPrompt.h"
#include "ValuesFormBase.h"

namespace vux::test {

// Wednesday 15 May 2024 09:30 is "now".
inline const TDateTime kPickerNow = At(2024, 5, 15, 9, 30);

class ValuesPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureUiApp();
        opener = std::make_unique<TForm>(nullptr);
        opener->SetBounds(100, 100, 500, 400);
        opener->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(opener.get()));
    }
    void TearDown() override {
        opener.reset();
        Settle();
    }

    // A picker of type T belonging to the application, set up as the generator sets it up.
    template <typename T>
    T* NewPicker(TValueKind kind, const AnsiString& text, const TvuxDBEditParams& params = {}) {
        auto* picker = new T(Application());
        picker->Setup(params, kind, picker->Separator(), text);
        picker->SetOnAccept([this](TObject*, const AnsiString& result) { results.push_back(result); });
        return picker;
    }

    // Drops the picker down and runs action inside its loop; returns when the loop has ended.
    // A picker still open two seconds later is closed, so that a failing test cannot hang.
    void Drop(TValuesFormBase* picker, std::function<void()> action) {
        QPointer<TValuesFormBase> open(picker);
        QTimer::singleShot(0, [open, action] {
            if (!open || !open->isVisible()) return ADD_FAILURE() << "the picker is not open";
            action();
        });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [open] {
            ADD_FAILURE() << "the picker was still open";
            if (open) open->Close();
        });
        guard.start(2000);
        picker->DropDown(opener.get(), 150, 150, -1, -1);
        guard.stop();
        Settle();
    }

    static void Settle() {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    TFixedLocaleAndClock locale{kPickerNow};
    TScopedPrompt prompt;
    std::unique_ptr<TForm> opener;
    std::vector<AnsiString> results;
};

} // namespace vux::test
