/*
 * Asks two web services for news and for a newer version, and turns their JSON answers into
 * messages shown through globals_. A check builds its address with RequestAddress and hands
 * GetWebPage a callback; once the reply ends, the callback passes the body to ShowNews or
 * ShowUpdate, which read it with the parsers below before they show it. An empty body stands for a
 * failed request and stops there.
 */
#include "app/NewsAndUpdates.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringList>

#include <cmath>
#include <limits>

#include "engine/Globals.h"

namespace pellimor::app {
namespace {

// The id of the update notice, which can never be hidden: the user hears of every new version.
constexpr int kUpdateNoticeId = 0;

// The query item of the record: "?i=" joins it to a service's address, "&i=" to a query that it has.
const QString kRecordItem = QStringLiteral("i");

namespace member {
// QJsonObject compares names by exact spelling and case, so these must match what the services
// use. AppVersion and OS go out in the record; the rest are read from replies.
const QString AppVersion = QStringLiteral("AppVersion");
const QString OS = QStringLiteral("OS");
const QString ShowMessage = QStringLiteral("ShowMessage");
const QString MessageId = QStringLiteral("MessageId");
const QString Title = QStringLiteral("Title");
const QString Html = QStringLiteral("Html");
const QString OfferHide = QStringLiteral("OfferHide");
const QString UpdateAvailable = QStringLiteral("UpdateAvailable");
const QString Version = QStringLiteral("Version");
}  // namespace member

struct NewsMessage {
    int id;
    QString title;
    QString html;
    bool offerHide;
};

struct UpdateReply {
    bool available;
    QString version;
    QString html;
};

std::optional<QJsonObject> ReadObject(const QString& reply) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(reply.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    return document.object();
}

// JSON numbers arrive as doubles: 7 and 7.0 give 7, while 7.5, 3000000000 and the text "7" give
// none. The range is tested before the cast, which is undefined for a double that int cannot hold.
std::optional<int> WholeNumber(const QJsonValue& value) {
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    if (number != std::trunc(number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(number);
}

// The message that a news reply hands the user; none when it has none or is not a complete one.
std::optional<NewsMessage> ReadNews(const QString& reply) {
    const auto object = ReadObject(reply);
    // A missing flag, or one that is not a boolean, counts as false.
    if (!object || !(*object)[member::ShowMessage].toBool(false)) return std::nullopt;
    const auto id = WholeNumber((*object)[member::MessageId]);
    const QJsonValue title = (*object)[member::Title];
    const QJsonValue html = (*object)[member::Html];
    const QJsonValue offerHide = (*object)[member::OfferHide];
    if (!id || !title.isString() || !html.isString() || !offerHide.isBool()) return std::nullopt;
    return NewsMessage{*id, title.toString(), html.toString(), offerHide.toBool()};
}

// None when the reply cannot be read: not an object, no flag, or an update without its notice.
std::optional<UpdateReply> ReadUpdate(const QString& reply) {
    const auto object = ReadObject(reply);
    if (!object) return std::nullopt;
    const QJsonValue available = (*object)[member::UpdateAvailable];
    if (!available.isBool()) return std::nullopt;
    if (!available.toBool()) return UpdateReply{false, {}, {}};
    const QJsonValue html = (*object)[member::Html];
    if (!html.isString()) return std::nullopt;
    // Version is optional: without it the notice still shows, under the short title that
    // UpdateTitle falls back to.
    return UpdateReply{true, (*object)[member::Version].toString(), html.toString()};
}

// The version as the services expect it: three whole numbers; any other version goes as it is.
QString FormatVersionString(const QString& version) {
    const auto numbers = NewsAndUpdates::VersionNumbers(version);
    if (!numbers) return version;
    return QStringLiteral("%1.%2.%3").arg((*numbers)[0]).arg((*numbers)[1]).arg((*numbers)[2]);
}

// "v1.3.0 is ready"; the prefix alone when the reply's version cannot be read.
QString UpdateTitle(const QString& version) {
    const QString prefix = QStringLiteral("v");
    const auto numbers = NewsAndUpdates::VersionNumbers(version);
    if (!numbers) return prefix;
    return prefix + QObject::tr("%1.%2.%3 is ready").arg((*numbers)[0]).arg((*numbers)[1]).arg((*numbers)[2]);
}

}  // namespace

NewsAndUpdates::Services NewsAndUpdates::BuiltInServices() {
    return {QUrl(QStringLiteral(PELLIMOR_NEWS_URL)), QUrl(QStringLiteral(PELLIMOR_UPDATE_URL))};
}

NewsAndUpdates::NewsAndUpdates(engine::Globals& globals, Services services)
    : globals_(globals), services_(std::move(services)) {}

// A reply that ends while the manager goes must not call back into a half-destroyed object.
NewsAndUpdates::~NewsAndUpdates() {
    // network_ is the parent of its replies and is destroyed after this body, but before the
    // QObject base that would cut the connections by itself.
    for (QNetworkReply* reply : network_.findChildren<QNetworkReply*>())
        reply->disconnect(this);
}

void NewsAndUpdates::CheckForNews() {
    if (services_.newsAddress.isEmpty()) return;
    GetWebPage(RequestAddress(services_.newsAddress), [this](const QString& reply) {
        if (!reply.isEmpty()) ShowNews(reply);
    });
}

void NewsAndUpdates::CheckForUpdate(bool manual) {
    if (services_.updateAddress.isEmpty()) return;
    GetWebPage(RequestAddress(services_.updateAddress), [this, manual](const QString& reply) {
        if (!reply.isEmpty()) ShowUpdate(reply, manual);
    });
}

void NewsAndUpdates::ShowNews(const QString& reply) {
    const auto news = ReadNews(reply);
    if (news) globals_.ShowHTMLMsg(news->id, news->title, news->html, news->offerHide);
}

void NewsAndUpdates::ShowUpdate(const QString& reply, bool manual) {
    const auto update = ReadUpdate(reply);
    // An unreadable answer is reported for both kinds of check; manual matters when the version is
    // already the newest, where an automatic check stays quiet.
    if (!update)
        return globals_.ShowMsg(tr("The answer of the update service made no sense. Please try again later."),
                                tr("The update information could not be read"));
    if (update->available)
        return globals_.ShowHTMLMsg(kUpdateNoticeId, UpdateTitle(update->version), update->html, false);
    if (manual)
        globals_.ShowMsg(tr("You have the newest version, %1.").arg(globals_.info().AppVersion),
                         tr("Pellimor is up to date"));
}

// With version 2.4.1, OS "Win 11" and a service query of "a=1", the query becomes
// a=1&i=%7B%22AppVersion%22%3A%222.4.1%22%2C%22OS%22%3A%22Win+11%22%7D.
QUrl NewsAndUpdates::RequestAddress(const QUrl& service) const {
    const engine::PlmInfo& info = globals_.info();
    const QJsonObject record{{member::AppVersion, FormatVersionString(info.AppVersion)},
                             {member::OS, info.OS}};
    QByteArray encoded =
        QUrl::toPercentEncoding(QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact)));
    // Form encoding writes a space as a plus. A plus in the data is already %2B here and a percent
    // sign %25, so %20 can stand for nothing but a space.
    encoded.replace("%20", "+");

    QUrl address = service;
    QString query = address.query(QUrl::FullyEncoded);
    if (!query.isEmpty()) query += u'&';
    // StrictMode takes the text as already encoded, so its percent signs are not encoded a second
    // time.
    address.setQuery(query + kRecordItem + u'=' + QString::fromLatin1(encoded), QUrl::StrictMode);
    return address;
}

std::optional<std::array<int, 3>> NewsAndUpdates::VersionNumbers(const QString& version) {
    const QStringList parts = version.split(u'.');
    if (parts.size() < 3) return std::nullopt;
    std::array<int, 3> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        bool whole = false;
        numbers[i] = parts[static_cast<qsizetype>(i)].toInt(&whole);
        if (!whole || numbers[i] < 0) return std::nullopt;
    }
    return numbers;
}

void NewsAndUpdates::GetWebPage(const QUrl& url, std::function<void(const QString&)> done) {
    QNetworkRequest request(url);
    request.setTransferTimeout(static_cast<int>(services_.timeout.count()));
    QNetworkReply* reply = network_.get(request);
    // Stops an oversized download early. The total is -1 while the server has not told the size,
    // so the bytes received are tested as well. abort() leads to the finished handler below, which
    // then sees an error.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > kMaxReplyBytes || total > kMaxReplyBytes) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [reply, done = std::move(done)] {
        reply->deleteLater();
        // One byte past the limit is enough to tell too much from just enough: 1048576 bytes pass,
        // 1048577 do not.
        const QByteArray body = reply->read(kMaxReplyBytes + 1);
        const bool whole = reply->error() == QNetworkReply::NoError && body.size() <= kMaxReplyBytes;
        done(whole ? QString::fromUtf8(body) : QString());
    });
}

}  // namespace pellimor::app
