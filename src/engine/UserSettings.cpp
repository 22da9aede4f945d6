#include "engine/UserSettings.h"

#include <algorithm>
#include <variant>

#include "engine/Shell.h"

namespace pellimor::engine {
namespace {

const QString kTableName = QStringLiteral("SettingEntry");
const QString kKeyColumn = QStringLiteral("Key");
const QString kValueColumn = QStringLiteral("Value");
constexpr std::size_t kKey = 0;
constexpr std::size_t kValue = 1;
const QString kWhatIsSaved = QStringLiteral("settings");

// A stored whole number in the invariant form, or as the user's locale wrote it before: with the digits of
// its script and a minus sign behind a direction mark, which the locale itself cannot read back.
std::optional<int> WholeNumberOf(const QString& text) {
    QString plain;
    for (const QChar ch : text) {
        if (ch.category() == QChar::Other_Format) continue;  // the direction marks
        if (ch.isDigit()) {
            plain += QChar(u'0' + ch.digitValue());
        } else {
            plain += ch == QChar(0x2212) ? QChar(u'-') : ch;  // the minus sign of mathematics
        }
    }
    bool isNumber = false;
    const int value = plain.trimmed().toInt(&isNumber);
    return isNumber ? std::optional(value) : std::nullopt;
}

}  // namespace

QString SettingText(const QString& value) {
    return value;
}

// The invariant form, which every locale reads back.
QString SettingText(int value) {
    return QString::number(value);
}

QString SettingText(bool value) {
    return value ? kTrueWord : kFalseWord;
}

QString SettingText(IntPoint value) {
    return QStringLiteral("{X=%1,Y=%2}").arg(value.X).arg(value.Y);
}

QString SettingText(IntSize value) {
    return QStringLiteral("{Width=%1,Height=%2}").arg(value.Width).arg(value.Height);
}

UserSettings::UserSettings(TableFile file, Shell& shell, platform::Clock& clock)
    : table_(kTableName, {{kKeyColumn}, {kValueColumn}}),
      file_(std::move(file)),
      shell_(shell),
      settle_(clock.CreateTimer([this] { Settle(); }, true)) {
    LoadSettings();
}

UserSettings::~UserSettings() {
    Settle();
}

std::vector<Row*> UserSettings::Find(const QString& key) {
    std::vector<Row*> found;
    for (Row& row : table_.rows) {
        if (TextOf(row[kKey]).compare(key, Qt::CaseInsensitive) == 0) found.push_back(&row);
    }
    return found;
}

bool UserSettings::StoreText(const QString& key, const QString& text) {
    const auto rows = Find(key);
    // The same text again changes nothing that is not on disk already, so the file is left as it is: the
    // start stores again many preferences that it has just read, and each write waits for the disk.
    const bool unchanged = !rows.empty() && std::all_of(rows.begin(), rows.end(), [&](const Row* row) {
        const auto& cell = (*row)[kValue];
        return cell && std::holds_alternative<QString>(*cell) && TextOf(cell) == text;
    });
    if (unchanged && !lastWriteFailed_) return false;
    for (Row* row : rows)
        (*row)[kValue] = text;
    if (rows.empty()) CreateSettingInTable(key, text);
    return true;
}

void UserSettings::SetText(const QString& key, const QString& text) {
    if (StoreText(key, text)) SaveSettings();
}

// Each step would be a whole write of the file with its sync, on the thread that decides every key.
void UserSettings::SetTextWhileChanging(const QString& key, const QString& text) {
    if (!StoreText(key, text)) return;
    unsettled_ = true;
    settle_->Start(SettlesAfter);
}

void UserSettings::Settle() {
    if (unsettled_) SaveSettings();
}

void UserSettings::AppendText(const QString& key, const QString& text) {
    const auto rows = Find(key);
    for (Row* row : rows)
        (*row)[kValue] = TextOf((*row)[kValue]) + u'\t' + text;
    if (rows.empty()) CreateSettingInTable(key, text);
    SaveSettings();
}

const std::optional<Cell>* UserSettings::FirstValue(const QString& key) {
    const auto rows = Find(key);
    return rows.empty() ? nullptr : &(*rows.front())[kValue];
}

std::optional<QString> UserSettings::Get(const QString& key, const std::optional<QString>& defaultValue) {
    if (const auto* cell = FirstValue(key)) return *cell ? std::optional(TextOf(*cell)) : std::nullopt;
    SetText(key, defaultValue.value_or(QString()));
    return defaultValue;
}

QString UserSettings::Get(const QString& key, const QString& defaultValue) {
    if (const auto* cell = FirstValue(key)) return TextOf(*cell);
    Set(key, defaultValue);
    return defaultValue;
}

int UserSettings::Get(const QString& key, int defaultValue) {
    const auto* cell = FirstValue(key);
    if (!cell) {
        Set(key, defaultValue);
        return defaultValue;
    }
    return WholeNumberOf(TextOf(*cell)).value_or(defaultValue);
}

bool UserSettings::Get(const QString& key, bool defaultValue) {
    const auto* cell = FirstValue(key);
    if (!cell) {
        Set(key, defaultValue);
        return defaultValue;
    }
    return TextOf(*cell).compare(kTrueWord, Qt::CaseInsensitive) == 0;
}

void UserSettings::CreateSettingInTable(const QString& key, const QString& text) {
    Row row = table_.NewRow();
    row[kKey] = key;
    row[kValue] = text;
    table_.rows.push_back(std::move(row));
}

void UserSettings::SaveSettings() {
    unsettled_ = false;  // the write takes the whole table
    settle_->Stop();
    const auto saved = file_.Save(table_);
    if (saved.status == TableFile::SaveStatus::Written) lastWriteFailed_ = false;
    if (saved.status != TableFile::SaveStatus::Failed || lastWriteFailed_) return;
    lastWriteFailed_ = true;
    ShowSaveFailure(shell_, kWhatIsSaved, file_.Folder(), saved.error);
}

void UserSettings::LoadSettings() {
    auto loaded = file_.Load(table_);
    if (loaded.status == TableFile::LoadStatus::Loaded) {
        table_.rows = std::move(loaded.rows);
        return;
    }
    if (loaded.status == TableFile::LoadStatus::Unreadable && !file_.KeepAside()) {
        shell_.ShowAlert(QStringLiteral("It is left as it is, and settings you change are kept only until "
                                        "Pellimor quits."),
                         QStringLiteral("The settings file could not be read: %1").arg(loaded.error));
        return;
    }
    // A first run, or a file that could not be read (its bytes are kept aside): start an empty file.
    const auto saved = file_.Save(table_);
    if (saved.status == TableFile::SaveStatus::Failed) {
        file_.KeepInMemoryOnly();
        ShowSaveFailure(shell_, kWhatIsSaved, file_.Folder(), saved.error);
    }
}

}  // namespace pellimor::engine
