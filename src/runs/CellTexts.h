// The texts of a page's grid as its string grid keeps them: rows of cell texts that may reach past the
// visible size, since a reduction hides cells but keeps their texts.
#pragma once

#include <string>
#include <vector>

using CellRows = std::vector<std::vector<std::string>>;  // [row][column]

// The text of a cell, visible or not; "" where nothing was ever written.
const std::string& CellText(const CellRows& rows, int row, int column);
// Writes a cell's text, growing the rows as needed (row and column are not negative).
void PutCellText(CellRows& rows, int row, int column, const std::string& text);
