#include "app/WelcomeMessage.h"

#include <QFile>
#include <QObject>

#include "engine/Globals.h"

namespace pellimor::app {
namespace {

// The bytes of a picture of the program's resources; none when there is none.
QByteArray PictureBytes(const QString& resource) {
    QFile file(resource);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString DataAddress(const QByteArray& svg) {
    return QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(svg.toBase64());
}

// A picture of its own paragraph, as an image element that carries it; empty when there is none.
QString PictureElement(const QString& resource, const QString& description) {
    const QByteArray svg = PictureBytes(resource);
    if (svg.isEmpty()) return {};
    return QStringLiteral("<p align=\"center\"><img src=\"%1\" alt=\"%2\"></p>")
        .arg(DataAddress(svg), description);
}

// The program's icon within a line of text, drawn in the text's light grey, as the menu bar shows it.
QString InlineIcon(const QString& resource) {
    QByteArray svg = PictureBytes(resource);
    if (svg.isEmpty()) return {};
    svg.replace("#000", "#dcdcdc");
    return QStringLiteral("<img src=\"%1\" width=\"18\" height=\"18\" align=\"middle\" alt=\"%2\">")
        .arg(DataAddress(svg), QObject::tr("Pellimor's icon"));
}

struct KeyRow {
    const char* keys;
    const char* what;
};

// The keys that the program binds from the start.
constexpr KeyRow kStartingKeys[] = {
    {"T, I", "Temperature, Tint"},
    {"E, C", "Exposure, Contrast"},
    {"H, S, W, B", "Highlights, Shadows, Whites, Blacks"},
    {"X, L, D", "Texture, Clarity, Dehaze"},
    {"V, A", "Vibrance, Saturation"},
    {"4, 5, 6, 7",
     "the colour wheel for hue, saturation, luminance and black &amp; white mix: the colour "
     "band under the pointer is the one that changes"},
    {"M", "the quick menu, with masks and your local presets"},
    {"Space", "the action key: tap a key while you hold it to run one of your actions"},
};

QString KeyTable() {
    QString rows;
    for (const KeyRow& row : kStartingKeys)
        rows += QStringLiteral("<tr><td width=\"96\"><b>%1</b></td><td>%2</td></tr>")
                    .arg(QString::fromUtf8(row.keys), QString::fromUtf8(row.what));
    return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\">") + rows + QStringLiteral("</table>");
}

// Where the user turns keys off and binds others: the program's item in the menu bar, or, on a desktop
// without one, the window that stays open behind the message.
QString FromTheMenu(const QString& icon, bool menuBarItem) {
    if (!menuBarItem) return QObject::tr(".");
    return QObject::tr(", and so does the menu of ") + icon + QObject::tr(" in the menu bar.");
}

QString WhereToBindKeys(const QString& icon, bool menuBarItem) {
    if (!menuBarItem) {
        return QObject::tr(
            "<p>Bind other keys, change the steps and make action keys in the Pellimor window behind this "
            "message. This desktop has no system tray for Pellimor's icon, so the window stays open, and "
            "closing it quits Pellimor.</p>");
    }
    return QObject::tr(
               "<p>Bind other keys, change the steps and make action keys in the Pellimor window: choose "
               "<i>Show Pellimor</i> in the menu of ") +
           icon + QObject::tr(".</p>");
}

}  // namespace

QString WelcomeTitle() {
    return QObject::tr("Welcome to Pellimor");
}

QString WelcomeHtml(const QString& keysPicture, const QString& iconPicture, bool menuBarItem) {
    const QString icon = InlineIcon(iconPicture);
    return QObject::tr(
               "<p>Edit in Lr without reaching for its sliders. <b>Hold a key</b> and <b>drag with the "
               "button held</b>, <b>turn the wheel</b> or press the <b>arrow keys</b>: the slider bound to "
               "the key moves, and a small display shows its value. Let go of the key when you are "
               "done.</p>"
               "<ul>"
               "<li>Dragging, the wheel and &larr; &rarr; move by the key's step, &uarr; &darr; by its fine "
               "step. Hold <b>Shift</b> as well to swap the two.</li>"
               "<li>Press the <b>right Control key</b>, click the middle button or double-click while you "
               "hold the key to <b>reset</b> the slider.</li>"
               "<li>The keys work while Lr is in front in its Develop module. <b>Shift+Escape</b> suspends "
               "them and turns them on again") +
           FromTheMenu(icon, menuBarItem) + QObject::tr("</li></ul>") + WhereToBindKeys(icon, menuBarItem) +
           QObject::tr("<h3>The keys you start with</h3>") +
           PictureElement(keysPicture, QObject::tr("The keys that Pellimor binds from the start")) +
           KeyTable();
}

void DisplayWelcomeMessage(engine::Globals& globals, bool menuBarItem) {
    globals.ShowHTMLMsg(engine::Globals::WelcomeMessageId, WelcomeTitle(),
                        WelcomeHtml(welcome::kKeysPicture, welcome::kIconPicture, menuBarItem), true);
}

}  // namespace pellimor::app
