// What a student typed on a page, kept between runs of the program: the texts of the page's fields, the
// choice of its lists and the cells of its grids (hidden ones too), found by the widgets' objectNames; never
// its output. Saved when a run starts, a few seconds after the last edit and when the program closes;
// restored when the page is first shown. QSettings writes the file whole or not at all (a new file renamed
// over the old one: its atomic synchronisation, on by default, is kept).
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>

#include "widgets/string_grid.h"

class QSettings;
class QWidget;

// A page's inputs as settings keys below the page's group ("formulaEdit", "methodList/index",
// "matrixGrid/cells", ...) and their values.
using PageInputs = QVariantMap;

// The longest text a field (other than the formula field, which keeps a line's 32767) or a grid cell
// takes, typed or restored: a number or a constant formula has no use for more.
inline constexpr int kMaxInputLength = StringGrid::kMaxCellLength;

// Every named, editable QLineEdit, every named QComboBox and every named string grid of `page`.
PageInputs CapturePageInputs(const QWidget* page);
// Puts `inputs` into the widgets they were captured from; keys that name no widget are passed over. Returns
// the keys whose values do not fit their widget (a count out of range, a damaged or too long cell, a text
// longer than its field takes): those widgets keep what they held.
QStringList ApplyPageInputs(QWidget* page, const PageInputs& inputs);
// Bounds every field of the page but the formula field to kMaxInputLength characters.
void LimitInputLengths(QWidget* page);

// Where the inputs are kept: the user's settings under the application's organisation and name, or a
// settings file of its own (tests). Until one is chosen, nothing is saved or restored.
void KeepInputsInProgramSettings();
void KeepInputsInFile(const QString& path);
void StopKeepingInputs();

// The store chosen above (the window's size and splitter are kept there too), or null while none is.
std::unique_ptr<QSettings> OpenKeptSettings();
// Writes what was set on `settings` to its file; false when it cannot be written (also when nothing was
// set: the window checks so at its start). The first failure since the store was chosen is told
// (SetKeepingReport) with the file's path, later ones are not.
bool WriteKeptSettings(QSettings& settings);

// Where problems with the store are told to the student (the window's status bar); nothing is told while
// none is set.
using KeepingReport = std::function<void(const QString&)>;
void SetKeepingReport(KeepingReport report);

// Removes the entries of the store that belong to none of `knownGroups` (the pages' groups and the
// window's) and are none of `knownKeys`, and tells which were dropped. Returns them.
QStringList DropUnknownSettings(const QStringList& knownGroups, const QStringList& knownKeys = {});

// Moves the inputs kept under a page's former name (`formerNames`: former name -> name now) to its name
// now and removes the former group; where the store already holds inputs under the name now, those stay
// and the former group is only removed. Returns the former names found.
QStringList MoveFormerPageInputs(const std::map<QString, QString>& formerNames);

// The objectName under which earlier versions saved `input`: what they saved under it (the field's text,
// the list's choice, the grid's cells) is taken over by the input's objectName now, once, when the page's
// inputs are restored; the page's group is then written anew under the names now.
void KeepFormerName(QWidget* input, const char* formerName);

// The page's inputs under its objectName (its class name), replacing what was saved before; a page
// without inputs saves nothing.
void SavePageInputs(const QWidget* page);
// The inputs saved for the page's objectName, if any, put back into the page. Keys the page never writes
// are dropped and values that do not fit are left at the page's own; either is told once, and the page's
// group is written anew at once.
void RestorePageInputs(QWidget* page);

// After an edit of any input of the page, its inputs are saved once no further edit came for kSaveDelayMs.
inline constexpr int kSaveDelayMs = 3000;
void SaveInputsAfterEdits(QWidget* page);
