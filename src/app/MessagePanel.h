#pragma once
// The panel that shows one message written in HTML: the welcome message, a news message or an update
// notice. It has a title, the message, optionally a box to never show the message again, and a close
// button. It renders HTML and images but runs no scripts and reads no local file: images come from the
// message itself (data addresses) or from the web, fetched before the panel shows, so that it never shows
// half a message. Links open in the user's browser, never in the panel, and the panel never takes the
// keyboard focus from Lr.

#include <QCheckBox>
#include <QHash>
#include <QList>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

#include <chrono>

#include "platform/Desktop.h"

namespace pellimor::engine {
class Shell;
}

namespace pellimor::app {

// The browser of the panel: it takes resources only from the message and from the images fetched for it.
class MessageView final : public QTextBrowser {
  public:
    MessageView(const QUrl& baseAddress, QWidget* parent);

    QUrl Resolved(const QUrl& address) const { return baseAddress_.resolved(address); }
    void AddImage(const QUrl& address, const QByteArray& bytes) { images_.insert(address, bytes); }
    // The most that a picture takes, in points: no picture is decoded or drawn larger.
    QSize PictureRoom() const;

  protected:
    QVariant loadResource(int type, const QUrl& name) override;

  private:
    QUrl baseAddress_;
    QHash<QUrl, QByteArray> images_;
};

class MessagePanel final : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kMaxFetchedImages = 16;
    static constexpr qint64 kMaxImageBytes = 4 * 1024 * 1024;
    static constexpr auto kImageTimeout = std::chrono::seconds(10);

    struct Services {
        platform::Processes& processes;  // opens links
        engine::Shell& shell;            // says when a link cannot be opened
        QNetworkAccessManager& network;  // fetches the message's images
        QUrl baseAddress;                // relative links and images resolve against it
    };
    // Starts loading the message; the panel shows itself once the message and its images are in. An id
    // of 0 (the update notice) can never be hidden, so it never offers the box.
    MessagePanel(Services services, int id, const QString& title, const QString& html, bool showCheckBox);
    ~MessagePanel() override;

    int MsgID() const { return id_; }
    bool Loaded() const { return loaded_; }

  signals:
    // When it is closed with the box ticked.
    void HiddenForGood(int id);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void FetchImages(const QString& html);
    void ImageFetched(QNetworkReply* reply);
    void ShowLoaded();
    void FitHeightToMessage();
    void OpenLink(const QUrl& link);

    Services services_;
    int id_;
    QString html_;
    bool loaded_ = false;
    MessageView* webView_ = nullptr;
    QCheckBox* chkDoNotDisplayAgain_ = nullptr;
    QList<QPointer<QNetworkReply>> fetches_;
};

}  // namespace pellimor::app
