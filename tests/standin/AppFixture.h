#pragma once
// Each test of the stand-in runs with an application of its own, without a display.

#include <gtest/gtest.h>

#include <QApplication>

namespace pellimor::standin::testing {

class WithApp : public ::testing::Test {
  private:
    int argc_ = 1;
    char name_[16] = "standin_tests";
    char* argv_[2] = {name_, nullptr};

  protected:
    QApplication app_{argc_, argv_};
};

}  // namespace pellimor::standin::testing
