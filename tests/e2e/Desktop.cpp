#include "Desktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <string_view>

#include "platform/x11/Xlib.h"

namespace pellimor::e2e {

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition()) {
        if (elapsed.elapsed() > timeout.count()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return true;
}

namespace {

// Every program of the test ends with it, also when the test crashes.
void EndWithTheTest(QProcess& process, int output) {
    process.setChildProcessModifier([output] {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (output >= 0) {
            dup2(output, STDOUT_FILENO);
            dup2(output, STDERR_FILENO);
        }
    });
}

}  // namespace

XDesktop::XDesktop(platform::x11::testing::ScreenSize screen, double pixelsPerPoint)
    : pixelsPerPoint_(pixelsPerPoint) {
    QString whyNot;
    server_ = platform::x11::testing::TestDisplay::Start(platform::x11::testing::WindowManager::Openbox,
                                                         whyNot, screen);
    if (!server_ || !home_.isValid()) return;
    display_ = server_->name();
    ready_ = true;
}

XDesktop::~XDesktop() {
    for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) {
        (*it)->terminate();
        if (!(*it)->waitForFinished(2000)) (*it)->kill();
        (*it)->waitForFinished(1000);
    }
}

QProcessEnvironment XDesktop::Environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("HOME"), home_.path());
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const char* scaling : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING"})
        environment.remove(QLatin1String(scaling));
    if (pixelsPerPoint_ != 1)
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(pixelsPerPoint_));
    // Nothing leaves the machine: the maker's services are not asked.
    environment.insert(QStringLiteral("PELLIMOR_NEWS_URL"), QString());
    environment.insert(QStringLiteral("PELLIMOR_UPDATE_URL"), QString());
    return environment;
}

QString XDesktop::Run(const QString& program, const QStringList& arguments) const {
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool XDesktop::KeysFromAnotherKeyboard(const QStringList& keys) const {
    ::Display* display = XOpenDisplay(display_.toUtf8().constData());
    if (!display) return false;
    // The first keyboard attached to the core keyboard that is not XTest's.
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(display, XIAllDevices, &count);
    XDevice* keyboard = nullptr;
    for (int index = 0; index < count && !keyboard; ++index) {
        const bool xtest = std::string_view(devices[index].name).find("XTEST") != std::string_view::npos;
        if (devices[index].use == XISlaveKeyboard && !xtest)
            keyboard = XOpenDevice(display, static_cast<XID>(devices[index].deviceid));
    }
    XIFreeDeviceInfo(devices);
    for (qsizetype index = 0; keyboard && index + 1 < keys.size(); index += 2) {
        const KeySym key = XStringToKeysym(keys[index + 1].toLatin1().constData());
        const int press =
            keys[index] == QLatin1String("keydown") ? platform::x11::kXTrue : platform::x11::kXFalse;
        XTestFakeDeviceKeyEvent(display, keyboard, XKeysymToKeycode(display, key), press, nullptr, 0, 0);
        XSync(display, platform::x11::kXFalse);
        QThread::msleep(20);  // one after another, as a hand types them
    }
    if (keyboard) XCloseDevice(display, keyboard);
    XCloseDisplay(display);
    return keyboard != nullptr;
}

QProcess& XDesktop::Start(const QString& program, const QStringList& arguments, const QString& argumentZero,
                          int output) {
    return Launch(program, arguments, argumentZero, Environment(), output);
}

QProcess& XDesktop::Start(const QString& program, const QStringList& arguments,
                          const QProcessEnvironment& own) {
    QProcessEnvironment environment = Environment();
    environment.insert(own);
    return Launch(program, arguments, {}, environment, -1);
}

QProcess& XDesktop::Launch(const QString& program, const QStringList& arguments, const QString& argumentZero,
                           const QProcessEnvironment& environment, int output) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    EndWithTheTest(*process, output);
    if (argumentZero.isEmpty()) {
        process->start(program, arguments);
    } else {
        // Lr is found by its process name, the file name of its first argument.
        QStringList shell{QStringLiteral("-c"), QStringLiteral("exec -a \"$0\" \"$@\""), argumentZero,
                          program};
        process->start(QStringLiteral("bash"), shell + arguments);
    }
    process->waitForStarted(5000);
    processes_.push_back(std::move(process));
    return *processes_.back();
}

QStringList Trace::Lines() const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

bool Trace::WaitFor(const QString& line, std::chrono::milliseconds timeout) const {
    return e2e::WaitFor([&] { return Has(line); }, timeout);
}

QStringList Trace::Starting(const QString& prefix) const {
    QStringList found;
    for (const QString& line : Lines()) {
        if (line.startsWith(prefix)) found.push_back(line);
    }
    return found;
}

}  // namespace pellimor::e2e
