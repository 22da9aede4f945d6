#pragma once
// The checks with the program's maker: a news check, which may hand the user a message, and an update
// check, which says whether a newer version exists. Each is one GET over HTTP that carries the program's
// version and platform, answered by a JSON object (docs/news-and-updates.md). A check returns at once and
// shows what its reply asks for once the reply is in; a network failure ends it quietly.

#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

#include <array>
#include <chrono>
#include <functional>
#include <optional>

#include "app/UpdateChecks.h"

namespace pellimor::engine {
class Globals;
}

namespace pellimor::app {

class NewsAndUpdates final : public QObject, public UpdateChecks {
    Q_OBJECT
  public:
    static constexpr auto kDefaultTimeout = std::chrono::seconds(15);
    // No message of the maker's comes near this; a larger reply is no reply.
    static constexpr qint64 kMaxReplyBytes = 1024 * 1024;

    struct Services {
        QUrl newsAddress;
        QUrl updateAddress;
        std::chrono::milliseconds timeout = kDefaultTimeout;
    };
    // The maker's two services, as the build names them.
    static Services BuiltInServices();

    NewsAndUpdates(engine::Globals& globals, Services services);
    ~NewsAndUpdates() override;

    void CheckForUpdate(bool manual) override;
    void CheckForNews() override;

    // A service's address with the program's record in its query, as form-encoded compact JSON.
    QUrl RequestAddress(const QUrl& service) const;
    // The first three parts of a dotted version, as whole numbers; none when there are fewer.
    static std::optional<std::array<int, 3>> VersionNumbers(const QString& version);

  private:
    // Calls back with the reply's body, or with the empty text when the request failed in any way.
    void GetWebPage(const QUrl& url, std::function<void(const QString& body)> done);
    void ShowNews(const QString& reply);
    void ShowUpdate(const QString& reply, bool manual);

    engine::Globals& globals_;
    Services services_;
    QNetworkAccessManager network_;
};

}  // namespace pellimor::app
