/*
 * Lays out a dialog of fixed size by pixel coordinates, with no layout manager, so a longer text
 * may need its rectangle changed by hand. The icon is painted in code.
 */
#include "shell/ufAbout.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {
// A QPixmap needs the application object to exist, so this can't run during static initialisation.
QPixmap ProgramPicture() {
    QPixmap picture(32, 32);
    picture.fill(QColor(0x00, 0x60, 0x80));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(24);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("∫"));
    return picture;
}
}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutBox");
    setWindowTitle(QStringLiteral("Про програму"));
    setFixedSize(298, 213);

    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    // Reaches from 8 to 169 down, which leaves 9 pixels above the button at 178. The labels are
    // children of this frame, so their coordinates count from its corner, not the dialog's.
    panel->setGeometry(8, 8, 281, 161);

    ProgramIcon = new QLabel(panel);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setGeometry(8, 8, 65, 57);
    ProgramIcon->setPixmap(ProgramPicture());
    // Stretches the 32 by 32 picture over the label's 65 by 57, so its proportions change
    // slightly.
    ProgramIcon->setScaledContents(true);

    const auto addLabel = [panel](const char* name, const QString& text, QRect bounds) {
        auto* label = new QLabel(text, panel);
        label->setObjectName(name);
        label->setGeometry(bounds);
        return label;
    };
    ProductName = addLabel("ProductName", QStringLiteral("Тервалан"), {88, 16, 180, 16});
    Version = addLabel("Version", QStringLiteral("Версія %1").arg(QLatin1String(TERVALAN_VERSION)), {88, 40, 180, 16});
    Copyright = addLabel("Copyright", QStringLiteral("Навчальна програма"), {8, 80, 260, 16});
    Comments = addLabel("Comments", QStringLiteral("Сім тем чисельних методів, кожна з довідкою та прикладами"), {8, 104, 260, 48});
    Comments->setWordWrap(true);
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    OKButton = new QPushButton(QStringLiteral("Гаразд"), this);
    OKButton->setObjectName("OKButton");
    OKButton->setGeometry(111, 178, 75, 25);
    OKButton->setDefault(true);
    // accept() ends exec() and hides the dialog without deleting it, so one object can be shown
    // repeatedly.
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}
