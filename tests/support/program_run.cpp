// The whole program run in-process from a script of steps fed from the idle hook.
#include "tests/support/program_run.h"

#include "app/window.h"

#include "app/window.h"
#include "platform/core/instance.h"

#include <gtest/gtest.h>

namespace {
// Idle calls after the last step before a run counts as hung.
constexpr int kIdleCallsAllowed = 10000;
} // namespace

ProgramRun::ProgramRun() {
    win16::testing::SetMessageBoxAnswerer([this](const win16::testing::MessageBoxCall& call) {
        boxes_.push_back(call);
        return IDOK;
    });
}

ProgramRun::~ProgramRun() {
    win16::testing::SetIdleHook(nullptr);
    win16::testing::SetMessageBoxAnswerer(nullptr);
}

void ProgramRun::Then(std::function<void()> step) {
    steps_.push_back(std::move(step));
}

int ProgramRun::Run(int nCmdShow, const std::string& command_line) {
    win16::testing::SetIdleHook([this] {
        if (next_step_ < steps_.size()) {
            idle_calls_ = 0;
            steps_[next_step_++]();
            return;
        }
        if (++idle_calls_ == 1 && IsWindow(GlobalWindow)) {
            PostMessage(GlobalWindow, WM_CLOSE, 0, 0);
            return;
        }
        if (idle_calls_ > kIdleCallsAllowed) {
            ADD_FAILURE() << "the program did not end after its last step";
            PostQuitMessage(99);
        }
    });
    std::string line = command_line;
    return WinMain(win16::ThisInstance(), 0, line.data(), nCmdShow);
}

std::vector<std::string> ProgramRun::BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : boxes_)
        texts.push_back(box.text);
    return texts;
}

MainWindow& Program() {
    return *static_cast<MainWindow*>(GetPointer(GlobalWindow));
}
