#pragma once
// Lets tests print Qt's texts in failure messages and match parts of them.

#include <gmock/gmock.h>

#include <QByteArray>
#include <QString>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << '"' << bytes.toStdString() << '"';
}
QT_END_NAMESPACE

namespace pellimor::testing {

MATCHER_P(HasText, part, "contains \"" + std::string(part) + "\"") {
    return QString(arg).contains(QString::fromUtf8(part));
}

}  // namespace pellimor::testing
