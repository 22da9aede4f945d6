#pragma once
// A file of the stand-in's events, one line each and written through at once, so that a test that drives
// the program can wait for what reached Lr.
//
//   listening commands|replies PORT
//   connected commands|replies          disconnected commands|replies
//   command LINE                        unknown LINE        (a line that Lr would not understand)
//   value PARAM VALUE                   (after a change, clamped)
//   reply LINE                          unsent LINE         (no reply connection)
//   key-down NAME    key-up NAME    key-repeat NAME        (keys that reached the window)
//   mouse-down BUTTON                   (a press that reached the window: Left, Middle, Right, Other)
//   control LINE                        (a control line from standard input)

#include <QFile>
#include <QObject>
#include <QString>

namespace pellimor::standin {

class StandinCore;

class Trace : public QObject {
    Q_OBJECT
  public:
    // Appends to the file; the reason when it cannot be opened.
    explicit Trace(const QString& path, QObject* parent = nullptr);
    const QString& Error() const { return error_; }

    void Follow(StandinCore& core);
    void Write(const QString& event);

  private:
    QFile file_;
    QString error_;
};

}  // namespace pellimor::standin
