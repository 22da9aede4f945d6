#include "engine/DataTable.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace pellimor::engine {
namespace {

const QString kRootElement = QStringLiteral("Pellimor");

}  // namespace

DataTable::DataTable(QString name, std::vector<Column> columns)
    : name_(std::move(name)), columns_(std::move(columns)) {}

std::optional<std::size_t> DataTable::ColumnIndex(const QString& name) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].name == name) return i;
    }
    return std::nullopt;
}

std::optional<QByteArray> DataTable::ToXml() const {
    QByteArray document;
    QXmlStreamWriter xml(&document);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(kRootElement);
    for (const Row& row : rows) {
        xml.writeStartElement(name_);
        for (std::size_t i = 0; i < columns_.size() && i < row.size(); ++i) {
            if (!row[i]) continue;
            if (const auto* text = std::get_if<QString>(&*row[i])) {
                xml.writeTextElement(columns_[i].name, *text);
                continue;
            }
            xml.writeStartElement(columns_[i].name);
            for (const auto& [field, value] : std::get<RecordFields>(*row[i]))
                xml.writeTextElement(field, value);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    // The writer leaves out what it cannot write, and such a file would read as another table, or not at all.
    if (xml.hasError()) return std::nullopt;
    return document;
}

DataTable::ReadResult DataTable::ReadXml(const QByteArray& document) const {
    QXmlStreamReader xml(document);
    std::vector<Row> read;
    if (!xml.readNextStartElement()) {
        return {std::nullopt, xml.hasError() ? xml.errorString() : QStringLiteral("the file holds no table")};
    }
    while (xml.readNextStartElement()) {
        if (xml.name() != name_) {
            xml.skipCurrentElement();
            continue;
        }
        Row row = NewRow();
        while (xml.readNextStartElement()) {
            const auto column = ColumnIndex(xml.name().toString());
            if (!column) {
                xml.skipCurrentElement();
                continue;
            }
            if (!columns_[*column].isRecord) {
                row[*column] = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
                continue;
            }
            RecordFields fields;
            while (xml.readNextStartElement()) {
                const QString field = xml.name().toString();
                fields.emplace_back(field, xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement));
            }
            row[*column] = std::move(fields);
        }
        read.push_back(std::move(row));
    }
    while (!xml.atEnd() && !xml.hasError())
        xml.readNext();  // whatever follows the root must be well-formed too
    if (xml.hasError()) return {std::nullopt, xml.errorString()};
    return {std::move(read), {}};
}

const QString& TextOf(const std::optional<Cell>& cell) {
    static const QString kEmpty;
    const QString* text = cell ? std::get_if<QString>(&*cell) : nullptr;
    return text ? *text : kEmpty;
}

std::optional<QString> FieldOf(const std::optional<Cell>& cell, const QString& field) {
    if (!cell) return std::nullopt;
    const auto* fields = std::get_if<RecordFields>(&*cell);
    if (!fields) return std::nullopt;
    for (const auto& [name, value] : *fields) {
        if (name == field) return value;
    }
    return std::nullopt;
}

}  // namespace pellimor::engine
