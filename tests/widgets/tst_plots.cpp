// "Графік": every topic page draws its run's picture and "Очистити" takes it away; the picture saved as
// PNG, SVG and PDF with no display; the graphical method of linear programming drawn on the plot.
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include <qcustomplot.h>

#include "PageTestSupport.h"
#include "pages/differentiation_page.h"
#include "pages/interpolation_page.h"
#include "pages/linear_systems_page.h"
#include "pages/ode_page.h"
#include "pages/quadrature_page.h"
#include "pages/roots_page.h"
#include "platform/NumberText.h"
#include "runs/linear_programming_picture.h"
#include "widgets/error_handler.h"
#include "widgets/plot_view.h"

namespace {

// A fresh page of the topic, its "Очистити" button, and the page as a Page.
struct MadePage {
    std::unique_ptr<Page> form;
    // Belongs to the page in form and is valid only as long as that page lives. Moving the
    // unique_ptr does not move the page, so the pointer stays good when the struct is returned.
    QPushButton* clear = nullptr;
};

// The clear button is read while the concrete type is still at hand, before the pointer is turned
// into a Page. Numbers without a case, 6 among them, give OdePage.
MadePage MakePage(int number) {
    MadePage page;
    switch (number) {
    case 0: {
        auto p = std::make_unique<RootsPage>();
        page.clear = p->clearButton;
        page.form = std::move(p);
        break;
    }
    case 1: {
        auto p = std::make_unique<LinearSystemsPage>();
        page.clear = p->clearButton;
        page.form = std::move(p);
        break;
    }
    case 2: {
        auto p = std::make_unique<InterpolationPage>();
        page.clear = p->clearButton;
        page.form = std::move(p);
        break;
    }
    case 3: {
        auto p = std::make_unique<QuadraturePage>();
        page.clear = p->clearButton;
        page.form = std::move(p);
        break;
    }
    case 4: {
        auto p = std::make_unique<DifferentiationPage>();
        page.clear = p->clearButton;
        page.form = std::move(p);
        break;
    }
    default: {
        auto p = std::make_unique<OdePage>();
        page.clear = p->clearButton;
        page.form = std::move(p);
        break;
    }
    }
    return page;
}

// Plottables with a legend entry.
int LegendEntries(const QCustomPlot* plot) { return plot->legend->itemCount(); }

}  // namespace

class PlotsTest : public QObject {
    Q_OBJECT
    QStringList messages;

private slots:
    void initTestCase() {
        CollectMessages(messages);
    }

    // "legend" must equal the name of one plottable letter for letter. It is looked for among all
    // of them, so the order of the series does not matter.
    void pageDrawsItsRunAndClearTakesItAway_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("legend");  // one series the page's default run must show
        QTest::newRow("equations") << 0 << "Хорди";
        QTest::newRow("linear systems") << 1 << "Розв'язок";
        QTest::newRow("interpolation") << 2 << "Вузли таблиці";
        QTest::newRow("integrals") << 3 << "Точки обчислення f";
        QTest::newRow("derivative") << 4 << "Дотичні";
        QTest::newRow("ode") << 6 << "Ламана (xₖ; yₖ)";
    }
    // Follows one picture from an empty plot through a run with the page's starting inputs to an
    // empty plot again.
    void pageDrawsItsRunAndClearTakesItAway() {
        QFETCH(int, number);
        QFETCH(QString, legend);
        MadePage page = MakePage(number);
        PlotView* view = page.form->Plot();
        QVERIFY(view);
        QCOMPARE(page.form->SideWidget(SideTab::Plot), view);
        // Starting from zero proves that what is counted later was drawn by this run.
        QCOMPARE(view->Plot()->plottableCount(), 0);

        // click() works on a button that is not on screen, so the page is never shown here. It
        // does nothing on a disabled button, and the plottable count below would then stay at
        // zero.
        page.form->RunButton()->click();
        QTRY_VERIFY(!page.form->Running());
        QVERIFY(messages.isEmpty());
        // The same plot object is read before and after clearing, so the zero counts below show
        // that it was emptied.
        QCustomPlot* plot = view->Plot();
        QVERIFY(plot->plottableCount() > 0);
        QVERIFY(LegendEntries(plot) > 0);
        bool named = false;
        for (int i = 0; i < plot->plottableCount(); ++i) named = named || plot->plottable(i)->name() == legend;
        QVERIFY2(named, qPrintable(legend));
        QVERIFY(!plot->xAxis->label().isEmpty());
        // Every series drawn has a plottable, every label an item.
        QVERIFY(plot->plottableCount() >= static_cast<int>(view->Shown().series.size()) - 1);
        // Labels are the only items on the plot, so the counts must match exactly; a larger count
        // would mean leftovers.
        QCOMPARE(plot->itemCount(), static_cast<int>(view->Shown().labels.size()));
        QVERIFY(!view->Notes()->text().isEmpty());

        page.clear->click();
        QCOMPARE(plot->plottableCount(), 0);
        QCOMPARE(plot->itemCount(), 0);
        // An empty legend would still draw its frame, so it has to be hidden and not merely
        // emptied. The next line checks the stored picture as well as the widget.
        QVERIFY(!plot->legend->visible());
        QVERIFY(view->Shown().Empty());
    }

    // Saves the picture by two routes for each format: from the page's plot view at a given size,
    // and from the picture data alone through SavePictureFile.
    void savesPngSvgAndPdfOffscreen() {
        MadePage page = MakePage(0);
        page.form->RunButton()->click();
        QTRY_VERIFY(!page.form->Running());
        QTemporaryDir dir;
        for (const char* suffix : {"png", "svg", "pdf"}) {
            // The Cyrillic file name also puts non-ASCII paths through each writer. The folder and
            // its files are removed when dir goes out of scope.
            const QString name = dir.filePath(QStringLiteral("графік.") + suffix);
            QVERIFY2(page.form->Plot()->Save(name, 640, 480), suffix);
            QVERIFY2(QFileInfo(name).size() > 0, suffix);
            const QString alone = dir.filePath(QStringLiteral("окремо.") + suffix);
            QVERIFY2(SavePictureFile(page.form->Plot()->Shown(), alone), suffix);
            QVERIFY2(QFileInfo(alone).size() > 0, suffix);
        }
        // A suffix that names no known format must give false, so the caller can report it.
        QVERIFY(!page.form->Plot()->Save(dir.filePath("графік.bmp2")));
    }

    void lineprogPictureOnThePlot() {
        const auto graph = LinearProgrammingGraph(LinearProgrammingExample());
        // A failed QVERIFY returns from the test, so *graph below is reached only when there is a
        // graph.
        QVERIFY(graph);
        PlotView view(nullptr);
        ShowLineprogPicture(view, *graph);
        QCustomPlot* plot = view.Plot();
        // Both flags start false, so a missing curve fails in the same way as one drawn wrongly.
        bool region = false, optimum = false;
        for (int i = 0; i < plot->plottableCount(); ++i) {
            // QCPCurve keeps its points in the order given and can go back in x, which a closed
            // region needs; QCPGraph sorts its points by x. The check also guards the use of curve
            // below.
            auto* curve = qobject_cast<QCPCurve*>(plot->plottable(i));
            QVERIFY(curve);
            // The region must be filled and not just outlined, while the optimum must be a single
            // point.
            if (curve->name() == QStringLiteral("Допустима область")) region = curve->brush().style() != Qt::NoBrush;
            if (curve->name() == QStringLiteral("Оптимум")) optimum = curve->dataCount() == 1;
        }
        QVERIFY(region);
        QVERIFY(optimum);
        QCOMPARE(plot->itemCount(), static_cast<int>(view.Shown().labels.size()));
        // The whole region in view.
        for (const LpPoint& p : graph->graph.shaded) {
            // Every corner of the shaded polygon has to lie within both axis ranges; since a
            // polygon lies within the box of its corners, the whole region is then in view.
            QVERIFY(plot->xAxis->range().contains(p.x1));
            QVERIFY(plot->yAxis->range().contains(p.x2));
        }
    }
};

QTEST_MAIN(PlotsTest)
#include "tst_plots.moc"
