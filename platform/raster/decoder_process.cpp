#include "decoder_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <thread>

#include "decoding.h"

extern char** environ;

namespace raster::detail {
namespace {

using Clock = std::chrono::steady_clock;

int millisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : int(std::min<long long>(left, 60'000));
}

// Reads up to `size` bytes; fewer only at the end of the stream or past
// the deadline. -1 on an error, and once the picture reads are stopped: the
// wait is looked at again every tenth of a second for that.
long long readUntil(int fd, void* buffer, std::size_t size, Clock::time_point deadline) {
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        if (pictureReadsStopped()) return -1;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, std::min(100, millisecondsLeft(deadline)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return -1;
        // poll counts whole milliseconds and may wake a fraction early: only
        // the deadline itself ends the wait, so that a caller that finds no
        // reply can tell a late child from one that ended.
        if (ready == 0) {
            if (Clock::now() >= deadline) return (long long)done;
            continue;
        }
        const ssize_t n = ::read(fd, out + done, size - done);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += std::size_t(n);
    }
    return (long long)done;
}

DecoderReply failure(LoadError error) { return {std::nullopt, {}, error}; }

enum class Ending { Well, Failed, OutOfTime, Killed };

// Waits for the child to end by the deadline; kills it when it does not.
// Ended by itself with status 0, or failed; out of time when it ran past
// the processor time it set on itself.
Ending childEnding(pid_t child, Clock::time_point deadline) {
    int status = 0;
    for (;;) {
        const pid_t r = ::waitpid(child, &status, WNOHANG);
        if (r == child) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return Ending::Well;
            return WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU ? Ending::OutOfTime : Ending::Failed;
        }
        if (r < 0 && errno != EINTR) return Ending::Failed;
        if (Clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(child, SIGKILL);
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return Ending::Killed;
}

}  // namespace

std::string helperBesideProgram(const char* name) {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const auto helper = self.parent_path() / name;
    if (::access(helper.c_str(), X_OK) != 0) return {};
    return helper.string();
}

DecoderReply readDecoderReply(int fd, QSize needed, Clock::time_point deadline) {
    ReplyHeader header;
    if (readUntil(fd, &header, sizeof header, deadline) != (long long)sizeof header || header.magic != kReplyMagic)
        return failure(LoadError::Corrupt);
    if (header.realWidth > std::uint32_t(kMaxPictureSide) || header.realHeight > std::uint32_t(kMaxPictureSide))
        return failure(LoadError::TooLarge);
    const QSize real(int(header.realWidth), int(header.realHeight));
    if (!realSizeAcceptable(real, needed)) return failure(real.isEmpty() ? LoadError::Corrupt : LoadError::TooLarge);
    const QSize size = decodeSize(real, needed);
    if (header.width != std::uint32_t(size.width()) || header.height != std::uint32_t(size.height()))
        return failure(LoadError::Corrupt);

    Picture picture(size.width(), size.height());
    const std::size_t bytes = std::size_t(size.width()) * std::size_t(size.height()) * 4;
    if (readUntil(fd, picture.bits(), bytes, deadline) != (long long)bytes) return failure(LoadError::Corrupt);
    char extra = 0;
    if (readUntil(fd, &extra, 1, deadline) != 0 || Clock::now() >= deadline) return failure(LoadError::Corrupt);
    for (std::uint32_t *p = picture.bits(), *end = p + bytes / 4; p != end; ++p) *p &= kColorBits;
    return {std::move(picture), real, LoadError::None};
}

DecoderReply runDecoder(const std::string& program, const std::vector<std::string>& arguments, int inputFd,
                        QSize needed, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return failure(LoadError::Corrupt);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inputFd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);  // nothing else leaks in
    // The child starts with no blocked signal and default handlers, whatever
    // the program did with its own.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return failure(LoadError::Unsupported);
    }

    DecoderReply reply = readDecoderReply(out[0], needed, deadline);
    ::close(out[0]);
    // A picture that takes longer than the limits is too large for the
    // game, not damaged.
    const auto told = [](Ending ending, LoadError error) {
        return failure(ending == Ending::OutOfTime ? LoadError::TooLarge : error);
    };
    if (!reply.picture) {
        // Past the deadline, or a child that closed its output by ending
        // (waited for a moment, to learn how), or one killed at once.
        const bool late = Clock::now() >= deadline;
        const Ending ending = childEnding(child, std::min(deadline, Clock::now() + std::chrono::milliseconds(200)));
        return told(late ? Ending::OutOfTime : ending, reply.error);
    }
    if (const Ending ending = childEnding(child, deadline); ending != Ending::Well)
        return told(ending == Ending::Killed ? Ending::OutOfTime : ending, LoadError::Corrupt);
    return reply;
}

}  // namespace raster::detail
