#include "cli/StepOutput.h"

#include <QSaveFile>
#include <QString>

#include <iostream>
#include <vector>

#include "methods/Trace.h"
#include "platform/Errors.h"
#include "runs/StepTables.h"

namespace {

// Writes `text` to `path` whole or not at all (QSaveFile: a new file beside it, renamed over it once
// complete, so a failed write leaves what was there before), as the window saves its files. False when
// anything failed.
bool ReplaceFile(const std::string& path, const std::string& text) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        file.cancelWriting();
        file.commit();  // discards the new file
        return false;
    }
    return file.commit();
}

}  // namespace

int RunWithSteps(const CliOptions& options, const std::function<int()>& command) {
    if (!options.steps && !options.stepsCsv) return command();
    StepTables steps;
    int status = 0;
    {
        const trace::ListenerScope listening(&steps);
        status = command();
    }
    const std::vector<StepTable>& tables = steps.Tables();
    if (options.steps) std::cout << StepTablesText(tables) << std::flush;
    // A run refused before its first step leaves the file as it was; one that failed on the way writes
    // its steps up to the failure.
    if (options.stepsCsv && (status == 0 || !tables.empty())) {
        if (!ReplaceFile(*options.stepsCsv, StepTablesCsv(tables))) {
            const int failed = ReportFailure(Error(ErrorKind::FileNotWritten, *options.stepsCsv));
            if (status == 0) status = failed;
        }
    }
    return status;
}
