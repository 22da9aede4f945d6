#include "engine/TableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

#include <cerrno>

#include "engine/Shell.h"

namespace pellimor::engine {
namespace {

const QString kKeptSuffix = QStringLiteral(".unreadable");

// The system's reason for a file that cannot be replaced. Qt words a folder where the file should be and a
// file that is not writable in sentences of its own; the system's words for the second are access()'s.
QString OpenFailure(const QString& path, const QSaveFile& file) {
    if (QFileInfo(path).isDir()) return qt_error_string(EISDIR);
    if (::access(QFile::encodeName(path).constData(), W_OK) != 0 && errno != ENOENT)
        return qt_error_string(errno);
    return file.errorString();
}

// Qt gives a write that the disk took only in part no reason; the system's is in errno.
QString WriteFailure(int error, const QSaveFile& file) {
    return error != 0 ? qt_error_string(error) : file.errorString();
}

}  // namespace

void ShowSaveFailure(Shell& shell, const QString& what, const QString& folder, const QString& reason) {
    shell.ShowAlert(QStringLiteral("Pellimor could not write its file in %1: %2. Your changes hold until "
                                   "Pellimor quits.")
                        .arg(QDir::toNativeSeparators(folder), reason),
                    QStringLiteral("Your %1 could not be saved.").arg(what));
}

DataFolder::DataFolder(QString path, Shell& shell) : path_(std::move(path)), shell_(shell) {}

bool DataFolder::Ensure() {
    if (QDir().mkpath(path_)) return true;
    if (!reported_) {
        reported_ = true;
        shell_.ShowAlert(
            QStringLiteral("Pellimor keeps your settings and keys only until it quits."),
            QStringLiteral("The folder %1 could not be made.").arg(QDir::toNativeSeparators(path_)));
    }
    return false;
}

TableFile::TableFile(QString path, DataFolder& folder) : path_(std::move(path)), folder_(folder) {}

bool TableFile::Exists() const {
    return QFileInfo::exists(path_);
}

TableFile::Loaded TableFile::Load(const DataTable& table) {
    Loaded loaded;
    if (!Exists()) return loaded;
    QFile file(path_);
    DataTable::ReadResult read;
    if (file.open(QIODevice::ReadOnly)) {
        read = table.ReadXml(file.readAll());
        if (file.error() != QFileDevice::NoError) read = {std::nullopt, file.errorString()};
    } else {
        read.error = file.errorString();
    }
    if (read.rows) {
        loaded.status = LoadStatus::Loaded;
        loaded.rows = std::move(*read.rows);
        return loaded;
    }
    loaded.status = LoadStatus::Unreadable;
    loaded.error = read.error;
    return loaded;
}

std::optional<QString> TableFile::KeepAside() {
    QString kept = path_ + kKeptSuffix;
    for (int n = 2; QFileInfo::exists(kept); ++n)
        kept = path_ + kKeptSuffix + QString::number(n);
    if (QFile::copy(path_, kept)) return kept;
    KeepInMemoryOnly();
    return std::nullopt;
}

TableFile::Saved TableFile::Save(const DataTable& table) {
    if (memoryOnly_) return {SaveStatus::MemoryOnly, {}};
    if (!folder_.Ensure()) {
        KeepInMemoryOnly();
        return {SaveStatus::MemoryOnly, {}};
    }
    const auto document = table.ToXml();
    if (!document)
        return {SaveStatus::Failed, QStringLiteral("a text holds a character that no file can hold")};
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) return {SaveStatus::Failed, OpenFailure(path_, file)};
    // The write is buffered: a full disk shows at the flush, which the commit would not report.
    errno = 0;
    if (file.write(*document) != document->size() || !file.flush())
        return {SaveStatus::Failed, WriteFailure(errno, file)};
    if (!file.commit()) return {SaveStatus::Failed, file.errorString()};
    return {};
}

}  // namespace pellimor::engine
