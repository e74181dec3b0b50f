/*
 * Draws a Picture with QCustomPlot, both in a widget and straight to a file. DrawPicture turns the
 * series and labels into curves and text items, FitPicture sets the axis ranges, and PlaceLegend
 * then finds the legend a place, which depends on those ranges and on the size of the drawing.
 * PlotView keeps the last picture so that a resize, a double click or the menu can fit it again
 * without redrawing its content. SavePictureFile runs the same steps on a temporary plot, and both
 * ways end in SavePlot, which picks the format from the file name's suffix.
 */
#include "widgets/plot_view.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSvgGenerator>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include <qcustomplot.h>

#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "runs/linear_programming_picture.h"
#include "widgets/error_handler.h"
#include "widgets/output_box.h"

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// How one role is drawn. The width and style go to the pen of each curve, while alpha is used only
// for polygon fills and dotSize only for shapes with dots.
struct RoleLook {
    QColor colour;
    double width;
    Qt::PenStyle style;
    int alpha;        // of the fill, for polygons
    double dotSize;
};

// One look per role, readable on white and in grey print: the lines differ in width and dash too.
RoleLook Look(PlotRole role) {
    switch (role) {
    case PlotRole::Function: return {QColor(0x1f, 0x4e, 0x9c), 2.2, Qt::SolidLine, 0, 6};
    case PlotRole::Axis: return {QColor(0x80, 0x80, 0x80), 1.0, Qt::SolidLine, 0, 4};
    case PlotRole::Method: return {QColor(0xc6, 0x28, 0x28), 1.5, Qt::SolidLine, 0, 6};
    case PlotRole::Second: return {QColor(0x2e, 0x7d, 0x32), 1.5, Qt::DashLine, 0, 6};
    case PlotRole::Guide: return {QColor(0x60, 0x60, 0x60), 1.0, Qt::DotLine, 0, 5};
    case PlotRole::Positive: return {QColor(0x1e, 0x88, 0xe5), 1.0, Qt::SolidLine, 70, 4};
    case PlotRole::Negative: return {QColor(0xe5, 0x39, 0x35), 1.0, Qt::SolidLine, 70, 4};
    case PlotRole::Region: return {QColor(0x43, 0xa0, 0x47), 1.0, Qt::SolidLine, 80, 4};
    case PlotRole::Result: return {QColor(0x6a, 0x1b, 0x9a), 2.0, Qt::SolidLine, 0, 10};
    case PlotRole::Node: return {QColor(0x21, 0x21, 0x21), 1.0, Qt::SolidLine, 0, 7};
    }
    // Reached only by a value that matches none of the cases above; it still gets a visible look.
    return {Qt::black, 1, Qt::SolidLine, 0, 5};
}

// The axes' numbers with the program's decimal separator, whatever the system's locale says.
QLocale NumberLocale() {
    // The separator is read when the plot is set up, so a plot made earlier keeps the locale it
    // was given. Group separators are switched off so that large tick numbers stay unbroken.
    QLocale locale = DecimalSeparator() == "," ? QLocale(QLocale::Ukrainian, QLocale::Ukraine) : QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// The parts of a point list between breaks.
std::vector<std::vector<PlotPoint>> Pieces(const std::vector<PlotPoint>& points) {
    // Starts with one open piece. A break opens a new one only if the current one has points, so
    // leading and repeated breaks add nothing: a, b, break, break, c gives {a, b} and {c}.
    std::vector<std::vector<PlotPoint>> pieces(1);
    for (const PlotPoint& p : points) {
        if (IsBreak(p)) {
            if (!pieces.back().empty()) pieces.emplace_back();
        } else {
            pieces.back().push_back(p);
        }
    }
    // Removes the piece left open by a trailing break or by an empty input, so callers never get
    // an empty piece.
    if (pieces.back().empty()) pieces.pop_back();
    return pieces;
}

QCPCurve* AddCurve(QCustomPlot* plot, const std::vector<PlotPoint>& points) {
    // The plot takes ownership of the curve through its axes. A QCPCurve joins points in the order
    // given, unlike a graph sorted by x, so vertical lines and closed outlines can be drawn.
    auto* curve = new QCPCurve(plot->xAxis, plot->yAxis);
    QVector<double> keys, values;
    keys.reserve(static_cast<qsizetype>(points.size()));
    values.reserve(static_cast<qsizetype>(points.size()));
    for (const PlotPoint& p : points) {
        keys.push_back(p.x);
        values.push_back(p.y);
    }
    curve->setData(keys, values);
    return curve;
}

void DrawSeries(QCustomPlot* plot, const PlotSeries& series) {
    const RoleLook look = Look(series.role);
    QPen pen(look.colour, look.width, look.style);
    std::vector<std::vector<PlotPoint>> parts;
    if (series.shape == PlotShape::Segments) {
        // Points are taken in pairs, each pair a curve of its own. Five points give two segments
        // and the last point is dropped; writing the test as i + 1 < size keeps it right for an
        // empty list, where size - 1 would wrap round.
        for (std::size_t i = 0; i + 1 < series.points.size(); i += 2) parts.push_back({series.points[i], series.points[i + 1]});
    } else if (series.shape == PlotShape::Dots) {
        // Dots stay together in one curve, even when there are no points. A line or polygon series
        // without points gives no curve, and so no legend entry either.
        parts.push_back(series.points);
    } else {
        parts = Pieces(series.points);
    }
    bool first = true;
    for (std::vector<PlotPoint>& part : parts) {
        // Repeating the first vertex closes the outline, which a curve wouldn't do by itself.
        if (series.shape == PlotShape::Polygons && !part.empty()) part.push_back(part.front());
        QCPCurve* curve = AddCurve(plot, part);
        curve->setPen(pen);
        if (series.shape == PlotShape::Dots) {
            curve->setLineStyle(QCPCurve::lsNone);
            curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, look.colour, look.colour, look.dotSize));
        } else if (series.shape == PlotShape::LineDots) {
            curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, pen, QBrush(Qt::white), look.dotSize));
        } else if (series.shape == PlotShape::Polygons) {
            QColor fill = look.colour;
            fill.setAlpha(look.alpha);
            curve->setBrush(fill);
        }
        curve->setName(Q(series.name));
        // One legend entry per series, none for the unnamed helpers.
        if (!first || series.name.empty()) curve->removeFromLegend();
        first = false;
    }
}

// `rightSide`: the label stands left of its point, so near the right edge it stays in view.
void DrawLabel(QCustomPlot* plot, const PlotLabel& label, bool rightSide) {
    // A point without finite coordinates has no place on the axes, so its label is left out.
    if (!std::isfinite(label.at.x) || !std::isfinite(label.at.y)) return;
    auto* text = new QCPItemText(plot);
    text->position->setType(QCPItemPosition::ptPlotCoords);
    text->position->setCoords(label.at.x, label.at.y);
    // The alignment names the edge of the text that sits on the point: aligned to the top, the
    // text hangs below it, and aligned to the right, it runs to the left.
    text->setPositionAlignment((rightSide ? Qt::AlignRight : Qt::AlignLeft) | (label.below ? Qt::AlignTop : Qt::AlignBottom));
    text->setText(Q(label.text));
    text->setColor(Look(label.role).colour.darker(120));
    QFont font = plot->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    text->setFont(font);
    // The padding lies only on the sides that face the point, 3 pixels across and 2 up or down, to
    // keep the text off the dot.
    text->setPadding(rightSide ? QMargins(0, label.below ? 2 : 0, 3, label.below ? 0 : 2)
                               : QMargins(3, label.below ? 2 : 0, 0, label.below ? 0 : 2));
    text->setClipToAxisRect(true);
}

void DrawPicture(QCustomPlot* plot, const Picture& picture) {
    // Removing the curves takes their legend entries away too, so the legend is built anew with
    // the series below.
    plot->clearPlottables();
    plot->clearItems();
    // Both branches set the scale, the ticker and the number format in full, because the same plot
    // is used for one picture after another and would otherwise keep the settings of the last one.
    if (picture.logY) {
        plot->yAxis->setScaleType(QCPAxis::stLogarithmic);
        plot->yAxis->setTicker(QSharedPointer<QCPAxisTickerLog>::create());
        plot->yAxis->setNumberFormat("eb");
        plot->yAxis->setNumberPrecision(0);
    } else {
        plot->yAxis->setScaleType(QCPAxis::stLinear);
        plot->yAxis->setTicker(QSharedPointer<QCPAxisTicker>::create());
        plot->yAxis->setNumberFormat("gb");
        plot->yAxis->setNumberPrecision(6);
    }
    for (const PlotSeries& series : picture.series) DrawSeries(plot, series);
    // Labels in the right 40 percent of the picture are turned to the left: with x from 0 to 10,
    // one at 7 is turned and one at 6 isn't. Without bounds none is turned.
    const auto box = picture.Bounds();
    for (const PlotLabel& label : picture.labels)
        DrawLabel(plot, label, box && label.at.x > box->xMin + 0.6 * (box->xMax - box->xMin));
    // An empty picture gets no axis titles, which also clears those of the picture before it.
    plot->xAxis->setLabel(picture.series.empty() ? QString() : Q(picture.xTitle));
    plot->yAxis->setLabel(picture.series.empty() ? QString() : Q(picture.yTitle));
    plot->legend->setVisible(plot->legend->itemCount() > 0);
}

// Where the legend is in the plot's layout: in the drawing's inset layout or in a row of its own under it.
bool LegendOutside(QCustomPlot* plot) { return plot->legend->layout() == plot->plotLayout(); }

// The legend in a corner of the drawing where it covers nothing drawn, else under the drawing.
void PlaceLegend(QCustomPlot* plot, const Picture& picture) {
    // Needs the axis ranges of the current picture already set, and may be called again and again:
    // the legend moves between the two layouts only when its place changes.
    QCPLegend* legend = plot->legend;
    if (legend->itemCount() == 0) return;
    QSize area = plot->axisRect()->rect().size();
    if (area.width() < 40 || area.height() < 40) area = plot->size() - QSize(60, 50);  // not laid out yet
    const QSize own = legend->minimumOuterSizeHint() + QSize(12, 12);  // with the inset's margins
    const Picture::Box box{plot->xAxis->range().lower, plot->xAxis->range().upper, plot->yAxis->range().lower,
                           plot->yAxis->range().upper};
    // The legend's size and a character's width are passed as shares of the drawing: a legend 120
    // pixels wide in a drawing of 400 counts as 0.3. The shares of the legend are capped at 1, and
    // the lower limit of one pixel keeps the divisions from meeting zero.
    const LegendPlace place =
        QuietLegendPlace(picture, box, std::min(1.0, own.width() / std::max(1.0, double(area.width()))),
                         std::min(1.0, own.height() / std::max(1.0, double(area.height()))),
                         QFontMetrics(plot->font()).averageCharWidth() / std::max(1.0, double(area.width())));
    QCPLayoutInset* inset = plot->axisRect()->insetLayout();
    if (place == LegendPlace::Outside) {
        if (!LegendOutside(plot)) {
            inset->take(legend);
            plot->plotLayout()->addElement(plot->plotLayout()->rowCount(), 0, legend);
            // The tiny stretch factor leaves spare height to the drawing instead of the legend's
            // row.
            plot->plotLayout()->setRowStretchFactor(plot->plotLayout()->rowCount() - 1, 0.001);
            legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
        }
        // As many entries a row as the width takes whole: a narrow panel stacks them, none is cut short.
        const QFontMetrics metrics(legend->font());
        // Finds the widest entry, taking the larger of its size hint and a width worked out from
        // its name, icon and margins, since every column must be able to hold it.
        int widest = 1;
        for (int i = 0; i < legend->itemCount(); ++i) {
            int text = 0;
            if (auto* entry = qobject_cast<QCPPlottableLegendItem*>(legend->item(i)))
                text = metrics.horizontalAdvance(entry->plottable()->name());
            const QMargins margins = legend->item(i)->margins();
            widest = std::max(widest, std::max(legend->item(i)->minimumOuterSizeHint().width(),
                                               text + legend->iconSize().width() + legend->iconTextPadding() +
                                                   margins.left() + margins.right()) +
                                          legend->columnSpacing());
        }
        // At least one entry's width, so the division below gives 1 or more. A plot 416 pixels
        // wide with entries of 150 gives 400 / 150, or 2 entries a row; five entries then take
        // three rows.
        const int width = std::max(plot->width() - 16, widest);
        legend->setWrap(std::clamp(width / widest, 1, legend->itemCount()));
        legend->setFillOrder(QCPLayoutGrid::foColumnsFirst, true);  // the entries laid out anew at that wrap
        return;
    }
    if (LegendOutside(plot)) {
        plot->plotLayout()->take(legend);
        // Once the legend has been taken out its row is empty, and simplify removes it so that no
        // gap stays under the drawing.
        plot->plotLayout()->simplify();
        inset->addElement(legend, Qt::AlignTop | Qt::AlignLeft);
        // Filling rows first with a wrap of 0 sets the entries in a single column.
        legend->setFillOrder(QCPLayoutGrid::foRowsFirst);
        legend->setWrap(0);
    }
    const Qt::Alignment vertical = place == LegendPlace::TopLeft || place == LegendPlace::TopRight ? Qt::AlignTop : Qt::AlignBottom;
    const Qt::Alignment horizontal = place == LegendPlace::TopLeft || place == LegendPlace::BottomLeft ? Qt::AlignLeft : Qt::AlignRight;
    // The legend is addressed as the last element of the inset layout, which holds whether it was
    // just put back or never left. Another element added after it would break this.
    inset->setInsetAlignment(inset->elementCount() - 1, vertical | horizontal);
}

// Equal units on both axes: the axis whose unit is the shorter in pixels gets a wider range about its middle.
void EqualScales(QCustomPlot* plot) {
    const QRect area = plot->axisRect()->rect();
    // Without an area the units per pixel below would divide by zero.
    if (area.width() <= 0 || area.height() <= 0) return;
    // Axis units per pixel, so the larger value belongs to the axis whose unit is the shorter on
    // screen.
    const double xUnit = plot->xAxis->range().size() / area.width(), yUnit = plot->yAxis->range().size() / area.height();
    // In a drawing far flatter (or narrower) than the picture, equal units would leave the picture a sliver
    // under its labels: there each axis keeps its own.
    constexpr double kMostWidening = 4;
    if (std::max(xUnit, yUnit) > kMostWidening * std::min(xUnit, yUnit)) return;
    // Only the other axis is changed, and it can only grow, so nothing drawn leaves the view. With
    // x and y both 0 to 10 on 500 by 250 pixels the values are 0.02 and 0.04, and x widens to -5
    // to 15.
    if (xUnit > yUnit) plot->yAxis->setScaleRatio(plot->xAxis, 1.0);
    else if (yUnit > xUnit) plot->xAxis->setScaleRatio(plot->yAxis, 1.0);
}

void FitPicture(QCustomPlot* plot, const Picture& picture) {
    const auto box = picture.Bounds();
    // With nothing to fit the axes still get a valid range; a logarithmic axis can't start at 0,
    // so it starts at 0.1.
    if (!box) {
        plot->xAxis->setRange(0, 1);
        plot->yAxis->setRange(picture.logY ? 0.1 : 0, 1);
        return;
    }
    // A margin of 5 percent on each side turns 0 to 10 into -0.5 to 10.5. When all points share
    // one x the margin is 1, because a range of zero width can't be shown.
    const double dx = box->xMax > box->xMin ? (box->xMax - box->xMin) * 0.05 : 1;
    plot->xAxis->setRange(box->xMin - dx, box->xMax + dx);
    if (picture.logY) {
        // On a logarithmic axis a margin is a factor: 0.01 to 100 becomes 0.005 to 200. The return
        // also skips equal scales, which have no meaning between a linear and a logarithmic axis.
        plot->yAxis->setRange(box->yMin / 2, box->yMax * 2);
        return;
    }
    const double dy = box->yMax > box->yMin ? (box->yMax - box->yMin) * 0.08 : 1;
    plot->yAxis->setRange(box->yMin - dy, box->yMax + dy);
    if (picture.equalScales) EqualScales(plot);
}

// The settings that don't depend on a picture, applied once to a new plot before anything is
// drawn, so that the widget and the saved files look alike.
void SetUpPlot(QCustomPlot* plot) {
    plot->setLocale(NumberLocale());
    plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    plot->legend->setVisible(false);
    QFont legendFont = plot->font();
    legendFont.setPointSizeF(legendFont.pointSizeF() * 0.85);
    plot->legend->setFont(legendFont);
    plot->legend->setBrush(QColor(255, 255, 255, 210));
    // Index 0 is the legend, which QCustomPlot puts into the inset layout by itself.
    plot->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignLeft);
    plot->xAxis->ticker()->setTickCount(6);
    plot->yAxis->ticker()->setTickCount(6);
}

// Returns false for a suffix other than png, pdf or svg and when writing fails; the caller decides
// whether that is an error. The suffix is compared in lower case, so "A.PNG" works too. A width or
// height of 0 means the plot's present size.
bool SavePlot(QCustomPlot* plot, const QString& fileName, int width, int height) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == "png") return plot->savePng(fileName, width, height);
    if (suffix == "pdf") return plot->savePdf(fileName, width, height);
    if (suffix != "svg") return false;
    const int w = width > 0 ? width : plot->width(), h = height > 0 ? height : plot->height();
    QSvgGenerator svg;
    svg.setFileName(fileName);
    svg.setSize(QSize(w, h));
    svg.setViewBox(QRect(0, 0, w, h));
    svg.setTitle(QStringLiteral("Тервалан"));
    QCPPainter painter;
    if (!painter.begin(&svg)) return false;
    plot->toPainter(&painter, w, h);
    // The drawing counts as saved only if the painter ended well and the file on disk isn't empty.
    return painter.end() && QFileInfo(fileName).size() > 0;
}

// Kept as UTF-8 bytes, which is why Draw converts it with fromUtf8.
const char* const kNoPicture = "Після обчислення тут з'явиться малюнок методу.";

}  // namespace

PlotView::PlotView(QWidget* parent) : QWidget(parent) {
    setObjectName("PlotView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    plot_ = new QCustomPlot(this);
    plot_->setObjectName("Plot");
    plot_->setMinimumSize(160, 80);  // readable, and small enough for a short window
    SetUpPlot(plot_);
    plot_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(plot_, &QWidget::customContextMenuRequested, this, &PlotView::ShowMenu);
    connect(plot_, &QCustomPlot::mouseDoubleClick, this, [this] { Fit(); });
    layout->addWidget(plot_, 1);
    notes_ = new QLabel(this);
    notes_->setObjectName("PlotNotes");
    notes_->setWordWrap(true);
    layout->addWidget(notes_);
    // Must come last, since it draws into the plot and writes into the notes label made above.
    Clear();
}

// The picture is kept, not just drawn, because Fit needs its bounds and content again at every
// resize.
void PlotView::Show(Picture picture) {
    picture_ = std::move(picture);
    Draw();
}

// An empty picture goes the normal way through Draw, which then shows the hint in the notes.
void PlotView::Clear() { Show({}); }

// Rebuilds the curves and then the notes under them: title, notes, and the hint if the picture is
// empty. The texts are escaped because the label receives them as rich text. Fit comes last, as
// the legend can be placed only once its entries exist.
void PlotView::Draw() {
    DrawPicture(plot_, picture_);
    QStringList notes;
    if (!picture_.title.empty()) notes << QStringLiteral("<b>%1</b>").arg(Q(picture_.title).toHtmlEscaped());
    for (const std::string& note : picture_.notes) notes << Q(note).toHtmlEscaped();
    if (picture_.Empty()) notes << QString::fromUtf8(kNoPicture);
    notes_->setText(notes.join(QStringLiteral("<br>")));
    Fit();
}

// The ranges are set before the legend is placed, because its place is judged against them. Any
// dragging or zooming by the user is undone here.
void PlotView::Fit() {
    FitPicture(plot_, picture_);
    PlaceLegend(plot_, picture_);
    plot_->replot();
}

// The fit waits for the next turn of the event loop, when the layout has given the plot its new
// size. Naming this view as the timer's context drops the call if the view is destroyed before
// then.
void PlotView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new shape of the drawing: its scales and the legend's corner follow it.
    if (!picture_.Empty()) QTimer::singleShot(0, this, [this] { Fit(); });
}

bool PlotView::Save(const QString& fileName, int width, int height) { return SavePlot(plot_, fileName, width, height); }

// The suffix only makes up the suggested name. The format follows the name that comes back, so a
// name ending in .pdf gives a PDF even from the PNG command, and one without a known suffix raises
// the error.
void PlotView::AskSave(const QString& suffix, const QString& filter) {
    Guarded([&] {
        const QString name = output_box::AskSaveFileName(window(), QStringLiteral("Зберегти графік"),
                                                         QStringLiteral("графік.") + suffix, filter);
        if (!name.isEmpty() && !Save(name)) Raise(ErrorKind::FileNotWritten, name.toStdString());
    });
}

void PlotView::ShowMenu(const QPoint& at) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Показати все"), this, [this] { Fit(); });
    menu.addSeparator();
    menu.addAction(QStringLiteral("Зберегти як PNG…"), this,
                   [this] { AskSave(QStringLiteral("png"), QStringLiteral("Зображення PNG (*.png)")); });
    menu.addAction(QStringLiteral("Зберегти як SVG…"), this,
                   [this] { AskSave(QStringLiteral("svg"), QStringLiteral("Векторне зображення SVG (*.svg)")); });
    menu.addAction(QStringLiteral("Зберегти як PDF…"), this,
                   [this] { AskSave(QStringLiteral("pdf"), QStringLiteral("Документ PDF (*.pdf)")); });
    menu.addAction(QStringLiteral("Копіювати зображення"), this,
                   [this] { QApplication::clipboard()->setPixmap(plot_->toPixmap()); });
    // exec returns only after the menu has closed, so the menu can live on the stack. The position
    // came from the plot, so the plot maps it to the screen.
    menu.exec(plot_->mapToGlobal(at));
}

void ShowLineprogPicture(PlotView& view, const LinearProgrammingPicture& picture) { view.Show(LineprogPlot(picture)); }

// Draws without any widget on screen. The notes aren't part of the file, only the title is, and
// the result is that of SavePlot.
bool SavePictureFile(const Picture& picture, const QString& fileName, int width, int height) {
    QCustomPlot plot;
    SetUpPlot(&plot);
    plot.resize(width, height);
    DrawPicture(&plot, picture);
    if (!picture.title.empty()) {
        // The drawing holds the first cell, so a new row is opened above it for the title. This
        // comes before the plot is laid out, so the fit below allows for the height it takes.
        plot.plotLayout()->insertRow(0);
        plot.plotLayout()->addElement(0, 0, new QCPTextElement(&plot, Q(picture.title)));
    }
    FitPicture(&plot, picture);
    plot.replot();  // laid out at its size: the scales and the legend's corner fit the file's picture
    FitPicture(&plot, picture);
    PlaceLegend(&plot, picture);
    return SavePlot(&plot, fileName, width, height);
}
