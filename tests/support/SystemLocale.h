#pragma once
// Runs a test under the system locale of a user of another country. The system locale comes from the
// environment as the program starts, and no call changes it later, so the test runs again in a child process
// of this same test program whose environment names the locale, and the child's outcome is the test's.

#include <gtest/gtest.h>

#include <QString>

#include <string>

namespace pellimor::testing {

// Locales whose numbers Qt writes in forms of their own: U+066B as the decimal separator with Arabic digits
// and a minus sign after a letter mark; the same separator with Persian digits and U+2212 after a
// left-to-right mark; a full stop with a hyphen after a left-to-right mark.
inline constexpr const char* kLocalesWithOtherNumbers[] = {"ar_EG", "fa_IR", "he_IL"};

// Names a test of a table of locales by its locale.
inline std::string LocaleName(const ::testing::TestParamInfo<const char*>& locale) {
    return locale.param;
}

// True in the child, whose system locale is the one named (as "ar_EG"): the test goes on there. In the test
// program as it was started, the child has run the test when this returns false, and the test ends.
bool RunsUnderSystemLocale(const QString& name);

}  // namespace pellimor::testing
