#pragma once
// The store of preferences and remembered window state: rows of key and text, written whole to the settings
// file after every change (storing the text that a key already has is none). A read of a key without a row
// stores the caller's default, so the first reader of a key decides what is stored. What the user changes
// continuously, a window dragged or resized or a slider's knob, is written once the change has settled.

#include <QString>

#include <chrono>
#include <memory>

#include "engine/DataTable.h"
#include "engine/TableFile.h"
#include "platform/Clock.h"

namespace pellimor::engine {

class Shell;

struct IntPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const IntPoint&, const IntPoint&) = default;
};

struct IntSize {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const IntSize&, const IntSize&) = default;
};

inline const QString kTrueWord = QStringLiteral("True");
inline const QString kFalseWord = QStringLiteral("False");

// The stored text of each kind of value.
QString SettingText(const QString& value);
QString SettingText(int value);
QString SettingText(bool value);
QString SettingText(IntPoint value);
QString SettingText(IntSize value);

class UserSettings {
  public:
    // How long a change that no end is reported for waits for the next step before it is written.
    static constexpr platform::Duration SettlesAfter = std::chrono::milliseconds(500);

    UserSettings(TableFile file, Shell& shell, platform::Clock& clock);
    // Writes what is still unsettled.
    ~UserSettings();
    UserSettings(const UserSettings&) = delete;
    UserSettings& operator=(const UserSettings&) = delete;

    template <typename Value>
    void Set(const QString& key, const Value& value) {
        SetText(key, SettingText(value));
    }
    void Set(const QString& key, const char* value) { SetText(key, QString::fromUtf8(value)); }

    // A value that the user is still changing, one step of many: every read has it at once, and the file
    // has it once the change has settled, in one write with every other such value: at Settle(), at the
    // next write, or when SettlesAfter has passed without another step.
    template <typename Value>
    void SetWhileChanging(const QString& key, const Value& value) {
        SetTextWhileChanging(key, SettingText(value));
    }
    // Writes now what is unsettled: at the end of a gesture, and before what holds it hides or quits.
    void Settle();

    template <typename Value>
    void AppendSetting(const QString& key, const Value& value) {
        AppendText(key, SettingText(value));
    }

    // The stored cell, or none when the row has no value; the default, stored, when there is no row.
    std::optional<QString> Get(const QString& key, const std::optional<QString>& defaultValue);
    QString Get(const QString& key, const QString& defaultValue);
    QString Get(const QString& key, const char* defaultValue) {
        return Get(key, QString::fromUtf8(defaultValue));
    }
    // A stored text that is no whole number reads as the default.
    int Get(const QString& key, int defaultValue);
    // True exactly when the stored text is the word for true, in any letter case.
    bool Get(const QString& key, bool defaultValue);

    const DataTable& Table() const { return table_; }

  private:
    // Whether the text went into the table as a change that the file lacks.
    bool StoreText(const QString& key, const QString& text);
    void SetText(const QString& key, const QString& text);
    void SetTextWhileChanging(const QString& key, const QString& text);
    void AppendText(const QString& key, const QString& text);
    std::vector<Row*> Find(const QString& key);
    const std::optional<Cell>* FirstValue(const QString& key);
    void CreateSettingInTable(const QString& key, const QString& text);
    void SaveSettings();
    void LoadSettings();

    DataTable table_;
    TableFile file_;
    Shell& shell_;
    // A folder that stopped taking files fails every write, and a first read of a setting writes: one
    // alert tells it, and the next comes only after a write went through again. Until then the file may
    // lack what the table holds, so a setting stored again as it was is written too.
    bool lastWriteFailed_ = false;
    bool unsettled_ = false;  // the table holds a change that waits to be written
    std::unique_ptr<platform::Timer> settle_;
};

}  // namespace pellimor::engine
