/*
 * Builds the whole dialog in its constructor: first the picture and the labels, then the layouts
 * that place them, then the button. The picture is painted in code, so no image file is needed.
 * The button just accepts the dialog, while the help link accepts it and then opens the help
 * window under the dialog's parent.
 */
#include "shell/about_box.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/help_window.h"
#include "widgets/error_handler.h"
#include "widgets/help_browser.h"

namespace {
QPixmap ProgramPicture() {
    QPixmap picture(64, 64);
    picture.fill(QColor(0x00, 0x60, 0x80));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    // A size in pixels, not points, keeps the sign at 48 of the square's 64 pixels whatever the
    // screen's resolution.
    font.setPixelSize(48);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("∫"));
    return picture;
}
}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutBox");
    setWindowTitle(QStringLiteral("Про програму"));

    const auto addLabel = [this](const char* name, const QString& text) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setPixmap(ProgramPicture());
    ProgramIcon->setAlignment(Qt::AlignTop);
    ProductName = addLabel("ProductName", QStringLiteral("Тервалан"));
    QFont big = ProductName->font();
    // Scales the font the label inherited, so 10 points become 15; this needs a font sized in
    // points, since pointSizeF() gives -1 for one sized in pixels.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    ProductName->setFont(big);
    Version = addLabel("Version", QStringLiteral("Версія %1").arg(QLatin1String(TERVALAN_VERSION)));
    Description = addLabel("Description",
                           QStringLiteral("Навчальна програма з чисельних методів: сім тем, кожна з довідкою та прикладами."));
    Description->setWordWrap(true);
    Licence = addLabel("Licence", QStringLiteral("Ліцензія: GNU GPL версії 3 або новішої (GPL-3.0-or-later)"));
    Licence->setWordWrap(true);
    // qVersion() names the Qt library loaded at run time, which may be newer than the one the
    // program was built with.
    QtVersion = addLabel("QtVersion", QStringLiteral("Працює на Qt %1").arg(QLatin1String(qVersion())));
    HelpLink = new QLabel(QStringLiteral("<a href=\"help:contents\">Зміст довідки</a>"), this);
    HelpLink->setObjectName("HelpLink");
    HelpLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(HelpLink, &QLabel::linkActivated, this, [this] {
        // The box closes first, since an open modal dialog would keep input from the help window.
        // The link's address is not read: any activation goes to the contents.
        accept();
        Guarded([this] { ShowHelpWindow(parentWidget(), kHelpContents); });
    });

    auto* texts = new QVBoxLayout;
    for (QLabel* label : {ProductName, Version, Description, Licence, QtVersion, HelpLink}) texts->addWidget(label);
    texts->addStretch();
    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(ProgramIcon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);

    auto* buttons = new QDialogButtonBox(this);
    OKButton = buttons->addButton(QStringLiteral("Гаразд"), QDialogButtonBox::AcceptRole);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The layout fixes the dialog at its preferred size, so this width decides where the wrapped
    // labels break: at 7 pixels a character it is 336 pixels.
    Description->setMinimumWidth(fontMetrics().averageCharWidth() * 48);
}
