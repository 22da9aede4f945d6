// What Pellimor.app carries besides the program: its information and its icon.

#include <gmock/gmock.h>

#include <QFile>
#include <QImage>
#include <QMap>
#include <QXmlStreamReader>
#include <QtEndian>

#include "IconFile.h"

namespace pellimor::testing::mac {
namespace {

// The top-level entries of a property list: each key with its string, or "true" and "false".
QMap<QString, QString> EntriesOf(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives an empty map, and the comparisons with expected values
    // then fail.
    if (!file.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&file);
    QMap<QString, QString> entries;
    QString key;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto name = xml.name();
        if (name == u"key") {
            // Reading the text also consumes the closing tag, so the next element to start is this
            // key's value.
            key = xml.readElementText();
        } else if (name == u"string") {
            entries[key] = xml.readElementText();
        } else if (name == u"true" || name == u"false") {
            // A boolean is an empty element, and its name is the value.
            entries[key] = name.toString();
        }
    }
    // A parse error also ends the loop above; what was read until then is still returned.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return entries;
}

TEST(Bundle, InformationMakesAnAccessoryApplicationWithVersionIdentifierAndIcon) {
    const auto entries = EntriesOf(QStringLiteral(PELLIMOR_INFO_PLIST));
    EXPECT_EQ(entries.value(QStringLiteral("LSUIElement")), QStringLiteral("true"));
    EXPECT_EQ(entries.value(QStringLiteral("CFBundleShortVersionString")), QStringLiteral(PELLIMOR_VERSION));
    EXPECT_EQ(entries.value(QStringLiteral("CFBundleExecutable")), QStringLiteral("Pellimor"));
    EXPECT_EQ(entries.value(QStringLiteral("CFBundleIconFile")), QStringLiteral("Pellimor"));
    EXPECT_THAT(entries.value(QStringLiteral("CFBundleIdentifier")).toStdString(),
                ::testing::MatchesRegex("[a-z]+(\\.[A-Za-z]+)+"));
    // An @ that remains belongs to a placeholder which the build should have replaced.
    for (const auto& [key, value] : entries.asKeyValueRange())
        EXPECT_FALSE(value.contains(u'@')) << key.toStdString() << " was not filled in";
}

TEST(Bundle, IconFileHoldsEverySizeAsAPngOfThatSize) {
    const auto icon = icns::IconFileOf(QStringLiteral(PELLIMOR_ICON_SVG));
    ASSERT_TRUE(icon);
    // A part starts with a type of four characters and then its length, big-endian, which counts
    // these eight bytes too. The file's own header has the same form.
    auto lengthAt = [&](qsizetype at) { return qFromBigEndian<quint32>(icon->constData() + at + 4); };
    ASSERT_EQ(icon->left(4), "icns");
    ASSERT_EQ(lengthAt(0), static_cast<quint32>(icon->size()));
    const QMap<QByteArray, int> expected{{"ic07", 128},  {"ic08", 256}, {"ic09", 512},
                                         {"ic10", 1024}, {"ic13", 256}, {"ic14", 512}};
    QMap<QByteArray, int> found;
    // Starts behind the file's header and steps from part to part by their lengths.
    for (qsizetype at = 8; at < icon->size(); at += lengthAt(at)) {
        // A length of 0 would keep the loop at the same place for ever, so the test stops here.
        ASSERT_GE(lengthAt(at), 8U);
        const QImage image = QImage::fromData(icon->mid(at + 8, lengthAt(at) - 8), "PNG");
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), image.height());
        found[icon->mid(at, 4)] = image.width();
    }
    // Compared by type, so the order of the parts in the file does not matter.
    EXPECT_EQ(found, expected);
}

TEST(Bundle, UnreadableDrawingGivesNoIcon) {
    EXPECT_FALSE(icns::IconFileOf(QStringLiteral("/nonexistent/drawing.svg")));
}

}  // namespace
}  // namespace pellimor::testing::mac
