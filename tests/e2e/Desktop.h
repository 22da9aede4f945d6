#pragma once
// A real X11 desktop for end-to-end tests: an X server of its own with a window manager, a home folder of its
// own, the stand-in for Lr and the real program, and real input through XTest.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "TestDisplay.h"

namespace pellimor::e2e {

using namespace std::chrono_literals;

// Waits, looking every few milliseconds, until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s);

class XDesktop {
  public:
    // A screen of the given size in pixels, on which the programs draw each point as that many pixels.
    explicit XDesktop(platform::x11::testing::ScreenSize screen = {}, double pixelsPerPoint = 1);
    ~XDesktop();
    bool Ready() const { return ready_; }
    const QString& Display() const { return display_; }
    QString Home() const { return home_.path(); }
    QProcessEnvironment Environment() const;

    // Runs an X client to its end (xdotool and the like) on this desktop; its standard output.
    QString Run(const QString& program, const QStringList& arguments) const;
    void Keys(const QStringList& xdotoolArguments) const { Run(QStringLiteral("xdotool"), xdotoolArguments); }
    // Keys from a keyboard of the server's own, as a user types them, and not from XTest's as xdotool's:
    // pairs of "keydown" or "keyup" and a key's X name, such as Control_L. False when the server has no such
    // keyboard.
    bool KeysFromAnotherKeyboard(const QStringList& keys) const;

    // Starts a program on this desktop; it is ended when the desktop goes. Its standard output and error go
    // to the test, or to the descriptor when one is given.
    QProcess& Start(const QString& program, const QStringList& arguments, const QString& argumentZero = {},
                    int output = -1);
    // The same with variables of its own added to the desktop's environment, or put in place of its.
    QProcess& Start(const QString& program, const QStringList& arguments, const QProcessEnvironment& own);

  private:
    QProcess& Launch(const QString& program, const QStringList& arguments, const QString& argumentZero,
                     const QProcessEnvironment& environment, int output);

    double pixelsPerPoint_ = 1;
    QString display_;
    std::unique_ptr<platform::x11::testing::TestDisplay> server_;  // first, so that it goes last
    QTemporaryDir home_;
    std::vector<std::unique_ptr<QProcess>> processes_;
    bool ready_ = false;
};

// The stand-in's trace, a line for each event it saw.
class Trace {
  public:
    explicit Trace(QString path) : path_(std::move(path)) {}
    const QString& Path() const { return path_; }
    QStringList Lines() const;
    bool Has(const QString& line) const { return Lines().contains(line); }
    int Count(const QString& line) const { return static_cast<int>(Lines().count(line)); }
    bool WaitFor(const QString& line, std::chrono::milliseconds timeout = 10s) const;
    // Lines that begin with the prefix.
    QStringList Starting(const QString& prefix) const;

  private:
    QString path_;
};

}  // namespace pellimor::e2e
