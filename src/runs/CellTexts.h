// The texts of a page's grid as its string grid keeps them: rows of cell texts that may reach past the
// visible size, since a reduction hides cells but keeps their texts.
#pragma once

#include <string>
#include <vector>

#include "platform/Extended.h"

using CellRows = std::vector<std::vector<std::string>>;  // [row][column]

// The text of a cell, visible or not; "" where nothing was ever written.
const std::string& CellText(const CellRows& rows, int row, int column);
// Writes a cell's text, growing the rows as needed (row and column are not negative).
void PutCellText(CellRows& rows, int row, int column, const std::string& text);

// A cell read as a number: empty is 0; either decimal separator; any other text raises NotANumber, a value
// beyond the 64-bit range NumberOutOfRange, both naming `where` (the table, row and column) and the text.
double ReadCellNumber(const std::string& text, const std::string& where);
Extended ReadCellExtended(const std::string& text, const std::string& where);
// The same for a value that must be there: empty is not a number either.
Extended ReadRequiredExtended(const std::string& text, const std::string& where);
double ReadRequiredNumber(const std::string& text, const std::string& where);
