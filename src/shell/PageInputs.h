// What a student typed on a page, kept between runs of the program: the texts of the page's fields, the
// choice of its lists and the cells of its grids (hidden ones too), found by the widgets' objectNames; never
// its output. Saved when the program closes, restored when the page is first shown.
#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

class QSettings;

class QWidget;

// A page's inputs as settings keys below the page's group ("EditFormula", "Metod/index",
// "StringGrid1/cells", ...) and their values.
using PageInputs = QVariantMap;

// Every named, editable QLineEdit, every named QComboBox and every named string grid of `page`.
PageInputs CapturePageInputs(const QWidget* page);
// Puts `inputs` into the widgets they were captured from; keys that name no widget, and values that do not
// fit one, are passed over.
void ApplyPageInputs(QWidget* page, const PageInputs& inputs);

// Where the inputs are kept: the user's settings under the application's organisation and name, or a
// settings file of its own (tests). Until one is chosen, nothing is saved or restored.
void KeepInputsInProgramSettings();
void KeepInputsInFile(const QString& path);
void StopKeepingInputs();

// The store chosen above (the window's size and splitter are kept there too), or null while none is.
std::unique_ptr<QSettings> OpenKeptSettings();

// The page's inputs under its objectName (its class name), replacing what was saved before; a page
// without inputs saves nothing.
void SavePageInputs(const QWidget* page);
// The inputs saved for the page's objectName, if any, put back into the page.
void RestorePageInputs(QWidget* page);
