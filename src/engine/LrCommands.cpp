/*
 * Keeps the key binding, steps and hot keys of each parameter in the definition lines, and finds a
 * record by key or parameter. The data lives twice: trovelKeys_ holds the records that the lookups
 * read, table_ the text rows that the file stores. A load parses the definitions, lays the saved
 * rows over them, refills the table and writes it back. Key updates change only the table and the
 * file, so lookups see them after the next LoadTrovelKeys; UpdateField also carries steps and hot
 * keys into the records. Two fixed lists relate colour bands and local adjustments to their
 * parameter names.
 */
#include "engine/LrCommands.h"

#include <QStringList>

#include <algorithm>

#include "engine/DefinitionLines.h"
#include "engine/NamedColours.h"
#include "engine/Shell.h"

namespace pellimor::engine {
namespace {

// The display colour of a definition line whose colour field is missing or blank.
constexpr Rgba kAmber{200, 135, 0, 240};

// Positions of the cells in a Row. The order must be that of CommandColumns, because rows are
// indexed with these values and UpdateField compares them with the index that the table finds for
// a column name.
enum ColumnIndex : std::size_t { kKey, kCaption, kBinding, kStep, kShiftStep, kColour, kIncrease, kDecrease };

const QString kLoadErrorTitle = QStringLiteral("Load error");
const QString kLoadErrorText = QStringLiteral("Key bindings could not be read, defaults are set: ");
const QString kWhatIsSaved = QStringLiteral("key bindings and step values");
const QString kErrorTitle = QStringLiteral("Error");
const QString kFieldErrorText = QStringLiteral("This step could not be stored: ");

std::vector<Column> CommandColumns() {
    return {{LrCommands::KeyColumn},      {LrCommands::CaptionColumn},   {LrCommands::BindingColumn},
            {LrCommands::StepColumn},     {LrCommands::ShiftStepColumn}, {LrCommands::ColourColumn},
            {LrCommands::IncreaseColumn}, {LrCommands::DecreaseColumn}};
}

// Two hex digits for each channel, alpha last, padded with zeros: red 200, green 135, blue 0 and
// alpha 240 give "#C88700F0".
QString ColourText(const Rgba& colour) {
    return QStringLiteral("#%1%2%3%4")
        .arg(colour.red, 2, 16, QChar(u'0'))
        .arg(colour.green, 2, 16, QChar(u'0'))
        .arg(colour.blue, 2, 16, QChar(u'0'))
        .arg(colour.alpha, 2, 16, QChar(u'0'))
        .toUpper();
}

// The values fill HSLmap by position, so their order matters. "Red" gives HSLRed, HSLRedMix,
// HueAdjustmentRed, SaturationAdjustmentRed, LuminanceAdjustmentRed and GrayMixerRed.
HSLmap Band(const char* colour) {
    const QString name = QString::fromLatin1(colour);
    return {QStringLiteral("HSL") + name,
            QStringLiteral("HSL") + name + QStringLiteral("Mix"),
            QStringLiteral("HueAdjustment") + name,
            QStringLiteral("SaturationAdjustment") + name,
            QStringLiteral("LuminanceAdjustment") + name,
            QStringLiteral("GrayMixer") + name};
}

localBrushMap Local(const char* param, const char* localParam, const char* caption) {
    return {QString::fromLatin1(param), QString::fromLatin1(localParam), QString::fromLatin1(caption)};
}

// Both branches return a text, so LoadTrovelKeys can dereference the result without a test.
std::optional<QString> NoteOnKeptFile(const std::optional<QString>& keptAs) {
    if (keptAs) return QStringLiteral(" The unreadable file is kept as %1.").arg(*keptAs);
    return QStringLiteral(
        " It could not be kept aside, so it is left as it is and key changes last only "
        "until Pellimor quits.");
}

}  // namespace

// Options 1 to 3 have their own parameter; 0 and any number out of range give that of option 0.
const QString& HSLmap::OptionParam(int option) const {
    switch (option) {
        case 1:
            return Option1Param;
        case 2:
            return Option2Param;
        case 3:
            return Option3Param;
        default:
            return Option0Param;
    }
}

const QString& LrCommands::DravikMenuKeyParam() {
    return definitions::DravikMenuKeyParam;
}
const QString& LrCommands::ActionDravikKeyParam() {
    return definitions::ActionDravikKeyParam;
}

const std::vector<HSLmap>& LrCommands::HSLRows() const {
    // In the order of the colour wheel's sections, clockwise from twelve o'clock.
    static const std::vector<HSLmap> rows{Band("Red"),  Band("Orange"), Band("Yellow"), Band("Green"),
                                          Band("Aqua"), Band("Blue"),   Band("Purple"), Band("Magenta")};
    return rows;
}

const std::vector<localBrushMap>& LrCommands::BrushRows() const {
    // The local name cannot be formed by putting "local_" before the parameter:
    // RemoveChromaticFringe maps to local_ChromaticFringes and LuminanceSmoothing to
    // local_LuminanceNoise.
    static const std::vector<localBrushMap> rows{
        Local("Temperature", "local_Temperature", "Local Temp"),
        Local("Tint", "local_Tint", "Local Tint"),
        Local("Exposure", "local_Exposure", "Local Exposure"),
        Local("Contrast", "local_Contrast", "Local Contrast"),
        Local("Highlights", "local_Highlights", "Local Highlights"),
        Local("Shadows", "local_Shadows", "Local Shadows"),
        Local("Texture", "local_Texture", "Local Texture"),
        Local("Saturation", "local_Saturation", "Local Saturation"),
        Local("Whites", "local_Whites", "Local Whites"),
        Local("Blacks", "local_Blacks", "Local Blacks"),
        Local("Dehaze", "local_Dehaze", "Local Dehaze"),
        Local("Clarity", "local_Clarity", "Local Clarity"),
        Local("RemoveChromaticFringe", "local_ChromaticFringes", "Local Chromatic Fringes"),
        Local("Sharpness", "local_Sharpness", "Local Sharpness"),
        Local("LuminanceSmoothing", "local_LuminanceNoise", "Local Noise"),
    };
    return rows;
}

LrCommands::LrCommands(TableFile file, Shell& shell)
    : table_(TableName, CommandColumns()), file_(std::move(file)), shell_(shell) {
    // Loading can already raise an alert and write the file, so the table, the file and the shell
    // must all be usable before this call.
    LoadTrovelKeys();
}

// Fields by position: parameter, caption, key, colour, step, Shift step, minimum, maximum, number
// format, kind. The split knows no quoting, so a comma inside a caption would shift every field
// after it. A short line is accepted, and what it lacks gets a default or stays unset.
TrovelKey LrCommands::ParseDefinitionLine(const QString& line) {
    const QStringList fields = line.split(u',');
    // Tells a field that the line does not have from one that is there but empty.
    const auto field = [&](qsizetype i) -> std::optional<QString> {
        return i < fields.size() ? std::optional(fields[i]) : std::nullopt;
    };
    TrovelKey record;
    record.LrParam = fields.value(0);
    record.Caption = fields.value(1);
    record.DravikKey = field(2).value_or(QString());

    const QString colour = field(3).value_or(QString()).trimmed();
    // Amber stands in only for a blank field; a name that is given takes whatever NamedColourRgba
    // returns for it.
    record.DisplayColor = colour.isEmpty() ? std::optional(kAmber) : NamedColourRgba(colour);

    // The steps are read in turn, and the first that is no number ends the reading.
    const auto step = field(4) ? Decimal::Parse(*field(4)) : std::nullopt;
    if (step) record.DeltaChange = record.DefaultDeltaChange = *step;
    const auto shiftStep = step && field(5) ? Decimal::Parse(*field(5)) : std::nullopt;
    if (shiftStep) record.DeltaChangeShift = record.DefaultDeltaChangeShift = *shiftStep;
    // The working steps count only as a pair: with "0.1" and no Shift step, both fall back to a
    // default Decimal, while DefaultDeltaChange keeps the 0.1.
    if (!step || !shiftStep) record.DeltaChange = record.DeltaChangeShift = Decimal();

    const auto min = field(6) ? Decimal::Parse(*field(6)) : std::nullopt;
    const auto max = field(7) ? Decimal::Parse(*field(7)) : std::nullopt;
    // The format is kept only when both limits are numbers and the format itself can be read;
    // otherwise NumberInfo stays unset.
    if (min && max && field(8)) {
        GetNumberInfoStruct format{*min, *max, false, 0};
        bool valid = true;
        if (field(8)->toUpper() == definitions::IntegerWord) {
            format.IsInteger = true;
        } else {
            // The digits after the point are the count of decimals, not a pattern: "0.2" means two
            // decimals. A format without a point, such as "2", is not valid.
            const QStringList pieces = field(8)->split(u'.');
            format.Decimals = pieces.size() > 1 ? pieces[1].trimmed().toInt(&valid) : 0;
            valid = valid && pieces.size() > 1;
        }
        if (valid) record.NumberInfo = format;
    }

    // A missing kind, or one that ParseKind does not know, makes the record an ordinary parameter.
    record.KeyType =
        field(9) ? ParseKind(*field(9)).value_or(DravikKeyTypes::Parameter) : DravikKeyTypes::Parameter;
    return record;
}

std::vector<TrovelKey> LrCommands::RecordsFrom(const std::vector<QString>& lines) {
    std::vector<TrovelKey> records;
    records.reserve(lines.size());
    for (const QString& line : lines)
        records.push_back(ParseDefinitionLine(line));
    return records;
}

// Appends and does not clear: the caller empties trovelKeys_ first, or each parameter would stand
// there twice and RecordOf would find only the older record.
void LrCommands::AssignDefaultTrovelKeys(const std::vector<QString>& lines) {
    auto records = RecordsFrom(lines);
    trovelKeys_.insert(trovelKeys_.end(), records.begin(), records.end());
}

// Replaces all rows, so a change that is only in the table is lost unless it was merged into the
// records before. Row pointers from RowsOf end here too.
void LrCommands::FillDataTableFromTrovelKeys() {
    table_.rows = RowsFrom(trovelKeys_);
}

std::vector<Row> LrCommands::RowsFrom(const std::vector<TrovelKey>& records) const {
    std::vector<Row> rows;
    for (const TrovelKey& record : records) {
        Row row = table_.NewRow();
        row[kKey] = record.LrParam;
        row[kCaption] = record.Caption;
        row[kBinding] = record.DravikKey;
        row[kStep] = record.DeltaChange.ToString();
        row[kShiftStep] = record.DeltaChangeShift.ToString();
        // A record without a colour leaves the cell as NewRow made it.
        if (record.DisplayColor) row[kColour] = ColourText(*record.DisplayColor);
        row[kIncrease] = record.IncreaseKey;
        row[kDecrease] = record.DecreaseKey;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Lays saved rows over the records and returns the reason when a row has no usable steps. It stops
// at that row with the earlier ones already merged, so after an error the caller has to build the
// records again. Caption and colour are not taken from the rows: they come from the definitions.
std::optional<QString> LrCommands::MergeRows(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        const auto step = Decimal::Parse(TextOf(row[kStep]));
        const auto shiftStep = Decimal::Parse(TextOf(row[kShiftStep]));
        if (!row[kStep] || !row[kShiftStep] || !step || !shiftStep) {
            return QStringLiteral("the steps of %1 are missing or not numbers.").arg(TextOf(row[kKey]));
        }
        // A row whose parameter is no longer defined is passed over, and so it drops out of the
        // table at the next refill.
        if (TrovelKey* record = RecordOf(TextOf(row[kKey]))) {
            record->DravikKey = TextOf(row[kBinding]);
            record->IncreaseKey = TextOf(row[kIncrease]);
            record->DecreaseKey = TextOf(row[kDecrease]);
            record->DeltaChange = *step;
            record->DeltaChangeShift = *shiftStep;
        }
    }
    return std::nullopt;
}

void LrCommands::LoadTrovelKeys() {
    // While the file lacks what the user changed, reading it would undo those changes: the table is taken.
    const bool fileLags = FileLags();
    // The rows are moved out before the table is cleared; after that there would be nothing left
    // to merge.
    const std::vector<Row> changed = fileLags ? std::move(table_.rows) : std::vector<Row>();
    table_.rows.clear();
    trovelKeys_.clear();
    // The definitions come first, so a parameter that the saved rows do not mention keeps its
    // defaults.
    AssignDefaultTrovelKeys(definitions::DefinitionLines());
    if (fileLags) {
        MergeRows(changed);  // the table's own rows always hold both steps
    } else if (file_.Exists()) {
        const auto loaded = file_.Load(table_);
        auto error = loaded.status == TableFile::LoadStatus::Loaded ? MergeRows(loaded.rows)
                                                                    : std::optional(loaded.error);
        // The file can be gone between Exists and Load; that counts as a first start with the
        // defaults, not as an error.
        if (loaded.status == TableFile::LoadStatus::Missing) error.reset();
        if (error) {
            const auto note = NoteOnKeptFile(file_.KeepAside());
            shell_.ShowAlert(kLoadErrorTitle, kLoadErrorText + *error + *note);
            // MergeRows may have changed some records before it met the bad row, so the defaults
            // are built afresh.
            trovelKeys_.clear();
            AssignDefaultTrovelKeys(definitions::DefinitionLines());
        }
    }
    FillDataTableFromTrovelKeys();
    // Written even after a clean load, so that the file gains rows for newly defined parameters.
    Write();
}

// A success clears lastWriteFailed_, so a later failure is told again. A status that is neither
// Written nor Failed returns false without an alert.
bool LrCommands::Write() {
    const auto saved = file_.Save(table_);
    if (saved.status == TableFile::SaveStatus::Written) {
        lastWriteFailed_ = false;
        return true;
    }
    // Until a write goes through, every write fails the same way: one alert tells it.
    if (saved.status == TableFile::SaveStatus::Failed && !lastWriteFailed_) {
        lastWriteFailed_ = true;
        ShowSaveFailure(shell_, kWhatIsSaved, file_.Folder(), saved.error);
    }
    return false;
}

// Puts back the default bindings only: hot keys and steps are carried over from the current rows.
// They are read from the table, not from trovelKeys_, because the key updates reach the table
// alone.
bool LrCommands::LoadDefaultTrovelKeys() {
    auto restored = RecordsFrom(definitions::DefinitionLines());
    for (const Row& row : table_.rows) {
        const auto found = std::find_if(restored.begin(), restored.end(), [&](const TrovelKey& record) {
            return record.LrParam == TextOf(row[kKey]);
        });
        if (found == restored.end()) continue;
        found->IncreaseKey = TextOf(row[kIncrease]);
        found->DecreaseKey = TextOf(row[kDecrease]);
        // A step text that does not parse leaves the default step in place.
        found->DeltaChange = Decimal::Parse(TextOf(row[kStep])).value_or(found->DeltaChange);
        found->DeltaChangeShift = Decimal::Parse(TextOf(row[kShiftStep])).value_or(found->DeltaChangeShift);
    }
    trovelKeys_ = std::move(restored);
    FillDataTableFromTrovelKeys();
    const auto saved = file_.Save(table_);
    if (saved.status == TableFile::SaveStatus::Written) {
        lastWriteFailed_ = false;
        return true;
    }
    // The user asked for it and said yes: what came of it is told, even after an earlier failure was.
    QString why = QStringLiteral("The key file is not written in this run.");
    if (saved.status == TableFile::SaveStatus::Failed) {
        // Set here too, so that the next failing Write does not raise a second alert for the same
        // trouble.
        lastWriteFailed_ = true;
        why = QStringLiteral(
                  "They could not be saved: %1. The next change that can be saved takes them to the "
                  "file.")
                  .arg(saved.error);
    }
    shell_.ShowAlert(why, QStringLiteral("The default keys are set until Pellimor quits."));
    return true;
}

bool LrCommands::SaveTrovelKeys() {
    return Write();
}

// Matches without regard to case, while RecordOf wants the exact spelling. The pointers lead into
// table_.rows and hold only until the rows are replaced or added to.
std::vector<Row*> LrCommands::RowsOf(const QString& lrParam) {
    std::vector<Row*> rows;
    for (Row& row : table_.rows) {
        if (TextOf(row[kKey]).compare(lrParam, Qt::CaseInsensitive) == 0) rows.push_back(&row);
    }
    return rows;
}

TrovelKey* LrCommands::RecordOf(const QString& lrParam) {
    const auto found = std::find_if(trovelKeys_.begin(), trovelKeys_.end(),
                                    [&](const TrovelKey& record) { return record.LrParam == lrParam; });
    return found == trovelKeys_.end() ? nullptr : &*found;
}

// Saves even when no row matched. The records keep their old key until the next load.
void LrCommands::UpdateColumn(const QString& lrParam, std::size_t column, const QString& key) {
    for (Row* row : RowsOf(lrParam))
        (*row)[column] = key;
    SaveTrovelKeys();
}

void LrCommands::UpdateDravikKey(const QString& lrParam, const QString& key) {
    UpdateColumn(lrParam, kBinding, key);
}
// Clearing comes before setting: if both parameters are the same, the key still ends up set. Only
// the second step saves, so one write covers the whole move.
void LrCommands::MoveDravikKey(const QString& fromLrParam, const QString& toLrParam, const QString& key) {
    for (Row* row : RowsOf(fromLrParam))
        (*row)[kBinding] = QString();
    UpdateColumn(toLrParam, kBinding, key);
}
void LrCommands::UpdateIncreaseKey(const QString& lrParam, const QString& key) {
    UpdateColumn(lrParam, kIncrease, key);
}
void LrCommands::UpdateDecreaseKey(const QString& lrParam, const QString& key) {
    UpdateColumn(lrParam, kDecrease, key);
}

void LrCommands::UpdateField(const QString& lrParam, const QString& column, const QString& value) {
    const auto index = table_.ColumnIndex(column);
    const bool isStep = index == kStep || index == kShiftStep;
    // The value is what the user typed, so it is read with the system's locale, such as a decimal
    // comma. For a column that holds no step, the result is not used.
    const auto number = Decimal::Parse(value, QLocale::system());
    if (!index || (isStep && !number)) {
        shell_.ShowAlert(kErrorTitle, kFieldErrorText + column);
        return;
    }
    // Steps are stored in the form that Decimal writes, not as typed, because MergeRows reads them
    // back without a locale.
    for (Row* row : RowsOf(lrParam)) {
        (*row)[*index] = isStep ? number->ToString() : value;
        UpdateTrovelKeyFromDataTable(*row);
    }
    SaveTrovelKeys();
}

// Everything is checked before the first assignment, so a record is not left half updated. The
// binding is not copied: only steps and hot keys are.
bool LrCommands::UpdateTrovelKeyFromDataTable(const Row& row) {
    TrovelKey* record = RecordOf(TextOf(row[kKey]));
    const auto step = Decimal::Parse(TextOf(row[kStep]));
    const auto shiftStep = Decimal::Parse(TextOf(row[kShiftStep]));
    if (!record || !step || !shiftStep) return false;
    record->DeltaChange = *step;
    record->DeltaChangeShift = *shiftStep;
    record->IncreaseKey = TextOf(row[kIncrease]);
    record->DecreaseKey = TextOf(row[kDecrease]);
    return true;
}

std::optional<QString> LrCommands::ActionDravikKey() const {
    // Asked several times for every key event: the key's name alone, without a copy of its record.
    for (const TrovelKey& record : trovelKeys_) {
        // An action key without a binding gives an empty text; none means that no record has this
        // parameter.
        if (record.LrParam == ActionDravikKeyParam()) return record.DravikKey;
    }
    return std::nullopt;
}

// The first match in definition order wins when several records share a key. The caller gets a
// copy, so changing it does not touch the records.
std::optional<TrovelKey> LrCommands::DravikKeyExists(const QString& key) const {
    for (const TrovelKey& record : trovelKeys_) {
        if (record.DravikKey == key) return record;
    }
    return std::nullopt;
}

std::optional<TrovelKey> LrCommands::HotKeyExists(const QString& key) const {
    for (const TrovelKey& record : trovelKeys_) {
        if (record.IncreaseKey == key || record.DecreaseKey == key) return record;
    }
    return std::nullopt;
}

bool LrCommands::IsHotKey(const QString& key, ModifierKeyTypes modifier) const {
    // A hot key counts alone or with Shift; with any other modifier the answer is no, whatever the
    // key.
    if (modifier != ModifierKeyTypes::None && modifier != ModifierKeyTypes::Shift) return false;
    return HotKeyExists(key).has_value();
}

std::optional<TrovelKey> LrCommands::GetKeyByLrParam(const QString& lrParam) const {
    for (const TrovelKey& record : trovelKeys_) {
        if (record.LrParam == lrParam) return record;
    }
    return std::nullopt;
}

// The pointer leads into the static list and stays valid while the program runs; the same holds
// for GetLocalBrushMapping.
const HSLmap* LrCommands::GetHSLbyParam(const QString& param) const {
    for (const HSLmap& row : HSLRows()) {
        if (row.BandParam == param) return &row;
    }
    return nullptr;
}

// Goes from an option's parameter to the record of its whole band: SaturationAdjustmentRed leads
// to the Red band, whose BandParam is then looked up. None when no option matches or the band has
// no record.
std::optional<TrovelKey> LrCommands::GetHSLKey(const QString& param) const {
    for (const HSLmap& row : HSLRows()) {
        if (row.Option0Param == param || row.Option1Param == param || row.Option2Param == param ||
            row.Option3Param == param) {
            return GetKeyByLrParam(row.BandParam);
        }
    }
    return std::nullopt;
}

std::optional<QString> LrCommands::GetLocalBrushbyParam(const QString& param) const {
    for (const localBrushMap& row : BrushRows()) {
        if (row.Param == param) return row.LocalParam;
    }
    return std::nullopt;
}

// The way back from GetLocalBrushbyParam: it searches by the local name, and blanks around either
// text do not matter.
const localBrushMap* LrCommands::GetLocalBrushMapping(const QString& param) const {
    const QString wanted = param.trimmed();
    for (const localBrushMap& row : BrushRows()) {
        if (row.LocalParam.trimmed() == wanted) return &row;
    }
    return nullptr;
}

}  // namespace pellimor::engine
