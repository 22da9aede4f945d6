/*
 * Lays out a heading, a description and a fixed note in one centred column, with a button below
 * them when the caller gave a link text. The widgets belong to the page through their Qt parents,
 * and a click on the button is passed on as LinkClicked, so the page's owner decides where it
 * leads.
 */
#include "app/PlaceholderPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/AppColors.h"
#include "controls/Tools.h"

namespace pellimor::app {
namespace {

constexpr int kTextWidth = 520;

// The colour goes into the label's own copy of the palette, so other widgets keep theirs. The text
// wraps, which makes the label's height depend on the column's width.
QLabel* Text(const QString& text, int fontSize, bool bold, const QColor& colour, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(controls::Tools::Font(fontSize, bold));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

}  // namespace

PlaceholderPage::PlaceholderPage(const QString& heading, const QString& description, const QString& linkText,
                                 QWidget* parent)
    : QWidget(parent) {
    // The text stands in a column of its own width in the middle of the page, at any window size.
    auto* column = new QWidget(this);
    column->setFixedWidth(kTextWidth);
    auto* texts = new QVBoxLayout(column);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(12);
    auto* headingLabel = Text(heading, 17, true, controls::AppColors::TextWhite, column);
    headingLabel->setObjectName(QStringLiteral("lblHeading"));
    texts->addWidget(headingLabel);
    auto* descriptionLabel = Text(description, 13, false, controls::AppColors::TextWhite, column);
    descriptionLabel->setObjectName(QStringLiteral("lblDescription"));
    texts->addWidget(descriptionLabel);
    texts->addWidget(
        Text(tr("This page comes with a later version."), 12, false, controls::AppColors::Gray150, column));
    // An empty link text, the default, leaves out both the gap and the button.
    if (!linkText.isEmpty()) {
        texts->addSpacing(8);
        auto* link = controls::Tools::CreateButton(220, 32, linkText, 13, controls::AppColors::TextWhite,
                                                   true, column);
        link->setObjectName(QStringLiteral("btnPageLink"));
        connect(link, &QPushButton::clicked, this, &PlaceholderPage::LinkClicked);
        texts->addWidget(link, 0, Qt::AlignHCenter);
    }

    // Stretches rather than an alignment, so that the wrapped lines get the height that they need.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(column);
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Spare height is shared 2 to 3 above and below: of 500 spare points, 200 go above, so the
    // column stands a little higher than the middle.
    layout->addStretch(2);
    layout->addLayout(row);
    layout->addStretch(3);
}

}  // namespace pellimor::app
