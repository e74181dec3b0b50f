// Shared by the page tests: typing into a cell as the student does, reading a grid row or the output box.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>

#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "widgets/error_handler.h"
#include "widgets/string_grid.h"

// Every page test's start: numbers written with a decimal point, and the messages the pages would show in
// their message boxes collected in `messages` instead.
inline void CollectMessages(QStringList& messages) {
    SetDecimalSeparator(".");
    SetErrorMessageSink([&messages](const QString& text) { messages << text; });
}

// Types into a cell through its editor, then Enter.
inline void Type(StringGrid* grid, int column, int row, const QString& text) {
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

inline QStringList Row(const StringGrid* grid, int row) {
    QStringList texts;
    for (int c = 0; c < grid->ColCount(); ++c) texts << grid->Cell(c, row);
    return texts;
}

// The message a page shows for an error of `kind` (`point`: where the formula failed, as "x=0").
inline QString ErrorMessage(ErrorKind kind, const std::string& argument = {}, const std::string& point = {}) {
    const Error error(kind, argument);
    return QString::fromStdString(point.empty() ? error.what() : ErrorAtFormulaPoint(error, point).what());
}

// The output box's lines (none when it is empty).
inline QStringList Lines(const QPlainTextEdit* memo) {
    return memo->toPlainText().isEmpty() ? QStringList() : memo->toPlainText().split('\n');
}
