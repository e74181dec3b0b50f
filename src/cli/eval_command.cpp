// tervalan-cli eval: the current formula at the values of each line of standard input.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <optional>
#include <string>

#include "cli/CliCommand.h"
#include "platform/RunControl.h"
#include "runs/EvalRun.h"
#include "runs/ResultLog.h"

namespace {

// Lines of standard input, read straight from the descriptor so that Ctrl+C ends the wait: the stream
// library restarts an interrupted read and would wait on for the next line.
class StdinLines {
public:
    // The next line without its newline (a last line may lack one), or none at the end of the input.
    // Raises the "stopped" error once a stop was requested, also while it waits.
    std::optional<std::string> Next() {
        for (;;) {
            run_control::CheckStop();
            if (const std::size_t end = buffer_.find('\n', scanned_); end != std::string::npos) {
                std::string line = buffer_.substr(begin_, end - begin_);
                begin_ = scanned_ = end + 1;
                return line;
            }
            scanned_ = buffer_.size();
            if (at_end_) {
                if (begin_ == buffer_.size()) return std::nullopt;
                std::string line = buffer_.substr(begin_);
                begin_ = scanned_ = buffer_.size();
                return line;
            }
            Fill();
        }
    }

private:
    // SIGINT held back while the object lives, except inside the wait it is given to.
    class HeldInterrupt {
    public:
        HeldInterrupt() {
            sigset_t interrupt;
            sigemptyset(&interrupt);
            sigaddset(&interrupt, SIGINT);
            sigprocmask(SIG_BLOCK, &interrupt, &outside_);
            waiting_ = outside_;
            sigdelset(&waiting_, SIGINT);
        }
        ~HeldInterrupt() { sigprocmask(SIG_SETMASK, &outside_, nullptr); }
        HeldInterrupt(const HeldInterrupt&) = delete;
        HeldInterrupt& operator=(const HeldInterrupt&) = delete;
        const sigset_t* Waiting() const { return &waiting_; }

    private:
        sigset_t outside_, waiting_;
    };

    // Waits for input, then reads what is there. A Ctrl+C either came before the stop check in here or
    // ends the wait: SIGINT is let through only inside ppoll, which is never restarted.
    void Fill() {
        // Lines answered so far go out before the wait: a terminal or a program at the other end of a
        // pipe sees each answer as soon as it sent its line.
        std::cout.flush();
        buffer_.erase(0, begin_);
        begin_ = 0;
        scanned_ = buffer_.size();
        pollfd input{STDIN_FILENO, POLLIN, 0};
        {
            const HeldInterrupt held;
            run_control::CheckStop();
            if (ppoll(&input, 1, nullptr, held.Waiting()) < 0) {
                if (errno != EINTR) at_end_ = true;  // nothing to wait on
                return;                              // after a signal, the check in Next decides
            }
        }
        if (input.revents & POLLNVAL) {
            at_end_ = true;
            return;
        }
        char chunk[65536];
        const ssize_t count = read(STDIN_FILENO, chunk, sizeof chunk);
        if (count > 0) buffer_.append(chunk, static_cast<std::size_t>(count));
        else if (count == 0 || errno != EINTR) at_end_ = true;
    }

    std::string buffer_;
    std::size_t begin_ = 0;    // the start of the next line in buffer_
    std::size_t scanned_ = 0;  // buffer_ from begin_ up to here holds no newline
    bool at_end_ = false;
};

int RunEvalCommand(const CliOptions& options) {
    // The language is computed as it stands; --check only says what the check finds.
    if (options.check) PrintFormulaFindings(options.formula, true);
    CompileEvalFormula(options.formula);
    return RunWithStatus([&] {
        StdinLines input;
        while (const std::optional<std::string> line = input.Next())
            if (const auto output = EvalLine(*line, options.bits)) LogLine(*output);
    });
}

const bool registered = RegisterCliCommand("eval", &RunEvalCommand);

}  // namespace
