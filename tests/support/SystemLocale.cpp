#include "support/SystemLocale.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>

#include "support/Loopback.h"

namespace pellimor::testing {
namespace {

// Marks the child, so that a locale that the child does not take fails there instead of starting another.
const QString kChildMark = QStringLiteral("PELLIMOR_TEST_SYSTEM_LOCALE");
constexpr int kChildTimeoutMs = 60'000;

}  // namespace

bool RunsUnderSystemLocale(const QString& name) {
    EnsureCoreApplication();
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (environment.contains(kChildMark)) {
        EXPECT_EQ(QLocale::system().name(), name) << "the child does not run under the locale";
        return QLocale::system().name() == name;
    }
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment childEnvironment = environment;
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"})
        childEnvironment.insert(QString::fromLatin1(variable), name + QStringLiteral(".UTF-8"));
    childEnvironment.insert(kChildMark, name);
    QProcess child;
    child.setProcessEnvironment(childEnvironment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QString::fromUtf8(test.test_suite_name()), QString::fromUtf8(test.name()))});
    const bool finished = child.waitForFinished(kChildTimeoutMs);
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_TRUE(finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
        << "under " << name.toStdString() << ":\n"
        << output.toStdString();
    // A filter that matched nothing passes too: the child must have run the one test.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test."))) << output.toStdString();
    return false;
}

}  // namespace pellimor::testing
