#include "cli/StepOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <vector>

#include "methods/Trace.h"
#include "platform/Errors.h"
#include "runs/StepTables.h"

namespace {

// Writes `text` to `path` whole or not at all: into a new file beside it, renamed over it once complete, so
// a failed write leaves what was there before. The new file gets the old one's permissions, or those a
// file created by the program gets. False when anything failed.
bool ReplaceFile(const std::string& path, const std::string& text) {
    std::vector<char> temporary(path.begin(), path.end());
    for (const char c : std::string(".XXXXXX")) temporary.push_back(c);
    temporary.push_back('\0');
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) return false;
    const std::string temporaryPath(temporary.data());
    struct stat old {};
    mode_t mode = 0;
    if (stat(path.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    bool written = fchmod(descriptor, mode) == 0;
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t count = write(descriptor, text.data() + done, text.size() - done);
        if (count > 0) done += static_cast<std::size_t>(count);
        else written = false;
    }
    written = close(descriptor) == 0 && written;
    written = written && std::rename(temporaryPath.c_str(), path.c_str()) == 0;
    if (!written) std::remove(temporaryPath.c_str());
    return written;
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
