#include "runs/PageInput.h"

#include "platform/Errors.h"
#include "platform/NumberText.h"

double ReadWholeEnd(const std::string& text) { return StrToInt(text); }

void CheckMethodChosen(int position, std::size_t count) {
    if (position < 0 || static_cast<std::size_t>(position) >= count) Raise(ErrorKind::MethodNotChosen);
}
