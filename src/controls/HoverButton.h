#pragma once
// The flat, borderless image button of the program's panels. A grey highlight appears behind it as soon as
// the pointer enters and fades out in steps once the pointer has left, or five seconds after it entered.
// It carries what the panel that made it reads back in its click handler: a preset, a masking tool, an
// action, and the row and group that hold it.

#include <QColor>
#include <QPushButton>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

#include "engine/Action.h"
#include "platform/Clock.h"

namespace pellimor::controls {

class HoverButton : public QPushButton {
    Q_OBJECT
  public:
    static constexpr int StartAlpha = 65;
    static constexpr auto kFadeInterval = std::chrono::milliseconds(15);

    // A button of a fixed size; imageName is an icon resource, drawn in the panels' light ink, or blank for a
    // button without an image.
    HoverButton(int width, int height, platform::Clock& clock, const QString& fullPresetPath,
                const QString& toolTip, const QString& imageName, QWidget* parent = nullptr);
    ~HoverButton() override;

    // The preset's own name: the last piece of FullPresetPath.
    QString GetPresetName() const;

    const QString& ImageName() const { return imageName_; }
    // The alpha of the grey highlight behind the image: StartAlpha on entry, 0 when there is none.
    int HighlightAlpha() const { return alpha_; }
    bool IsFading() const;
    // Whether it draws its focus ring: it has the focus, which the user moves with the keyboard. A button
    // takes the focus only where its panel lets Tab reach it.
    bool ShowsFocus() const;

    // Where the title stands, and in which colour; without one, in the panels' light ink.
    Qt::Alignment TitleAlignment = Qt::AlignCenter;
    std::optional<QColor> TitleColour;

    QWidget* RowView = nullptr;
    QWidget* GroupView = nullptr;
    QString FullPresetPath;
    QString ToolName;
    QString SubToolName;
    QString MaskingOption;
    engine::Action Action;

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void FadeStep();

    std::unique_ptr<platform::Timer> fadeTimer_;
    platform::Stopwatch hoverStopwatch_;
    QString imageName_;
    int alpha_ = 0;
};

}  // namespace pellimor::controls
