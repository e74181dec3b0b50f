#include "shell/TForm.h"

TForm::TForm(const QString& className, QSize designedSize) {
    setObjectName(className);
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(designedSize);
}

void TForm::BindResultLog(QPlainTextEdit* memo) {
    resultLines_ = std::make_unique<MemoLines>(memo);
    SetResultLog(*resultLines_);
}
