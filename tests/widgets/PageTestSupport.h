// Shared by the page tests: typing into a cell as the student does, reading a grid row or the output box.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>

#include "pages/StringGrid.h"

// Types into a cell through its editor, then Enter.
inline void Type(TStringGrid* grid, int column, int row, const QString& text) {
    QTableWidgetItem* cell = grid->item(row, column);
    QVERIFY(cell && (cell->flags() & Qt::ItemIsEditable));
    const QModelIndex index = grid->model()->index(row, column);
    grid->setCurrentCell(row, column);
    grid->editItem(cell);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(index));
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!grid->indexWidget(index));  // the editor commits and closes from the event loop
    QCOMPARE(grid->Cell(column, row), text);
}

inline QStringList Row(const TStringGrid* grid, int row) {
    QStringList texts;
    for (int c = 0; c < grid->ColCount(); ++c) texts << grid->Cell(c, row);
    return texts;
}

// The output box's lines (none when it is empty).
inline QStringList Lines(const QPlainTextEdit* memo) {
    return memo->toPlainText().isEmpty() ? QStringList() : memo->toPlainText().split('\n');
}
