// The interpolation and differentiation pages share one form: a grid of points and a grid of query
// values, each with its count field and "Встановити", an optional method list, and "Очистити" /
// "Виконати" over the output box.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pages/page.h"
#include "runs/LabelledGrid.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ParameterGroup;
class StringGrid;
struct CompareTable;

struct PointPageDesign {
    const char* className;
    QString heading;
    const std::vector<std::string>* methods;  // the list `methodList`, or null on a page without one
    bool wrapLines;                           // long output lines wrap in the box
    // The topic's run: the point grid, the query grid, the selected list position (-1: none) and the text
    // of "Похибка даних".
    std::function<void(const LabelledGrid&, const LabelledGrid&, int, const std::string&)> run;
    const WorkedTable* example = nullptr;  // the table a fresh page starts with
    // "Порівняти методи" on the grids (a page with one method has none).
    std::function<CompareTable(const LabelledGrid&, const LabelledGrid&)> compare = nullptr;
};

class PointPage : public Page {
    Q_OBJECT
public:
    explicit PointPage(const PointPageDesign& design);

    QLabel* headingLabel;
    QLabel* pointCountLabel;
    QLineEdit* pointCountEdit;
    QPushButton* setPointsButton;
    QLabel* queryCountLabel;
    QLineEdit* queryCountEdit;
    QPushButton* setQueriesButton;
    QLabel* methodLabel = nullptr;  // only with a method list
    QComboBox* methodList = nullptr;
    QPushButton* compareButton = nullptr;  // "Порівняти методи", on a page with several methods
    QPushButton* clearButton;
    QPushButton* runButton;
    // "Параметри": the data error the checks' digits rest on (empty: the table's own rounding).
    ParameterGroup* Parameters;
    QLineEdit* dataErrorEdit;
    StringGrid* pointGrid;
    StringGrid* queryGrid;
    QPlainTextEdit* outputBox;

    void FormCreate();
    void OnRunClicked();
    void OnSetPointsClicked();
    void OnSetQueriesClicked();
    void OnClearClicked();
    void OnCompareClicked();

    // Shapes a grid to `count` columns: the labels into column 0, typed cells kept, new cells empty.
    void SetupGrid(StringGrid* grid, std::int32_t count);  // count: the columns, the header's too
    void SetupCounted(StringGrid* grid, const QLineEdit* count);  // "Встановити": count the nodes or points
    // A grid's texts (hidden ones too) and column count as the runs read them.
    static LabelledGrid GridTexts(const StringGrid* grid);

private:
    std::function<void(const LabelledGrid&, const LabelledGrid&, int, const std::string&)> run_;
    const WorkedTable* example_;
    std::function<CompareTable(const LabelledGrid&, const LabelledGrid&)> compare_;
};
