#include "shell/TForm.h"

TForm::TForm(const QString& className, QSize designedSize) {
    setObjectName(className);
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(designedSize);
}
