// "Графік": a run's picture drawn on a plot that zooms with the wheel, pans by dragging and fits on a
// double click; a legend, axis titles, numbers with the program's decimal separator, notes under it; its
// context menu saves PNG, SVG or PDF and copies the image. The only place that knows the plot library.
#pragma once

#include <QWidget>

#include "topics/linear_programming.h"
#include "runs/Picture.h"

class QCustomPlot;
class QLabel;

class PlotView : public QWidget {
    Q_OBJECT
public:
    explicit PlotView(QWidget* parent);

    // Draws `picture` in place of the one shown (an empty picture: the hint to run).
    void Show(Picture picture);
    void Clear();
    const Picture& Shown() const { return picture_; }
    QCustomPlot* Plot() const { return plot_; }
    QLabel* Notes() const { return notes_; }

    // The whole picture in view.
    void Fit();
    // Writes the plot as PNG, SVG or PDF, chosen by the file's suffix; width and height in pixels (0: as
    // shown). False when the suffix is none of them or the file cannot be written.
    bool Save(const QString& fileName, int width = 0, int height = 0);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Draw();
    void ShowMenu(const QPoint& at);
    void AskSave(const QString& suffix, const QString& filter);

    QCustomPlot* plot_;
    QLabel* notes_;
    Picture picture_;
};

// The graphical method of the linear-programming page on `view`.
void ShowLineprogPicture(PlotView& view, const LinearProgrammingPicture& picture);

// Draws `picture` into a file as PlotView::Save does, with no window shown (a QApplication must exist;
// the offscreen platform will do). False when the file cannot be written.
bool SavePictureFile(const Picture& picture, const QString& fileName, int width = 900, int height = 600);
