#pragma once
// The command table: every parameter or command of Lr that a key can drive, built from the built-in
// definitions with the user's keys and steps merged in from the command-table file, and the two small maps
// that translate band and local-tool parameter names.

#include <QString>

#include <optional>
#include <vector>

#include "engine/DataTable.h"
#include "engine/ModifierKeys.h"
#include "engine/TableFile.h"
#include "engine/TrovelKey.h"

namespace pellimor::engine {

class Shell;

// One colour band of the HSL wheel: its record and its parameter for each of the four HSL options.
struct HSLmap {
    QString BandParam;
    QString BandName;
    QString Option0Param;
    QString Option1Param;
    QString Option2Param;
    QString Option3Param;
    const QString& OptionParam(int option) const;
};

// A parameter that has a counterpart for the local masking tools.
struct localBrushMap {
    QString Param;
    QString LocalParam;
    QString Caption;
};

class LrCommands {
  public:
    static inline const QString TableName = QStringLiteral("TrovelKey");
    static inline const QString KeyColumn = QStringLiteral("LrParam");
    static inline const QString CaptionColumn = QStringLiteral("CaptionText");
    static inline const QString BindingColumn = QStringLiteral("BoundKey");
    static inline const QString StepColumn = QStringLiteral("DeltaChange");
    static inline const QString ShiftStepColumn = QStringLiteral("DeltaChangeShift");
    static inline const QString ColourColumn = QStringLiteral("BarColor");
    static inline const QString IncreaseColumn = QStringLiteral("IncreaseKey");
    static inline const QString DecreaseColumn = QStringLiteral("DecreaseKey");

    static const QString& DravikMenuKeyParam();
    static const QString& ActionDravikKeyParam();

    LrCommands(TableFile file, Shell& shell);

    // The live records, in the keys page's order.
    const std::vector<TrovelKey>& TrovelKeys() const { return trovelKeys_; }
    const std::vector<HSLmap>& HSLRows() const;
    const std::vector<localBrushMap>& BrushRows() const;

    // The binding of the action-key record: none without such a record, empty when unbound.
    std::optional<QString> ActionDravikKey() const;

    // Written by the reply parser.
    QString CurrentParam = QStringLiteral("Exposure");
    double HudRangeMin = -100.0;
    int HudRangeMax = 100;

    // Appends one record per line, as the definition format prescribes.
    void AssignDefaultTrovelKeys(const std::vector<QString>& lines);
    static TrovelKey ParseDefinitionLine(const QString& line);
    static std::vector<TrovelKey> RecordsFrom(const std::vector<QString>& lines);

    void LoadTrovelKeys();
    bool LoadDefaultTrovelKeys();
    bool SaveTrovelKeys();
    void FillDataTableFromTrovelKeys();
    bool UpdateTrovelKeyFromDataTable(const Row& row);
    void UpdateDravikKey(const QString& lrParam, const QString& key);
    // Takes the key from one binding and gives it to another in one write, so that no failed write can
    // leave the file with neither.
    void MoveDravikKey(const QString& fromLrParam, const QString& toLrParam, const QString& key);
    void UpdateIncreaseKey(const QString& lrParam, const QString& key);
    void UpdateDecreaseKey(const QString& lrParam, const QString& key);
    void UpdateField(const QString& lrParam, const QString& column, const QString& value);

    std::optional<TrovelKey> DravikKeyExists(const QString& key) const;
    std::optional<TrovelKey> HotKeyExists(const QString& key) const;
    bool IsHotKey(const QString& key, ModifierKeyTypes modifier) const;
    std::optional<TrovelKey> GetKeyByLrParam(const QString& lrParam) const;

    const HSLmap* GetHSLbyParam(const QString& param) const;
    std::optional<TrovelKey> GetHSLKey(const QString& param) const;
    std::optional<QString> GetLocalBrushbyParam(const QString& param) const;
    const localBrushMap* GetLocalBrushMapping(const QString& param) const;

    const DataTable& Table() const { return table_; }

  private:
    std::vector<Row> RowsFrom(const std::vector<TrovelKey>& records) const;
    void UpdateColumn(const QString& lrParam, std::size_t column, const QString& key);
    std::vector<Row*> RowsOf(const QString& lrParam);
    TrovelKey* RecordOf(const QString& lrParam);
    // Merges rows of the file, or of the table itself, into fresh records; the reason when they cannot be
    // taken.
    std::optional<QString> MergeRows(const std::vector<Row>& rows);
    // The file lacks changes that the table holds: a write failed since the last that went through, or this
    // run keeps the table in memory only. The table is then what the user last set, and loads take it.
    bool FileLags() const { return lastWriteFailed_ || file_.IsMemoryOnly(); }
    // Writes the table; a failure is told once, until a write goes through again.
    bool Write();

    DataTable table_;
    TableFile file_;
    Shell& shell_;
    std::vector<TrovelKey> trovelKeys_;
    bool lastWriteFailed_ = false;
};

}  // namespace pellimor::engine
