// Runs the whole program in-process and headless: WinMain with its message loop, a script of
// steps fed from the layer's idle hook, and message boxes answered and recorded.
#pragma once

#include "platform/testing.h"

#include <functional>
#include <string>
#include <vector>

class MainWindow;

// The main window's object while the program runs: the one bound to GlobalWindow.
MainWindow& Program();

class ProgramRun {
  public:
    ProgramRun();
    ~ProgramRun();

    // Adds a step, run the next time the program waits for input. Steps run one at a time,
    // in order; after the last one the main window is closed (WM_CLOSE).
    void Then(std::function<void()> step);

    // Runs WinMain with the show state and the command line and returns its result.
    int Run(int nCmdShow, const std::string& command_line = "");

    // How many steps have been added, and how many of them have run.
    size_t StepCount() const { return steps_.size(); }
    size_t StepsRun() const { return next_step_; }

    // Every message box shown so far.
    const std::vector<win16::testing::MessageBoxCall>& boxes() const { return boxes_; }

    // The texts of the boxes shown so far, in order.
    std::vector<std::string> BoxTexts() const;

  private:
    std::vector<std::function<void()>> steps_;
    std::vector<win16::testing::MessageBoxCall> boxes_;
    size_t next_step_ = 0;
    int idle_calls_ = 0;
};
