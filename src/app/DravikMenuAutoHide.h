#pragma once
// The one place where the quick menu's auto-hide is switched: from the quick menu's own switch or from the
// preferences' box. Both controls follow Changed, so that they always show what is stored.

#include <QObject>
#include <QString>

namespace pellimor::engine {
class UserSettings;
}

namespace pellimor::app {

class DravikMenuAutoHide final : public QObject {
    Q_OBJECT
  public:
    static inline const QString Key = QStringLiteral("chkAutoHideTrovelMenu");
    static constexpr bool Default = true;

    explicit DravikMenuAutoHide(engine::UserSettings& settings) : settings_(settings) {}

    bool On() const;
    // Stores the value and tells every control; a value equal to the stored one changes nothing.
    void Set(bool on);

  signals:
    void Changed(bool on);

  private:
    engine::UserSettings& settings_;
};

}  // namespace pellimor::app
