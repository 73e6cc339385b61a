// Test hooks of the windowing layer: off unless a test turns them on.
#pragma once
#include "platform/windows.h"
#include <functional>
#include <string>
#include <vector>

struct MessageBoxRecord {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};

// While on, a message box takes the next queued answer; with none queued it reports a failure
// through the handler (a test fails instead of waiting) and answers with the box's default.
void TestHooksEnable(bool on);
void TestQueueMessageBoxAnswer(int answer);
void TestSetFailureHandler(std::function<void(const std::string &)> handler);
const std::vector<MessageBoxRecord> &TestMessageBoxLog();
void TestClearMessageBoxLog();
