#pragma once
// Each test gets an X server of its own, plain or with openbox, the desktop layer on it, and a focused
// window of a second client that records what reaches it.

#include <gmock/gmock.h>

#include <QCoreApplication>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestDisplay.h"
#include "platform/x11/X11Desktop.h"

namespace pellimor::platform::x11::testing {

// Mac key codes of the keys the tests press.
inline constexpr KeyCode kA = 0;
inline constexpr KeyCode kS = 1;
inline constexpr KeyCode kZ = 6;
inline constexpr KeyCode kX = 7;
inline constexpr KeyCode kE = 14;
inline constexpr KeyCode kY = 16;
inline constexpr KeyCode kShift = 56;
inline constexpr KeyCode kRightControl = 62;

class OnX11 : public ::testing::TestWithParam<WindowManager> {
  protected:
    // The server's screen, and how many of its pixels the program draws as one point.
    virtual ScreenSize Screen() const { return {}; }
    virtual double PixelsPerPoint() const { return 1; }

    void SetUp() override {
        QString whyNot;
        display_ = TestDisplay::Start(GetParam(), whyNot, Screen());
        if (!display_) GTEST_SKIP() << whyNot.toStdString();
        desktop_ = X11Desktop::Open(display_->name(), [this] { return PixelsPerPoint(); });
        ASSERT_TRUE(desktop_);
        driver_ = std::make_unique<Driver>(display_->name());
        window_ = driver_->OpenWindow("PellimorProbe", QCoreApplication::applicationPid());
    }
    void TearDown() override {
        desktop_.reset();
        driver_.reset();
        display_.reset();
    }

    X11Desktop& desktop() { return *desktop_; }
    Driver& driver() { return *driver_; }
    void Spin(std::chrono::milliseconds duration) { testing::Spin(*driver_, duration); }
    bool SpinUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = 3s) {
        return testing::SpinUntil(*driver_, condition, limit);
    }

    std::unique_ptr<TestDisplay> display_;
    std::unique_ptr<X11Desktop> desktop_;
    std::unique_ptr<Driver> driver_;
    unsigned long window_ = 0;
};

inline std::string WindowManagerName(const ::testing::TestParamInfo<WindowManager>& info) {
    return info.param == WindowManager::Openbox ? "Openbox" : "Plain";
}

#define PELLIMOR_ON_BOTH_DESKTOPS(Suite)                                                                 \
    INSTANTIATE_TEST_SUITE_P(X11, Suite, ::testing::Values(WindowManager::None, WindowManager::Openbox), \
                             WindowManagerName)

}  // namespace pellimor::platform::x11::testing
