#include "platform/x11/ProcessTable.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace pellimor::platform::x11 {
namespace {

constexpr QLatin1String kProc("/proc");

QString NameOf(const QString& pidText) {
    QFile file(kProc + u'/' + pidText + QStringLiteral("/cmdline"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray arguments = file.readAll();
    const QByteArray first = arguments.left(arguments.indexOf('\0'));
    const QString path = QString::fromLocal8Bit(first);
    return path.mid(path.lastIndexOf(u'/') + 1);
}

}  // namespace

std::vector<ProcessId> ProcessesNamed(const QString& name) {
    std::vector<ProcessId> found;
    if (name.isEmpty()) return found;
    const QStringList entries = QDir(kProc).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        const ProcessId pid = entry.toLongLong(&numeric);
        if (numeric && NameOf(entry) == name) found.push_back(pid);
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool IsProcessRunning(ProcessId pid) {
    if (pid <= 0) return false;
    QFile file(kProc + u'/' + QString::number(pid) + QStringLiteral("/stat"));
    if (!file.open(QIODevice::ReadOnly)) return false;
    // "pid (name) state ...": the name may hold spaces and parentheses, so the state follows the last ')'.
    const QByteArray stat = file.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0 || close + 2 >= stat.size()) return false;
    const char state = stat.at(close + 2);
    return state != 'Z' && state != 'X' && state != 'x';
}

}  // namespace pellimor::platform::x11
