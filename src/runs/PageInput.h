// What the formula pages read before they run a method: the ends A and B and the chosen list position.
#pragma once

#include <cstddef>
#include <string>

// A field read as a whole number ("'1.5' is not a valid integer value" otherwise), widened to a real.
double ReadWholeEnd(const std::string& text);

// Raises MethodNotChosen unless `position` selects one of `count` list items (-1: the text was typed over).
void CheckMethodChosen(int position, std::size_t count);
