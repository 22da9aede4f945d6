#pragma once
// One XML table file in the data folder, written so that the user's data survives: every write replaces the
// file atomically, and a file that cannot be read is kept aside before anything overwrites it.

#include <QString>

#include <optional>

#include "engine/DataTable.h"

namespace pellimor::engine {

class Shell;

// The program's data folder, made on first need. A folder that cannot be made is reported once.
class DataFolder {
  public:
    DataFolder(QString path, Shell& shell);
    const QString& Path() const { return path_; }
    bool Ensure();  // true when the folder exists

  private:
    QString path_;
    Shell& shell_;
    bool reported_ = false;
};

// The alert of a file that could not be written, in the same words for each of the three: the program's
// sentence on what was not saved, the folder and the system's reason, and that the changes hold until it
// quits.
void ShowSaveFailure(Shell& shell, const QString& what, const QString& folder, const QString& reason);

class TableFile {
  public:
    TableFile(QString path, DataFolder& folder);

    const QString& Path() const { return path_; }
    const QString& Folder() const { return folder_.Path(); }
    bool Exists() const;

    enum class LoadStatus { Missing, Loaded, Unreadable };
    struct Loaded {
        LoadStatus status = LoadStatus::Missing;
        std::vector<Row> rows;
        QString error;  // why it could not be read
    };
    // Reads the rows into the table's columns.
    Loaded Load(const DataTable& table);

    // Copies a file that its owner found unreadable beside it, before anything overwrites it, and tells
    // where. When even that fails, the file is left alone: the table lives in memory only from then on.
    std::optional<QString> KeepAside();

    enum class SaveStatus {
        Written,
        Failed,      // the old file is whole; the system's reason is in the error
        MemoryOnly,  // this run keeps the table in memory only, as was reported when it began
    };
    struct Saved {
        SaveStatus status = SaveStatus::Written;
        QString error;
    };
    Saved Save(const DataTable& table);

    // From now on the table lives in memory only: no write is tried again this run.
    void KeepInMemoryOnly() { memoryOnly_ = true; }
    bool IsMemoryOnly() const { return memoryOnly_; }

  private:
    QString path_;
    DataFolder& folder_;
    bool memoryOnly_ = false;
};

}  // namespace pellimor::engine
