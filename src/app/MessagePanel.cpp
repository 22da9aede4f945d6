#include "app/MessagePanel.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QNetworkReply>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "controls/AppColors.h"
#include "controls/Tools.h"
#include "engine/Shell.h"

namespace pellimor::app {
namespace {

namespace colours = controls::AppColors;

constexpr QSize kPanelSize{640, 560};
constexpr int kMinimumHeight = 220;
constexpr int kMaximumHeight = 820;
constexpr int kMargin = 20;
constexpr int kUpdateNoticeId = 0;
const QColor kTitleColour{245, 245, 245};

constexpr int kMessageFontSize = 13;

// Light text on the panel's dark ground, links in the accent colour; the font is the document's own.
const QString kMessageStyle = QStringLiteral(
    "body { color: #e8e8e8; }"
    "a { color: #cec361; }"
    "h1, h2, h3 { color: #f5f5f5; }"
    "li { margin-bottom: 4px; }");

bool IsWebAddress(const QUrl& address) {
    return address.scheme() == u"https" || address.scheme() == u"http";
}

// The links that the user's browser or mail program may open; anything else (a file, a program's own
// scheme) is no business of a message.
bool MayOpenOutside(const QUrl& address) {
    return IsWebAddress(address) || address.scheme() == u"mailto";
}

// The bytes of a data address ("data:image/png;base64,...").
std::optional<QByteArray> DataAddressBytes(const QUrl& address) {
    const QByteArray whole = address.toEncoded();
    const auto comma = whole.indexOf(',');
    if (comma < 0) return std::nullopt;
    const QByteArray header = whole.left(comma);
    const QByteArray payload = QByteArray::fromPercentEncoding(whole.mid(comma + 1));
    return header.endsWith(";base64") ? QByteArray::fromBase64(payload) : payload;
}

// No picture is drawn larger than the panel's message area at its largest, in points, nor kept at more
// pixels than that at the densest screen: a message of a few bytes may declare a picture of any size.
constexpr QSize kMessageArea{kPanelSize.width() - 2 * kMargin, kMaximumHeight};
constexpr qreal kDensestScreen = 3;
// The most that decoding a picture whole may take; a larger one is not shown. Each picture is measured
// here: the image reader's own limit is one setting for every image that the program reads.
constexpr qint64 kDecodeLimitBytes = qint64(64) * 1024 * 1024;
constexpr int kDeepestPixelBits = 64;  // taken for a picture that does not say how it will decode

bool FitsDecodeLimit(const QImageReader& reader) {
    const QSize pixels = reader.size();
    if (!pixels.isValid()) return false;  // cannot be measured before it is decoded
    const QImage::Format format = reader.imageFormat();
    const int bits =
        format == QImage::Format_Invalid ? kDeepestPixelBits : QImage::toPixelFormat(format).bitsPerPixel();
    return qint64(pixels.width()) * pixels.height() * bits / 8 <= kDecodeLimitBytes;
}

// A size made small enough to fit within the largest, in its proportions; a size that fits stays.
QSize Fitted(QSize size, QSize largest) {
    if (size.width() <= largest.width() && size.height() <= largest.height()) return size;
    return size.scaled(largest, Qt::KeepAspectRatio).expandedTo({1, 1});
}

// A drawing is rendered at the screen's pixel density, at its size or at the size that fills the room.
QImage Rendered(QSvgRenderer& drawing, qreal pixelRatio, QSize room) {
    const QSize size = Fitted(drawing.defaultSize(), room);
    QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(pixelRatio);
    QPainter painter(&image);
    drawing.render(&painter, QRectF(QPointF(0, 0), size));
    return image;
}

// Any other picture shows one pixel to a point; one larger than the room is decoded at the size that fills
// it, its pixels as dense as the screen's.
QImage Decoded(const QByteArray& bytes, qreal pixelRatio, QSize room) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!FitsDecodeLimit(reader)) return {};
    const QSize pixels = reader.size();
    const bool tooLarge = pixels.isValid() && Fitted(pixels, room) != pixels;
    if (tooLarge) reader.setScaledSize(Fitted(pixels, room * pixelRatio));
    QImage image = reader.read();
    if (tooLarge) image.setDevicePixelRatio(pixelRatio);
    return image;
}

QImage Picture(const QByteArray& bytes, qreal pixelRatio, QSize room) {
    pixelRatio = std::min(pixelRatio, kDensestScreen);
    QSvgRenderer drawing(bytes);
    return drawing.isValid() ? Rendered(drawing, pixelRatio, room) : Decoded(bytes, pixelRatio, room);
}

// The size at which the document draws a picture, in points: what the message asks for, the rest from the
// picture's own proportions.
QSizeF DrawnSize(const QTextImageFormat& format, const QImage& image) {
    const QSizeF own = image.deviceIndependentSize();
    const bool hasWidth = format.hasProperty(QTextFormat::ImageWidth);
    const bool hasHeight = format.hasProperty(QTextFormat::ImageHeight);
    if (own.isEmpty()) return {hasWidth ? format.width() : 0, hasHeight ? format.height() : 0};
    if (hasWidth && hasHeight) return {format.width(), format.height()};
    if (hasWidth) return {format.width(), format.width() * own.height() / own.width()};
    if (hasHeight) return {format.height() * own.width() / own.height(), format.height()};
    return own;
}

// Every picture is drawn within the room, however large the message asks for it or it is. The pictures are
// found first: a change of format may join or split the fragments being walked, but moves no character.
void FitPicturesInto(QTextDocument& document, QSize room) {
    struct Held {
        int start;
        int end;
        QTextImageFormat format;
    };
    std::vector<Held> held;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QTextImageFormat format = it.fragment().charFormat().toImageFormat();
            if (!format.isValid()) continue;
            const QImage image =
                document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
            const QSize drawn = DrawnSize(format, image).toSize();
            const QSize fitted = Fitted(drawn, room);
            if (fitted == drawn) continue;
            format.setWidth(fitted.width());
            format.setHeight(fitted.height());
            held.push_back(
                {it.fragment().position(), it.fragment().position() + it.fragment().length(), format});
        }
    }
    for (const Held& picture : held) {
        QTextCursor cursor(&document);
        cursor.setPosition(picture.start);
        cursor.setPosition(picture.end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture.format);
    }
}

// The images that the message shows, as it names them.
QList<QUrl> ImagesOf(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    QList<QUrl> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isImageFormat()) images.append(QUrl(format.toImageFormat().name()));
        }
    }
    return images;
}

void SetColours(QWidget& widget, const QColor& background, const QColor& text) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Button, colours::Gray100);
    palette.setColor(QPalette::Highlight, colours::AccentYellow);
    widget.setPalette(palette);
}

}  // namespace

MessageView::MessageView(const QUrl& baseAddress, QWidget* parent)
    : QTextBrowser(parent), baseAddress_(baseAddress) {
    setObjectName(QStringLiteral("webView"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    document()->setBaseUrl(baseAddress_);
    // The system font at the size of the panel's other texts, on every platform.
    document()->setDefaultFont(controls::Tools::Font(kMessageFontSize, false));
    document()->setDefaultStyleSheet(kMessageStyle);
    controls::Tools::DarkenScrollBar(*verticalScrollBar());
    document()->setDocumentMargin(0);
}

// The message area at its largest, beside a scroll bar, which a picture must not push aside.
QSize MessageView::PictureRoom() const {
    return {kMessageArea.width() - verticalScrollBar()->sizeHint().width(), kMessageArea.height()};
}

// A refusal is an empty value rather than none: given none, the document would read a local file itself.
QVariant MessageView::loadResource(int type, const QUrl& name) {
    if (type != QTextDocument::ImageResource) return QVariant::fromValue(QByteArray());
    const QUrl address = Resolved(name);
    std::optional<QByteArray> bytes;
    if (address.scheme() == u"data") bytes = DataAddressBytes(address);
    if (const auto fetched = images_.constFind(address); fetched != images_.cend()) bytes = *fetched;
    return bytes ? Picture(*bytes, devicePixelRatioF(), PictureRoom()) : QImage();
}

MessagePanel::MessagePanel(Services services, int id, const QString& title, const QString& html,
                           bool showCheckBox)
    : QWidget(nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
      services_(std::move(services)),
      id_(id),
      html_(html) {
    setObjectName(QStringLiteral("NotificationsUI"));
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_MacAlwaysShowToolWindow);  // the program is never the active one
    SetColours(*this, colours::Gray40, colours::TextWhite);
    resize(kPanelSize);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(14);
    auto* lblTitle = new QLabel(title, this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(controls::Tools::Font(18, true));
    lblTitle->setWordWrap(true);
    SetColours(*lblTitle, colours::Gray40, kTitleColour);
    layout->addWidget(lblTitle);

    webView_ = new MessageView(services_.baseAddress, this);
    SetColours(*webView_, colours::Gray40, colours::TextWhite);
    connect(webView_, &QTextBrowser::anchorClicked, this, &MessagePanel::OpenLink);
    layout->addWidget(webView_, 1);

    auto* row = new QHBoxLayout;
    if (showCheckBox && id_ != kUpdateNoticeId) {
        chkDoNotDisplayAgain_ = new QCheckBox(tr("Don't show this message again"), this);
        chkDoNotDisplayAgain_->setObjectName(QStringLiteral("chkDoNotDisplayAgain"));
        chkDoNotDisplayAgain_->setFocusPolicy(Qt::NoFocus);
        chkDoNotDisplayAgain_->setFont(controls::Tools::Font(13, false));
        row->addWidget(chkDoNotDisplayAgain_);
    }
    row->addStretch();
    auto* cmdClose = controls::Tools::CreateButton(100, 30, tr("Close"), 13, colours::TextWhite, true, this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setFocusPolicy(Qt::NoFocus);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(cmdClose);
    layout->addLayout(row);

    FetchImages(html);
    if (fetches_.isEmpty()) ShowLoaded();
}

// A panel closed while its images load leaves no fetch behind to call it back.
MessagePanel::~MessagePanel() {
    for (const auto& reply : fetches_) {
        if (!reply) continue;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void MessagePanel::FetchImages(const QString& html) {
    QList<QUrl> wanted;
    for (const QUrl& image : ImagesOf(html)) {
        const QUrl address = webView_->Resolved(image);
        if (IsWebAddress(address) && !wanted.contains(address)) wanted.append(address);
    }
    wanted = wanted.mid(0, kMaxFetchedImages);
    for (const QUrl& address : wanted) {
        QNetworkRequest request(address);
        request.setTransferTimeout(static_cast<int>(std::chrono::milliseconds(kImageTimeout).count()));
        QNetworkReply* reply = services_.network.get(request);
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
            if (received > kMaxImageBytes || total > kMaxImageBytes) reply->abort();
        });
        connect(reply, &QNetworkReply::finished, this, [this, reply] { ImageFetched(reply); });
        fetches_.append(reply);
    }
}

void MessagePanel::ImageFetched(QNetworkReply* reply) {
    reply->deleteLater();
    fetches_.removeAll(reply);
    const QByteArray bytes = reply->read(kMaxImageBytes + 1);
    if (reply->error() == QNetworkReply::NoError && bytes.size() <= kMaxImageBytes)
        webView_->AddImage(reply->request().url(), bytes);
    if (fetches_.isEmpty()) ShowLoaded();
}

void MessagePanel::ShowLoaded() {
    webView_->setHtml(html_);
    FitPicturesInto(*webView_->document(), webView_->PictureRoom());
    loaded_ = true;
    FitHeightToMessage();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
}

// A short message gets a short panel; a long one scrolls in a panel of the largest height.
void MessagePanel::FitHeightToMessage() {
    ensurePolished();
    layout()->activate();
    QTextDocument& message = *webView_->document();
    message.setTextWidth(webView_->viewport()->width());
    const int chrome = height() - webView_->height();
    const int wanted =
        chrome + static_cast<int>(std::ceil(message.size().height())) + 2 * webView_->frameWidth();
    resize(width(), std::clamp(wanted, kMinimumHeight, kMaximumHeight));
}

void MessagePanel::OpenLink(const QUrl& link) {
    const QUrl address = webView_->Resolved(link);
    if (link.toString().startsWith(u'#')) return webView_->scrollToAnchor(link.fragment());
    if (MayOpenOutside(address) && services_.processes.OpenUrl(address.toString(QUrl::FullyEncoded))) return;
    services_.shell.ShowAlert(address.toDisplayString(), tr("The link could not be opened"));
}

void MessagePanel::closeEvent(QCloseEvent* event) {
    if (id_ != kUpdateNoticeId && chkDoNotDisplayAgain_ && chkDoNotDisplayAgain_->isChecked())
        emit HiddenForGood(id_);
    QWidget::closeEvent(event);
}

// Without a title bar the panel needs an edge of its own against whatever lies behind it.
void MessagePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colours::Gray40);
    painter.setPen(colours::Gray100);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace pellimor::app
