#pragma once
// The store of preferences and remembered window state: rows of key and text, written whole to the settings
// file after every change (storing the text that a key already has is none). A read of a key without a row
// stores the caller's default, so the first reader of a key decides what is stored.

#include <QString>

#include "engine/DataTable.h"
#include "engine/TableFile.h"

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
    UserSettings(TableFile file, Shell& shell);

    template <typename Value>
    void Set(const QString& key, const Value& value) {
        SetText(key, SettingText(value));
    }
    void Set(const QString& key, const char* value) { SetText(key, QString::fromUtf8(value)); }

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
    void SetText(const QString& key, const QString& text);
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
};

}  // namespace pellimor::engine
