#pragma once
// A table of rows kept in memory and written whole as XML: the settings, the command table and the action
// keys all use it. A row holds one optional cell per column; a record cell holds named fields of its own.

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace pellimor::engine {

struct Column {
    QString name;
    bool isRecord = false;  // the cell is an element with one child element per field
};

using RecordFields = std::vector<std::pair<QString, QString>>;  // field name and text, in the record's order
using Cell = std::variant<QString, RecordFields>;
using Row = std::vector<std::optional<Cell>>;  // one entry per column; none where the cell is empty

class DataTable {
  public:
    DataTable(QString name, std::vector<Column> columns);

    const QString& Name() const { return name_; }
    const std::vector<Column>& Columns() const { return columns_; }
    std::optional<std::size_t> ColumnIndex(const QString& name) const;
    Row NewRow() const { return Row(columns_.size()); }

    std::vector<Row> rows;

    // The document: a root element, one element per row named by the table, one element per present cell.
    // None when the writer could not write a text: a character that UTF-8 or XML has no form for.
    std::optional<QByteArray> ToXml() const;
    // Rows of a document by element name; elements that match no row or column are passed over.
    // Malformed XML, or a text cell that holds elements, gives none and the reason.
    struct ReadResult {
        std::optional<std::vector<Row>> rows;
        QString error;
    };
    ReadResult ReadXml(const QByteArray& document) const;

  private:
    QString name_;
    std::vector<Column> columns_;
};

// A cell's text: empty for an empty cell or a record cell.
const QString& TextOf(const std::optional<Cell>& cell);  // a reference: the tap reads many per key
// A record cell's field; none when the cell is not a record or lacks the field.
std::optional<QString> FieldOf(const std::optional<Cell>& cell, const QString& field);

}  // namespace pellimor::engine
